#pragma once
// The scripts' JSON traffic with HTTP services: POST of a JSON text with one shared client, GET
// with the engine's web request, and one response callback that gets the reply text with the
// request type the caller chose. Type 0 asks for no reply. Main thread only: every wait resumes
// there, so the callback runs there.
//
// Post data and replies may carry credentials, so the log shows only their sizes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/AsyncOperation.h"

namespace stalwyn::HTTP {

class HttpClient {
public:
    using ResponseDelegate = std::function<void(int32_t type, const std::string& result)>;

    static constexpr int32_t HTTP_TYPE_NO_CALLBACK = 0;

    /// Replaces the response callback; an empty one clears it.
    static void SetResponseCallback(ResponseDelegate callback);
    /// Posts `postData` as "application/json; charset=utf-8". The returned operation completes
    /// once the reply (or the failure) has been handled.
    static std::shared_ptr<engine::AsyncOperation> HttpPostRequestAsync(int32_t type,
                                                                        std::string url,
                                                                        std::string postData);
    /// Fetches `url`; `postData` is not sent.
    static std::shared_ptr<engine::AsyncOperation> HttpGetRequestAsync(int32_t type,
                                                                       std::string url,
                                                                       std::string postData);

    /// Time-out of every request (a setting; 100 seconds).
    static long timeoutMs();
    static void setTimeoutMs(long timeoutMs);

    /// The response callback slot; empty at start. A failed request of a type other than 0
    /// empties it before calling it once with "Connection failed".
    static inline ResponseDelegate responeCallback;
};

}  // namespace stalwyn::HTTP
