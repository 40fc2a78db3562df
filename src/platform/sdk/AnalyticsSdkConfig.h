#pragma once
// What the client sets when it initialises the outside analytics SDK; every other option of the
// SDK stays at its zero value.
#include <cstdint>
#include <functional>

namespace stalwyn::sdk {

struct AnalyticsSdkConfig {
    bool isDebugModel = false;
    bool logEnabled = false;
    /// Called by the SDK with its result code once initialisation has finished.
    std::function<void(int32_t code)> initCompletedCallback;
};

}  // namespace stalwyn::sdk
