#pragma once
// Where a package's files live on the content host: the main URL of a file is the default host +
// "/" + file name, the fallback URL the fallback host + "/" + file name. Transfers try the main
// URL first and alternate with the fallback on later attempts.
#include <string>

namespace stalwyn::pkg {

class RemoteServices {
public:
    RemoteServices(std::string defaultHost, std::string fallbackHost)
        : defaultHost_(std::move(defaultHost)), fallbackHost_(std::move(fallbackHost)) {}

    std::string GetRemoteMainURL(const std::string& fileName) const {
        return defaultHost_ + "/" + fileName;
    }
    std::string GetRemoteFallbackURL(const std::string& fileName) const {
        return fallbackHost_ + "/" + fileName;
    }
    /// The URL of attempt `attempt` (0 first): main, fallback, main, ...
    std::string UrlForAttempt(const std::string& fileName, int attempt) const {
        return attempt % 2 == 0 ? GetRemoteMainURL(fileName) : GetRemoteFallbackURL(fileName);
    }

    const std::string& defaultHost() const { return defaultHost_; }
    const std::string& fallbackHost() const { return fallbackHost_; }

private:
    std::string defaultHost_;
    std::string fallbackHost_;
};

}  // namespace stalwyn::pkg
