#pragma once
// What the start-up patch tells its listener on the event bus: the step it entered, what it found
// to download, how the download goes and which step failed. Each message is sent with its static
// SendEventMessage; every listener of the class has run when that returns.
#include <cstdint>
#include <string>

#include "platform/pkg/events/EventMessage.h"
#include "platform/pkg/bundles/ResourceDownloader.h"

namespace stalwyn {

class PatchEventDefine {
public:
    PatchEventDefine() = delete;

    class InitializeFailed final : public pkg::IEventMessage {
    public:
        static void SendEventMessage();
    };

    class PatchStepsChange final : public pkg::IEventMessage {
    public:
        std::string Tips;
        static void SendEventMessage(const std::string& tips);
    };

    class PackageVersionRequestFailed final : public pkg::IEventMessage {
    public:
        static void SendEventMessage();
    };

    class UpdatePackageManifestSuccess final : public pkg::IEventMessage {
    public:
        std::string packageName;
        const std::string& PackageName() const { return packageName; }
        static void SendEventMessage(const std::string& packageName);
    };

    class PackageManifestUpdateFailed final : public pkg::IEventMessage {
    public:
        static void SendEventMessage();
    };

    class FoundUpdateFiles final : public pkg::IEventMessage {
    public:
        int32_t TotalCount = 0;
        int64_t TotalSizeBytes = 0;
        static void SendEventMessage(int32_t totalCount, int64_t totalSizeBytes);
    };

    class DownloadUpdate final : public pkg::IEventMessage {
    public:
        int32_t TotalDownloadCount = 0;
        int32_t CurrentDownloadCount = 0;
        int64_t TotalDownloadSizeBytes = 0;
        int64_t CurrentDownloadSizeBytes = 0;
        /// Takes the downloader's progress record, so it can be the downloader's callback.
        static void SendEventMessage(const pkg::DownloadProgress& progress);
    };

    class WebFileDownloadFailed final : public pkg::IEventMessage {
    public:
        std::string FileName;
        std::string Error;
        /// Takes the downloader's error record, so it can be the downloader's callback.
        static void SendEventMessage(const pkg::DownloadError& error);
    };
};

}  // namespace stalwyn
