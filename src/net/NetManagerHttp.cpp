// The network manager's JSON HTTP forwarders.
#include "net/NetManager.h"

namespace stalwyn {

// The three forwarders here never touch NetManager::State, so calling them does not create it, and
// NetManager::Shutdown does not undo them. HttpClient's own response slot is cleared by the net
// module's Shutdown.
std::shared_ptr<engine::AsyncOperation> NetManager::HttpPostRequestAsync(
    int32_t type, const std::string& url, const std::string& postData) {
    return HTTP::HttpClient::HttpPostRequestAsync(type, url, postData);
}

std::shared_ptr<engine::AsyncOperation> NetManager::HttpGetRequestAsync(
    int32_t type, const std::string& url, const std::string& postData) {
    return HTTP::HttpClient::HttpGetRequestAsync(type, url, postData);
}

void NetManager::SetResponseCallback(HTTP::HttpClient::ResponseDelegate callback) {
    HTTP::HttpClient::SetResponseCallback(std::move(callback));
}

}  // namespace stalwyn
