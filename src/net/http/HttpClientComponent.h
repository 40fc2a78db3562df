#pragma once
// The component form of the JSON POST, on a node the scripts choose. Every component has its own
// client; all of them share one response callback, which each outcome takes (one-shot). A
// destroyed component sends nothing more.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Component.h"

namespace stalwyn::engine {
class Node;
}
namespace stalwyn::web {
class HttpClient;
}

namespace stalwyn {

class HttpClientComponent : public engine::Component {
public:
    using ResponseDelegate = std::function<void(const std::string& result)>;

    HttpClientComponent();
    ~HttpClientComponent() override;

    /// The node's component, added when it has none; empty for an empty or destroyed node. The
    /// result is also kept in m_httpClientComponent.
    static std::shared_ptr<HttpClientComponent> CreateHttpComponent(
        const std::shared_ptr<engine::Node>& go);

    /// Replaces the callback shared by every component.
    void SetResponseCallback(ResponseDelegate callback);
    std::shared_ptr<engine::AsyncOperation> HttpComponentPostRequestAsync(
        const std::string& url, const std::string& postData);
    /// Posts `postData` as JSON with this component's client.
    std::shared_ptr<engine::AsyncOperation> HttpPostRequestAsync(const std::string& url,
                                                                 const std::string& postData);

    /// The destruction step: forgets m_httpClientComponent and the shared callback and drops this
    /// component's client. Runs when the node is destroyed; the scripts may call it too.
    void OnDestroy() override;

    static inline std::shared_ptr<HttpClientComponent> m_httpClientComponent;
    static inline ResponseDelegate responeCallback;

private:
    std::shared_ptr<web::HttpClient> httpClient;
};

}  // namespace stalwyn
