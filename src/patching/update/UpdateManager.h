#pragma once
// The coordinator of content updates: the update states of the main resource "main" and of every
// sub-resource, the last posted step of the main flow with one stored continuation (the retry),
// the 25 static events that report the main flow's progress, the downloaded app-update metadata,
// the download task sets and per-file retry counts of every resource, and merge jobs. It drives
// nothing by itself: the flows' states call it from their ticks, on the main thread.
//
// Posts: one with a continuation stores it (replacing any stored one), then sets the step, then
// raises its event; Next runs the stored continuation once. Listeners that throw are logged.
//
// Merge jobs: each merge start returns a table of its own, so two flows merging at once never see
// each other's jobs.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "patching/ThreadPool.h"
#include "patching/download/PendingBatch.h"
#include "patching/meta/AppUpdateMeta.h"
#include "patching/update/UpdateEvent.h"
#include "patching/update/UpdateState.h"

namespace stalwyn {

enum class UpdateManagerStep : int32_t {
    None = 0,
    CheckMainRes = 1,
    DownloadMainUpdateMeta = 2,
    MainUpdateMetaSearchPathFail = 3,
    DownloadMainUpdateMetaFail = 4,
    MainUpdateMetaNoBaseVerFail = 5,
    DownloadAppUpdateMeta = 6,
    DownloadAppUpdateMetaFail = 7,
    HasNewAppVersion = 8,
    CheckSubRes = 9,
    DownloadSubUpdateMeta = 10,
    SubUpdateMetaSearchPathFail = 11,
    DownloadSubUpdateMetaFail = 12,
    CheckNewVersion = 13,
    HasNewVersion = 14,
    DownloadPatches = 15,
    DownloadPatchesFail = 16,
    CheckDownloadPatches = 17,
    CheckDownloadPatchesError = 18,
    MergeBegin = 19,
    Merge = 20,
    MergeCreateFail = 21,
    MergeFail = 22,
    Clean = 23,
};

// event, post operation, step set. PLAIN posts set the step; RETRY posts also store a
// continuation; REFRESH posts only raise.
#define STALWYN_UPDATE_EVENTS(PLAIN, RETRY, REFRESH)                                              \
    PLAIN(event_MainRes_DownloadMainUpdateMeta, PostEvent_MainRes_DownloadMainUpdateMeta,          \
          DownloadMainUpdateMeta)                                                                 \
    RETRY(event_MainRes_SearchPathFail, PostEventevent_MainRes_SearchPathFail,                     \
          MainUpdateMetaSearchPathFail)                                                           \
    RETRY(event_MainRes_DownloadMetaFail, PostEvent_MainRes_DownloadMetaFail,                      \
          DownloadMainUpdateMetaFail)                                                             \
    PLAIN(event_MainRes_NoBaseVerFail, PostEvent_MainRes_NoBaseVerFail, MainUpdateMetaNoBaseVerFail) \
    RETRY(event_MainRes_CheckFail, PostEvent_MainRes_CheckFail, MainUpdateMetaNoBaseVerFail)       \
    REFRESH(event_MainRes_RefreshVersion, PostEventRefreshMainVersion, None)                      \
    PLAIN(event_AppUpdate_DownloadMeta, PostEventDownloadAppUpdateMeta, DownloadAppUpdateMeta)     \
    RETRY(event_AppUpdate_DownloadMetaFail, PostEventDownloadAppUpdateMetaFail,                    \
          DownloadAppUpdateMetaFail)                                                              \
    PLAIN(event_AppUpdate_HasNewVersion, PostEventHasNewAppVersion, HasNewAppVersion)              \
    PLAIN(event_SubRes_DownloadSubUpdateMeta, PostEvent_SubRes_DownloadSubUpdateMeta,              \
          DownloadSubUpdateMeta)                                                                  \
    RETRY(event_SubRes_SearchPathFail, PostEvent_SubRes_SearchPathFail, SubUpdateMetaSearchPathFail) \
    RETRY(event_SubRes_DownloadMetaFail, PostEvent_SubRes_DownloadMetaFail,                        \
          DownloadSubUpdateMetaFail)                                                              \
    RETRY(event_SubRes_CheckFail, PostEvent_SubRes_CheckFail, DownloadSubUpdateMetaFail)           \
    REFRESH(event_SubRes_RefreshVersion, PostEventRefreshSubVersion, None)                        \
    PLAIN(event_HasNewVersion_CheckNewVersion, PostEvent_HasNewVersion_CheckNewVersion,            \
          CheckNewVersion)                                                                        \
    RETRY(event_HasNewVersion_HasNewVersion, PostEvent_HasNewVersion_HasNewVersion, HasNewVersion) \
    PLAIN(event_DownloadPatches_Ing, PostEventDownloadPatches, DownloadPatches)                    \
    RETRY(event_DownloadPatches_Fail, PostEventDownloadPatchesFail, DownloadPatchesFail)           \
    PLAIN(event_DownloadPatches_Check, PostEventCheckDownloadPatches, CheckDownloadPatches)        \
    RETRY(event_DownloadPatches_CheckFail, PostEventCheckDownloadPatchesFail,                      \
          CheckDownloadPatchesError)                                                              \
    PLAIN(event_Merge_Begin, PostEventMergeBegin, MergeBegin)                                      \
    PLAIN(event_Merge_Ing, PostEventMergeing, Merge)                                               \
    PLAIN(event_Merge_CreateFail, PostEventMergeCreateFail, MergeCreateFail)                       \
    RETRY(event_Merge_Fail, PostEventMergeFail, MergeFail)                                         \
    PLAIN(event_Clean, PostEventClean, Clean)

/// Pending merger creations or merges by resource name, in selection order.
using MergeTasks = std::vector<std::pair<std::string, PendingResult<bool>>>;

class UpdateManager {
public:
    using SubStates = std::vector<std::pair<std::string, std::shared_ptr<UpdateState>>>;
    using Continuation = std::function<void()>;

    UpdateManager() = delete;

    static UpdateManagerStep Step();
    /// In creation order.
    static const SubStates& SubUpdateStates();
    static const std::vector<std::string>& HasBeenInitialSubResNameList();
    static std::shared_ptr<UpdateState> GetMainUpdateState();
    /// Runs the stored continuation, if any, once.
    static void Next();

#define STALWYN_DECLARE_PLAIN(event, post, step) \
    static inline UpdateEvent event{#event};     \
    static void post();
#define STALWYN_DECLARE_RETRY(event, post, step) \
    static inline UpdateEvent event{#event};     \
    static void post(Continuation retry);
    STALWYN_UPDATE_EVENTS(STALWYN_DECLARE_PLAIN, STALWYN_DECLARE_RETRY, STALWYN_DECLARE_PLAIN)
#undef STALWYN_DECLARE_PLAIN
#undef STALWYN_DECLARE_RETRY

    // For the flows' states.
    /// Raises std::logic_error ("重复创建 mainState") when a main state exists.
    static std::shared_ptr<UpdateState> CreateMainUpdateState();
    /// One state per sub-resource the main server version names; names a server could use to
    /// reach outside the resource folders are refused (logged, no state).
    static void CreateSubResUpdateStates();
    /// The existing state of that name, or a new one; null for a refused name.
    static std::shared_ptr<UpdateState> CreateUpdateState(const std::string& resName);
    static std::shared_ptr<UpdateState> FindState(const std::string& resName);
    static PendingResult<std::shared_ptr<AppUpdateMeta>> DownloadAppUpdateMetaAsync();
    static bool HasNewAppVersion();
    static MergeTasks CreateMergerAndAddPatch();
    static MergeTasks Merge();
    /// Raise std::out_of_range for a name without a state.
    static MergeTasks CreateSubMergerAndAddPatch(const std::string& resName);
    static MergeTasks MergeSub(const std::string& resName);
    static void GetAllMergeProgress(int64_t& complete, int64_t& total);
    static void Clean(const std::string& resName);
    /// Drops the update states, their download task sets and retry counts, the list of
    /// sub-resources cleaned so far and the stored continuation (at shutdown, and before a later
    /// flow in the same process).
    static void Release();

    // Download task sets.
    /// Registers the volumes that still need download; an invalid batch (and nothing changed)
    /// when the cache folders cannot be made or a volume has no download base. Raises
    /// std::logic_error for a resource or file registered twice.
    static PendingBatch NewDownloadPatchesTasksAsync(const std::string& resName,
                                                     const UpdateState::ReadOnlyList& volumes);
    static PendingBatch DownloadPatchesAsync(const std::string& resName);
    static void CalcRetryNums(const std::string& resName);
    static PendingBatch ResetDownloadPatchesTasksAsync(const std::string& resName,
                                                       const UpdateState::ReadOnlyList& volumes);
    static PendingBatch RenewDownloadPatchesTasksAsync(const std::string& resName,
                                                       const UpdateState::ReadOnlyList& volumes);
    static PendingBatch ClearDownloadPatchesTasksAsync(const std::string& resName);
    static void GetDownloadProgress(const std::string& resName, int64_t& complete, int64_t& total);
    static void GetAllDownloadProgress(int64_t& complete, int64_t& total);
    /// The retry count of a file (tests and diagnostics); -1 when it has none.
    static int32_t RetryCountOf(const std::string& fullPath);

    /// The app's package identifier compared with the app-update metadata.
    static void SetAppIdentifier(std::string identifier);

private:
    static void SetStep(UpdateManagerStep step);
    static void Store(Continuation retry);
};

}  // namespace stalwyn
