/*
 * Turns a list of tags or asset locations into a normalised download group, then answers questions
 * about that group or downloads it. The public tag and bundle methods only build the group's
 * description and pass it to the shared Status, Size, Progress, Download and Ensure. These get the
 * group's downloader from GetGroupState, which keeps it in _groupStates until the group is found
 * complete or its download ends, so the next request looks at the files afresh. Failures live in
 * _failedGroups as long as the service does, while successes go to PlayerPrefs and outlast the
 * run.
 */
#include "assets/package/AssetPackageDownloadService.h"

#include <algorithm>
#include <exception>

#include "assets/package/AssetPackageManager.h"
#include "core/log/Log.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Routine.h"
#include "platform/pkg/PackageSystem.h"

namespace stalwyn {

namespace {

constexpr const char* kTag = "AssetPackageDownloadService";

// Reports a failure that belongs to no particular file, hence the empty file name. The error
// callback runs before the finish callback, and either may be unset.
void Fail(const std::string& text, const AssetPackageDownloadService::FinishCallback& onFinish,
          const AssetPackageDownloadService::ErrorCallback& onError) {
    if (onError) onError("", text);
    if (onFinish) onFinish(false, text);
}

}  // namespace

// Builds the same key for the same set of values in whatever order they arrive. For example,
// Bundles, package "Main", values {"b", "", "a"} and recursive true give "Bundles.Main.True.a_b".
// Duplicates are kept, so {"a", "a"} ends in "a_a" and is a different group from {"a"}.
AssetPackageDownloadService::DownloadGroupInfo AssetPackageDownloadService::DownloadGroupInfo::Make(
    DownloadGroupType type, const std::string& packageName, const std::vector<std::string>& values,
    bool recursive) {
    DownloadGroupInfo info;
    info.Type = type;
    info.PackageName = packageName;
    // Recursion has a meaning only for bundles. Forcing it to false for tags keeps the flag from
    // splitting one tag group into two keys.
    info.RecursiveDownload = type == DownloadGroupType::Bundles && recursive;
    for (const auto& value : values)
        if (!value.empty()) info.Values.push_back(value);
    // std::string compares through char_traits<char>, i.e. as unsigned bytes: ordinal order.
    std::sort(info.Values.begin(), info.Values.end());
    // Tested after the empty entries are dropped, so a list holding only empty strings is as
    // invalid as an empty list.
    info.valid = !packageName.empty() && !info.Values.empty();
    info.Key = std::string(type == DownloadGroupType::Tags ? "Tags" : "Bundles") + "." +
               packageName + "." + (info.RecursiveDownload ? "True" : "False") + ".";
    // The key is stored in the preferences as it stands: records written under it by earlier
    // runs must keep being found, so the values go in unescaped.
    for (size_t i = 0; i < info.Values.size(); ++i) {
        if (i > 0) info.Key += '_';
        info.Key += info.Values[i];
    }
    return info;
}

AssetPackageDownloadService::AssetPackageDownloadService(AssetPackageManager& owner)
    : owner_(owner) {}

AssetPackageDownloadService::~AssetPackageDownloadService() {
    // Running downloads belong to this service's groups; nobody is left to hear from them.
    for (auto& [key, state] : _groupStates)
        if (state->IsDownloading && state->Downloader) {
            // Detached before the cancel, because these callbacks hold a pointer to this service
            // or the caller's functions, and neither should be entered while the service is being
            // destroyed.
            state->Downloader->OnDownloadProgressCallback = nullptr;
            state->Downloader->OnDownloadErrorCallback = nullptr;
            state->Downloader->OnDownloadOverCallback = nullptr;
            state->Downloader->CancelDownload();
        }
}

// Writes 1, the value Status compares with, and saves at once so that the record does not depend
// on a later save.
void AssetPackageDownloadService::MarkDownloaded(const std::string& key) {
    engine::PlayerPrefs::SetInt(kDownloadedPrefix + key, 1);
    engine::PlayerPrefs::Save();
}

// Returns the group's cached state, or creates its downloader and caches it. The result is null
// when the package is missing or not initialised, or when creating the downloader throws. Such a
// failure is not remembered here, so a later call tries again once the package is ready.
std::shared_ptr<AssetPackageDownloadService::DownloadGroupState>
AssetPackageDownloadService::GetGroupState(const DownloadGroupInfo& info) {
    if (auto it = _groupStates.find(info.Key); it != _groupStates.end()) return it->second;
    auto package = pkg::PackageSystem::GetPackage(info.PackageName);
    if (!package || package->initializeStatus() != pkg::OperationStatus::Succeed) {
        Log::LogError(kTag, "Package is not initialized. packageName:" + info.PackageName +
                                ", key:" + info.Key);
        return nullptr;
    }
    auto state = std::make_shared<DownloadGroupState>();
    state->GroupInfo = info;
    try {
        state->Downloader =
            info.Type == DownloadGroupType::Tags
                ? package->CreateResourceDownloader(info.Values, DownloadingMaxNumber,
                                                    FailedTryAgain)
                : package->CreateBundleDownloader(info.Values, info.RecursiveDownload,
                                                  DownloadingMaxNumber, FailedTryAgain);
    } catch (const std::exception& e) {
        Log::LogError(kTag, "Create AssetPackage downloader exception. key:" + info.Key +
                                ", error:" + e.what());
        return nullptr;
    }
    // Stored only after creation went through, so a throwing attempt leaves no half-built group
    // behind.
    _groupStates[info.Key] = state;
    return state;
}

// The order of the checks decides the answer: a running download wins over an earlier failure, and
// an earlier failure wins over a fresh look at the files. Asking can have effects, since it may
// create a downloader or write the downloaded record.
AssetPackageDownloadService::DownloadStatus AssetPackageDownloadService::Status(
    const DownloadGroupInfo& info) {
    if (!info.valid) return DownloadStatus::InvalidParam;
    if (auto it = _groupStates.find(info.Key);
        it != _groupStates.end() && it->second->IsDownloading)
        return DownloadStatus::Downloading;
    // A failed group keeps answering Failed, without a new look at its files, until Download or
    // Ensure clears the mark.
    if (_failedGroups.contains(info.Key)) return DownloadStatus::Failed;
    auto state = GetGroupState(info);
    if (!state) return DownloadStatus::Failed;
    // Files are missing, and the stored record tells the two cases apart. With 3 files to fetch, a
    // record of 1 gives NeedUpdate and no record gives NotDownloaded.
    if (state->Downloader->TotalDownloadCount() > 0)
        return engine::PlayerPrefs::GetInt(kDownloadedPrefix + info.Key, 0) == 1
                   ? DownloadStatus::NeedUpdate
                   : DownloadStatus::NotDownloaded;
    _failedGroups.erase(info.Key);
    // Nothing is left to fetch, so the group counts as downloaded even if its files did not come
    // through this service. Recording it lets a later run answer NeedUpdate when the content
    // changes.
    MarkDownloaded(info.Key);
    // The downloader's file list was fixed for this look. Dropping the group makes the next
    // question build a new one.
    _groupStates.erase(info.Key);
    return DownloadStatus::Downloaded;
}

// Zero stands for an invalid request, a downloader that could not be created and a group with
// nothing to fetch alike; Status tells them apart.
int64_t AssetPackageDownloadService::Size(const DownloadGroupInfo& info) {
    if (!info.valid) return 0;
    auto state = GetGroupState(info);
    return state ? state->Downloader->TotalDownloadBytes() : 0;
}

// Gives a fraction only while the group is downloading. Otherwise it is 1 for a complete group and
// 0 for the rest, so NeedUpdate and Failed also read as 0.
float AssetPackageDownloadService::Progress(const DownloadGroupInfo& info) {
    if (!info.valid) return 0.0f;
    if (auto it = _groupStates.find(info.Key);
        it != _groupStates.end() && it->second->IsDownloading)
        return it->second->Downloader->progress();
    return Status(info) == DownloadStatus::Downloaded ? 1.0f : 0.0f;
}

namespace {

// Takes both parameters by value, so the coroutine frame keeps the downloader and the closing
// function alive across the wait, even after the group has left the map. Status and error are read
// only once the task has finished.
engine::Routine DownloadRoutine(std::shared_ptr<pkg::ResourceDownloader> downloader,
                                std::function<void(bool, const std::string&)> over) {
    downloader->BeginDownload();
    auto finished = downloader->Task();
    co_await finished;
    over(downloader->status() == pkg::OperationStatus::Succeed, downloader->error());
}

}  // namespace

// Starts the group's download, or finishes at once when nothing is missing. True means started or
// already complete. On each path that returns false, onFinish has been called with the reason
// before the return, so callers need not report the failure again.
bool AssetPackageDownloadService::Download(const DownloadGroupInfo& info,
                                           ProgressCallback onProgress, FinishCallback onFinish,
                                           ErrorCallback onError, const char* invalidText) {
    if (!info.valid) {
        Fail(invalidText, onFinish, onError);
        return false;
    }
    // Only the presence of an instance is tested here; the routine itself is started on owner_.
    AssetPackageManager* host = AssetPackageManager::Instance();
    if (!host) {
        const std::string text = "AssetPackageManager instance is null.";
        Log::LogError(kTag, text);
        Fail(text, onFinish, onError);
        return false;
    }
    auto state = GetGroupState(info);
    if (!state) {
        Fail("Create AssetPackage downloader failed. key:" + info.Key, onFinish, onError);
        return false;
    }
    // One download per group: a second request is refused, and its callbacks are not attached to
    // the running one.
    if (state->IsDownloading) {
        const std::string text = "AssetPackage download group is downloading. key:" + info.Key;
        Log::LogError(kTag, text);
        Fail(text, onFinish, onError);
        return false;
    }
    // A new attempt wipes the old failure, otherwise Status would go on answering Failed once this
    // one is over.
    _failedGroups.erase(info.Key);
    if (state->Downloader->TotalDownloadCount() == 0) {
        MarkDownloaded(info.Key);
        _groupStates.erase(info.Key);
        // Runs inside this call, so the caller may hear the result before Download returns.
        if (onFinish) onFinish(true, "");
        return true;
    }

    // Set before the routine starts, so that the closing function below is the one to clear it,
    // however early it runs.
    state->IsDownloading = true;
    const std::string key = info.Key;
    // Shared between the file error callback, which writes it, and the closing function, which
    // reads it.
    auto fileError = std::make_shared<std::string>();
    auto& downloader = *state->Downloader;
    // The downloader is captured by reference because it stores this very callback. A shared
    // pointer here would form a cycle and keep it alive for good.
    downloader.OnDownloadProgressCallback = [onProgress,
                                             &downloader](const pkg::DownloadProgress& p) {
        if (onProgress)
            onProgress(p.totalDownloadCount, p.currentDownloadCount, p.totalDownloadBytes,
                       p.currentDownloadBytes, downloader.progress());
    };
    // Each file error overwrites the one before, so the final message is that of the last file to
    // fail.
    downloader.OnDownloadErrorCallback = [fileError, onError](const pkg::DownloadError& e) {
        *fileError = e.errorInfo;
        if (onError) onError(e.fileName, e.errorInfo);
    };
    // Writes the lasting result. The key is captured as a copy, because the caller's info may be
    // gone by the time this runs.
    downloader.OnDownloadOverCallback = [this, key](bool succeed) {
        if (succeed) {
            _failedGroups.erase(key);
            MarkDownloaded(key);
        } else {
            _failedGroups.insert(key);
        }
    };
    // Closes the download: clears the flag, drops the group, then tells the caller. The group
    // leaves the map before onFinish, so a callback that asks for the status or downloads again
    // gets a new downloader.
    auto over = [this, key, state, fileError, onFinish](bool succeed, const std::string& error) {
        state->IsDownloading = false;
        // Compares the state as well as the key, so that a newer group stored under the same key
        // is left alone.
        if (auto it = _groupStates.find(key); it != _groupStates.end() && it->second == state)
            _groupStates.erase(it);
        if (succeed) {
            if (onFinish) onFinish(true, "");
            return;
        }
        // Also covers an end that did not pass through the over callback, such as a routine that
        // never started. Inserting a key twice changes nothing.
        _failedGroups.insert(key);
        // A file's own error takes precedence over the downloader's general one. If files failed
        // with "A" and then "B", the caller gets "B"; with no file error it gets the text passed
        // in.
        if (onFinish) onFinish(false, fileError->empty() ? error : *fileError);
    };
    // The closing function is copied into the routine, which leaves it usable below if the routine
    // does not start.
    const auto routine = owner_.StartCoroutine(DownloadRoutine(state->Downloader, over));
    if (!routine.valid()) {
        // An inactive host runs no routines; the group must not stay marked as downloading.
        state->Downloader->CancelDownload();
        // Ends like a failed download: the group is dropped and marked failed, and onFinish gets
        // this text.
        over(false, "AssetPackageManager is not active, download not started. key:" + key);
        return false;
    }
    return true;
}

// Makes sure the group's files are present, downloading them if needed. With nothing to fetch,
// only onReady is called and onFinish is not. After a download, onReady runs on success alone,
// followed by onFinish in either case.
bool AssetPackageDownloadService::Ensure(const DownloadGroupInfo& info, ReadyCallback onReady,
                                         ProgressCallback onProgress, FinishCallback onFinish,
                                         ErrorCallback onError, const char* invalidText,
                                         const char* downloadInvalidText) {
    if (!info.valid) {
        Fail(invalidText, onFinish, onError);
        return false;
    }
    auto state = GetGroupState(info);
    if (!state) {
        Fail("Create AssetPackage downloader failed. key:" + info.Key, onFinish, onError);
        return false;
    }
    // A group already downloading is passed on too, and Download then refuses it with a message to
    // onFinish.
    if (state->IsDownloading || state->Downloader->TotalDownloadCount() > 0) {
        auto finish = [onReady, onFinish](bool succeed, const std::string& error) {
            if (succeed && onReady) onReady();
            if (onFinish) onFinish(succeed, error);
        };
        return Download(info, std::move(onProgress), finish, std::move(onError),
                        downloadInvalidText);
    }
    // Same closing steps as for a complete group in Download: clear the failure, write the record,
    // drop the downloader.
    _failedGroups.erase(info.Key);
    MarkDownloaded(info.Key);
    _groupStates.erase(info.Key);
    if (onReady) onReady();
    return true;
}

// --- by tags -------------------------------------------------------------------------------------

namespace {
using Info = AssetPackageDownloadService::DownloadGroupInfo;
using Type = AssetPackageDownloadService::DownloadGroupType;
}  // namespace

// The tag methods pass false for recursion, which Make would enforce anyway.
AssetPackageDownloadService::DownloadStatus AssetPackageDownloadService::GetTagStatus(
    const std::string& packageName, const std::vector<std::string>& tags) {
    return Status(Info::Make(Type::Tags, packageName, tags, false));
}

int64_t AssetPackageDownloadService::GetTagDownloadSize(const std::string& packageName,
                                                        const std::vector<std::string>& tags) {
    return Size(Info::Make(Type::Tags, packageName, tags, false));
}

float AssetPackageDownloadService::GetTagDownloadProgress(const std::string& packageName,
                                                          const std::vector<std::string>& tags) {
    return Progress(Info::Make(Type::Tags, packageName, tags, false));
}

bool AssetPackageDownloadService::DownloadTags(const std::string& packageName,
                                               const std::vector<std::string>& tags,
                                               ProgressCallback onProgress, FinishCallback onFinish,
                                               ErrorCallback onError) {
    return Download(Info::Make(Type::Tags, packageName, tags, false), std::move(onProgress),
                    std::move(onFinish), std::move(onError),
                    "DownloadTags failed, invalid params.");
}

bool AssetPackageDownloadService::EnsureTagsDownloaded(
    const std::string& packageName, const std::vector<std::string>& tags, ReadyCallback onReady,
    ProgressCallback onProgress, FinishCallback onFinish, ErrorCallback onError) {
    return Ensure(Info::Make(Type::Tags, packageName, tags, false), std::move(onReady),
                  std::move(onProgress), std::move(onFinish), std::move(onError),
                  "EnsureTagsDownloaded failed, invalid params.",
                  "DownloadTags failed, invalid params.");
}

// --- by locations --------------------------------------------------------------------------------

AssetPackageDownloadService::DownloadStatus AssetPackageDownloadService::GetBundleStatus(
    const std::string& packageName, const std::vector<std::string>& locations,
    bool recursiveDownload) {
    // The flag is part of the key, so the same locations with and without recursion are two groups
    // with separate states and records. Status, size and progress must be asked with the flag the
    // download was started with.
    return Status(Info::Make(Type::Bundles, packageName, locations, recursiveDownload));
}

int64_t AssetPackageDownloadService::GetBundleDownloadSize(
    const std::string& packageName, const std::vector<std::string>& locations,
    bool recursiveDownload) {
    return Size(Info::Make(Type::Bundles, packageName, locations, recursiveDownload));
}

float AssetPackageDownloadService::GetBundleDownloadProgress(
    const std::string& packageName, const std::vector<std::string>& locations,
    bool recursiveDownload) {
    return Progress(Info::Make(Type::Bundles, packageName, locations, recursiveDownload));
}

bool AssetPackageDownloadService::DownloadBundles(const std::string& packageName,
                                                  const std::vector<std::string>& locations,
                                                  bool recursiveDownload,
                                                  ProgressCallback onProgress,
                                                  FinishCallback onFinish, ErrorCallback onError) {
    return Download(Info::Make(Type::Bundles, packageName, locations, recursiveDownload),
                    std::move(onProgress), std::move(onFinish), std::move(onError),
                    "DownloadBundles failed, invalid params.");
}

bool AssetPackageDownloadService::EnsureBundlesDownloaded(
    const std::string& packageName, const std::vector<std::string>& locations,
    bool recursiveDownload, ReadyCallback onReady, ProgressCallback onProgress,
    FinishCallback onFinish, ErrorCallback onError) {
    // The first text reports a request that is invalid from the start; the second is handed on for
    // Download's own check.
    return Ensure(Info::Make(Type::Bundles, packageName, locations, recursiveDownload),
                  std::move(onReady), std::move(onProgress), std::move(onFinish),
                  std::move(onError), "EnsureBundlesDownloaded failed, invalid params.",
                  "DownloadBundles failed, invalid params.");
}

}  // namespace stalwyn
