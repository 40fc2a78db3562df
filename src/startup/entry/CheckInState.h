#pragma once
// Second start-up state: reads the channel configuration of the app package, asks the check-in
// service for the check-in reply and loads it into CheckInConfig. It finishes once a reply has
// arrived, whatever its "code"; a failed request is tried again after a pause, a missing or
// broken channel configuration holds the start-up here.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "startup/entry/StartupState.h"

namespace stalwyn::web {
class WebRequest;
}

namespace stalwyn {

class CheckInState final : public StartupState {
public:
    static constexpr const char* CfgName = "ChannelConfig.json";
    static constexpr const char* LOGTag = "CheckInState";
    /// How long the check-in service may take to answer.
    static constexpr int RequestTimeoutSeconds = 5;
    /// Pause before a failed check-in request goes out again.
    static constexpr float RetryDelaySeconds = 3.0f;
    /// The most bytes a check-in reply may have; a longer one fails the request.
    static constexpr uint64_t ReplyMaxBytes = 1ull << 20;

    static const std::string& ChannelId() { return s_channelId; }

    /// Sends the check-in request for a URL. The default is the engine's web request; the
    /// offline host answers from a reply kept in the app package.
    using RequestFactory = std::function<std::shared_ptr<web::WebRequest>(const std::string& url)>;
    static void SetRequestFactory(RequestFactory factory);

    using ErrorCallBack = std::function<void(const std::string& message, std::function<void()> retry)>;
    void SetErrorCallBack(ErrorCallBack hook) { _errorCallBack = std::move(hook); }

    /// Parses the channel configuration; true when both "CheckInUrl" and "ChannelId" are there.
    bool ParseChannelConfig(const std::string& text);

    /// The web URL the reply names, or none: only http and https URLs are taken from it.
    static std::optional<std::string> WebUrlOnly(const std::optional<std::string>& url);

protected:
    void OnEnter() override;

private:
    engine::Routine CheckInRoutine();
    engine::Routine ChannelConfigRoutine();
    engine::Routine RequestRoutine();
    engine::Routine RetryLater();
    void Fail(const std::string& message);

    static inline std::string s_channelId;
    std::optional<std::string> _checkInUrl;
    ErrorCallBack _errorCallBack;
};

}  // namespace stalwyn
