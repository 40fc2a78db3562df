#pragma once
// On-demand downloads of parts of an asset package: the bundle files of every asset carrying
// some tags, or of some asset locations (with their dependencies on request). A request becomes
// a download group with a stable key; the service answers status, size and progress questions
// about it, runs at most one download per group at a time (10 files at once, 3 tries per file),
// remembers failed groups for the run and records finished groups in the stored preferences, so
// a later run can tell "never downloaded" from "downloaded before and now outdated".
//
// Owned by AssetPackageManager, whose component hosts the download routines. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/pkg/bundles/ResourceDownloader.h"

namespace stalwyn {

class AssetPackageManager;

class AssetPackageDownloadService {
public:
    enum class DownloadGroupType : int { Tags = 0, Bundles = 1 };
    enum class DownloadStatus : int {
        InvalidParam = 0,
        NotDownloaded = 1,
        Downloaded = 2,
        NeedUpdate = 3,
        Downloading = 4,
        Failed = 5,
    };

    using ReadyCallback = std::function<void()>;
    using ProgressCallback = std::function<void(
        int32_t totalDownloadCount, int32_t currentDownloadCount, int64_t totalDownloadBytes,
        int64_t currentDownloadBytes, float progress)>;
    using FinishCallback = std::function<void(bool succeed, const std::string& error)>;
    using ErrorCallback =
        std::function<void(const std::string& fileName, const std::string& error)>;

    static constexpr int DownloadingMaxNumber = 10;
    static constexpr int FailedTryAgain = 3;
    /// Stored-preference prefix of a finished group's record (followed by the group key).
    static constexpr const char* kDownloadedPrefix = "AssetPackage.DownloadGroup.Downloaded.";

    /// One request, normalised: values without empty entries, sorted byte-wise.
    struct DownloadGroupInfo {
        DownloadGroupType Type = DownloadGroupType::Tags;
        std::string PackageName;
        std::vector<std::string> Values;
        bool RecursiveDownload = false;
        std::string Key;
        bool valid = false;

        /// "Tags"|"Bundles" "." package "." "True"|"False" "." values joined with "_".
        static DownloadGroupInfo Make(DownloadGroupType type, const std::string& packageName,
                                      const std::vector<std::string>& values, bool recursive);
    };

    explicit AssetPackageDownloadService(AssetPackageManager& owner);
    ~AssetPackageDownloadService();
    AssetPackageDownloadService(const AssetPackageDownloadService&) = delete;
    AssetPackageDownloadService& operator=(const AssetPackageDownloadService&) = delete;

    DownloadStatus GetTagStatus(const std::string& packageName,
                                const std::vector<std::string>& tags);
    int64_t GetTagDownloadSize(const std::string& packageName,
                               const std::vector<std::string>& tags);
    float GetTagDownloadProgress(const std::string& packageName,
                                 const std::vector<std::string>& tags);
    bool DownloadTags(const std::string& packageName, const std::vector<std::string>& tags,
                      ProgressCallback onProgress, FinishCallback onFinish, ErrorCallback onError);
    bool EnsureTagsDownloaded(const std::string& packageName, const std::vector<std::string>& tags,
                              ReadyCallback onReady, ProgressCallback onProgress,
                              FinishCallback onFinish, ErrorCallback onError);

    DownloadStatus GetBundleStatus(const std::string& packageName,
                                   const std::vector<std::string>& locations,
                                   bool recursiveDownload);
    int64_t GetBundleDownloadSize(const std::string& packageName,
                                  const std::vector<std::string>& locations,
                                  bool recursiveDownload);
    float GetBundleDownloadProgress(const std::string& packageName,
                                    const std::vector<std::string>& locations,
                                    bool recursiveDownload);
    bool DownloadBundles(const std::string& packageName, const std::vector<std::string>& locations,
                         bool recursiveDownload, ProgressCallback onProgress,
                         FinishCallback onFinish, ErrorCallback onError);
    bool EnsureBundlesDownloaded(const std::string& packageName,
                                 const std::vector<std::string>& locations, bool recursiveDownload,
                                 ReadyCallback onReady, ProgressCallback onProgress,
                                 FinishCallback onFinish, ErrorCallback onError);

private:
    struct DownloadGroupState {
        DownloadGroupInfo GroupInfo;
        std::shared_ptr<pkg::ResourceDownloader> Downloader;
        bool IsDownloading = false;
    };

    DownloadStatus Status(const DownloadGroupInfo& info);
    int64_t Size(const DownloadGroupInfo& info);
    float Progress(const DownloadGroupInfo& info);
    bool Download(const DownloadGroupInfo& info, ProgressCallback onProgress,
                  FinishCallback onFinish, ErrorCallback onError, const char* invalidText);
    bool Ensure(const DownloadGroupInfo& info, ReadyCallback onReady, ProgressCallback onProgress,
                FinishCallback onFinish, ErrorCallback onError, const char* invalidText,
                const char* downloadInvalidText);
    std::shared_ptr<DownloadGroupState> GetGroupState(const DownloadGroupInfo& info);
    void MarkDownloaded(const std::string& key);

    AssetPackageManager& owner_;
    std::map<std::string, std::shared_ptr<DownloadGroupState>> _groupStates;
    std::set<std::string> _failedGroups;
};

}  // namespace stalwyn
