/*
 * Holds the process-wide state of the update flow and drives it for the main resource and its
 * sub-resources. Posting an event records the step, and for retryable events a continuation that
 * Next runs later. Downloads move through registration, attempt, retry accounting and a new
 * registration, with the batches kept per resource and the retry counts per file. Merging and
 * progress calls go over the resources' UpdateState objects and collect their tasks or sums.
 */
#include "patching/update/UpdateManager.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "core/log/Log.h"
#include "core/paths/PathTool.h"
#include "patching/download/DownloadService.h"
#include "patching/native/NurvoFS.h"
#include "patching/native/NurvoFSTypes.h"
#include "patching/update/LocalTicks.h"
#include "patching/update/ServerNames.h"
#include "platform/device/Application.h"
#include "platform/text/Format.h"

namespace stalwyn {

namespace {

constexpr std::string_view kTag = "UpdateManager";
constexpr const char* kMain = "main";
// An attempt that moved less than this keeps the file on its next server.
constexpr int64_t kLeastProgressToKeepServer = 0x40000;

// The mutex covers the values shared with the worker of DownloadAppUpdateMetaAsync, and step is
// atomic. The containers and the continuation have no lock here, so calls that use them must not
// overlap.
struct State {
    std::mutex sync;  // guards appupdate
    std::shared_ptr<AppUpdateMeta> appupdate;
    std::atomic<UpdateManagerStep> step{UpdateManagerStep::None};
    UpdateManager::Continuation next;
    std::shared_ptr<UpdateState> mainState;
    UpdateManager::SubStates subUpdateStates;
    std::vector<std::string> hasBeenInitialSubResNameList;
    // The registered batch of a resource, whose sizes are the starting point CalcRetryNums
    // measures an attempt against.
    std::map<std::string, PendingBatch> newDownloadTasks;
    // The batch of the running or last attempt, made from the registered tasks by
    // DownloadPatchesAsync.
    std::map<std::string, PendingBatch> curDownloadTasks;
    // The full task list from the first registration. Retries narrow the two batches above but not
    // this list, so progress totals and the final clearing still cover files that are already
    // finished.
    std::map<std::string, std::vector<DownloadFileTask>> cachedForProgress;
    // Keyed by full path. The count selects the file's download server in UrlFor, and the presence
    // of a key marks the file as registered.
    std::unordered_map<std::string, int32_t> fileRetryNums;
    std::string appIdentifier = "com.corvane.stalwyn";
};

State& S() {
    static State state;
    return state;
}

// For callers that cannot go on without a state: a missing one throws here instead of giving the
// null that FindState returns.
std::shared_ptr<UpdateState> Resolve(const std::string& resName) {
    std::shared_ptr<UpdateState> state =
        resName == kMain ? S().mainState : UpdateManager::FindState(resName);
    if (!state) throw std::out_of_range("No update state for the resource " + resName);
    return state;
}

std::string FullPathOf(const ReadOnlyDownloadPatchInfo& volume) {
    return PathTool::PathCombine(volume.fullpath(), volume.filename());
}

// The download url of the file's next attempt, or none when the volume has no download base.
std::optional<std::string> UrlFor(const ReadOnlyDownloadPatchInfo& volume, int32_t retry) {
    const auto& bases = volume.urls();
    if (bases.empty()) {
        Log::LogErrorFormat(kTag, "{0} has no download server", FullPathOf(volume));
        return std::nullopt;
    }
    // The count wraps around the server list: with 3 bases, retry 4 gives index 1. A negative
    // count is treated as 0, and the empty list was ruled out above, so the modulus is never taken
    // by zero.
    const auto index = static_cast<size_t>(retry < 0 ? 0 : retry) % bases.size();
    return text::Format("{0}/{1}", bases[index], volume.filename());
}

const DownloadTaskList& ListOf(const PendingBatch& batch) {
    // A batch without a list reads as an empty one. The fallback is static because the function
    // returns a reference.
    static const DownloadTaskList kNone;
    const auto& list = batch.Result();
    return list ? *list : kNone;
}

PendingBatch Send(const std::vector<DownloadFileTask>& tasks) {
    return DownloadService::SetDownloadTaskAsync(tasks);
}

}  // namespace

UpdateManagerStep UpdateManager::Step() { return S().step.load(); }
const UpdateManager::SubStates& UpdateManager::SubUpdateStates() { return S().subUpdateStates; }
const std::vector<std::string>& UpdateManager::HasBeenInitialSubResNameList() {
    return S().hasBeenInitialSubResNameList;
}
std::shared_ptr<UpdateState> UpdateManager::GetMainUpdateState() { return S().mainState; }

void UpdateManager::SetStep(UpdateManagerStep step) { S().step.store(step); }
void UpdateManager::Store(Continuation retry) { S().next = std::move(retry); }

void UpdateManager::Next() {
    // The continuation is taken out and the slot cleared before it runs, because it may post
    // another event that stores a new one. Clearing afterwards would lose that one. A second Next
    // without a new Store does nothing.
    Continuation next = std::move(S().next);
    S().next = nullptr;
    if (next) next();
}

// The step is set before the event is raised, so a listener that asks for Step() sees the new
// value.
#define STALWYN_DEFINE_PLAIN(event, post, stepName) \
    void UpdateManager::post() {                    \
        SetStep(UpdateManagerStep::stepName);       \
        event.Raise();                              \
    }
// The continuation is stored first of all, so a listener may call Next() from inside the raise.
#define STALWYN_DEFINE_RETRY(event, post, stepName)  \
    void UpdateManager::post(Continuation retry) {   \
        Store(std::move(retry));                     \
        SetStep(UpdateManagerStep::stepName);        \
        event.Raise();                               \
    }
// A refresh raises its event without touching the step or the stored continuation.
#define STALWYN_DEFINE_REFRESH(event, post, stepName) \
    void UpdateManager::post() { event.Raise(); }
// The event list applies one of the three macros to each entry, so a new event gets its post
// function from its list entry and needs no body here.
STALWYN_UPDATE_EVENTS(STALWYN_DEFINE_PLAIN, STALWYN_DEFINE_RETRY, STALWYN_DEFINE_REFRESH)
#undef STALWYN_DEFINE_PLAIN
#undef STALWYN_DEFINE_RETRY
#undef STALWYN_DEFINE_REFRESH

std::shared_ptr<UpdateState> UpdateManager::CreateMainUpdateState() {
    State& s = S();
    // A main state can be created again only after Clean or Release has dropped the present one.
    if (s.mainState) throw std::logic_error("重复创建 mainState");
    s.mainState = std::make_shared<UpdateState>(kMain, PathTool::PathCombine(NurvoFS::InternalPath(), kMain),
                                                PathTool::PathCombine(NurvoFS::ExternalPath(), kMain));
    return s.mainState;
}

std::shared_ptr<UpdateState> UpdateManager::FindState(const std::string& resName) {
    for (const auto& [name, state] : S().subUpdateStates)
        if (name == resName) return state;
    return nullptr;
}

std::shared_ptr<UpdateState> UpdateManager::CreateUpdateState(const std::string& resName) {
    // An existing state is returned as it is, which makes repeated calls for one resource
    // harmless.
    if (std::shared_ptr<UpdateState> existing = FindState(resName)) return existing;
    // The name becomes a folder below both roots, hence the check before any path is built. "main"
    // is refused because Resolve sends that name to mainState and would never reach a sub-state
    // called so.
    if (!IsSafeServerName(resName) || resName == kMain) {
        Log::LogErrorFormat(kTag, "CreateUpdateState refuses the resource name {0}", resName);
        return nullptr;
    }
    auto state = std::make_shared<UpdateState>(resName, PathTool::PathCombine(NurvoFS::InternalPath(), resName),
                                               PathTool::PathCombine(NurvoFS::ExternalPath(), resName));
    S().subUpdateStates.emplace_back(resName, state);
    return state;
}

void UpdateManager::CreateSubResUpdateStates() {
    const std::shared_ptr<UpdateState> main = S().mainState;
    const std::shared_ptr<LayerVersion> server = main ? main->GetServerVersionMeta() : nullptr;
    // The sub-resources are listed in the main resource's server version, so nothing happens until
    // that has been obtained.
    if (!server) return;
    for (const auto& [name, entry] : server->SubResources()) {
        std::shared_ptr<UpdateState> state = CreateUpdateState(name);
        // A refused name skips that one sub-resource and the others are still set up.
        if (!state) continue;
        state->LoadInitalVersion();
        // A sub-resource with nothing on disk has no branch or servers of its own yet, so it
        // starts from those of the main resource. This test relies on LoadInitalVersion having run
        // just before.
        if (!state->HasInitalLocalFile())
            state->SetInitalVersion(server->Branch().value_or(""), server->VersionServers());
    }
}

PendingResult<std::shared_ptr<AppUpdateMeta>> UpdateManager::DownloadAppUpdateMetaAsync() {
    const int64_t ticks = LocalTicksNow();
    // Servers and branch are copied on the calling thread, so the worker does not touch mainState,
    // which Clean or Release may reset meanwhile. Without a server version the list stays empty
    // and the result is null.
    std::vector<std::string> servers;
    std::string branch;
    if (const auto main = S().mainState) {
        if (const auto server = main->GetServerVersionMeta()) {
            servers = server->VersionServers();
            branch = server->Branch().value_or("");
        }
    }
    return ThreadPool::Shared().Run([servers, branch, ticks] {
        std::shared_ptr<AppUpdateMeta> result;
        for (const std::string& server : servers) {
            const std::string url = text::Format("{0}/{1}/{2}/{3}?time={4}", server, kMain, branch,
                                                 ConstValue::AppUpdateMeta, ticks);
            Log::LogInfoFormat(kTag, "Download {0} {1}", ConstValue::AppUpdateMeta, url);
            result = DownloadService::DownloadAppUpdateMeta(url);
            // Servers are tried in their listed order and the first answer wins; later ones serve
            // only as fallbacks.
            if (result) break;
        }
        // The lock is taken after the downloads, so HasNewAppVersion does not wait for the
        // network. A null result is stored too and replaces an earlier answer.
        std::lock_guard lock(S().sync);
        S().appupdate = result;
        return result;
    });
}

bool UpdateManager::HasNewAppVersion() {
    State& s = S();
    std::lock_guard lock(s.sync);
    // Without downloaded metadata the answer is false, so a failed download looks the same as
    // having no new version.
    if (!s.appupdate) return false;
    return s.appupdate->HasNewAppVersion(s.appIdentifier, engine::Application::version(), "");
}

void UpdateManager::SetAppIdentifier(std::string identifier) {
    std::lock_guard lock(S().sync);
    S().appIdentifier = std::move(identifier);
}

namespace {

// Calls start on the main state first and then on the sub-states, and pairs each task with its
// resource name. Resources without a new version are left out, so an empty result means there is
// nothing to do. Sub-states must also have an initial local file; the main state is not asked for
// one.
template <class Start>
MergeTasks AllWithNewVersion(Start start) {
    MergeTasks tasks;
    if (const auto main = S().mainState; main && main->HasNewVersion())
        tasks.emplace_back(kMain, start(*main));
    for (const auto& [name, state] : S().subUpdateStates)
        if (state->HasInitalLocalFile() && state->HasNewVersion())
            tasks.emplace_back(name, start(*state));
    return tasks;
}

// The result holds one task or none. The lookup covers sub-resources only, so "main" throws here
// like an unknown name.
template <class Start>
MergeTasks OneWithNewVersion(const std::string& resName, Start start) {
    const std::shared_ptr<UpdateState> state = UpdateManager::FindState(resName);
    if (!state) throw std::out_of_range("No update state for the resource " + resName);
    MergeTasks tasks;
    if (state->HasNewVersion()) tasks.emplace_back(resName, start(*state));
    return tasks;
}

}  // namespace

MergeTasks UpdateManager::CreateMergerAndAddPatch() {
    return AllWithNewVersion([](UpdateState& s) { return s.CreateMergerAsync(); });
}
MergeTasks UpdateManager::Merge() {
    return AllWithNewVersion([](UpdateState& s) { return s.MergeAsync(); });
}
MergeTasks UpdateManager::CreateSubMergerAndAddPatch(const std::string& resName) {
    return OneWithNewVersion(resName, [](UpdateState& s) { return s.CreateMergerAsync(); });
}
MergeTasks UpdateManager::MergeSub(const std::string& resName) {
    return OneWithNewVersion(resName, [](UpdateState& s) { return s.MergeAsync(); });
}

void UpdateManager::GetAllMergeProgress(int64_t& complete, int64_t& total) {
    complete = 0;
    total = 0;
    // Each state writes into fresh zeroed locals, which are then added, so one resource's figures
    // do not overwrite the sum.
    auto add = [&](UpdateState& state) {
        int64_t c = 0;
        int64_t t = 0;
        state.GetMergeProgress(c, t);
        complete += c;
        total += t;
    };
    if (const auto main = S().mainState; main && main->HasInitalLocalFile()) add(*main);
    for (const auto& [name, state] : S().subUpdateStates)
        if (state->HasInitalLocalFile()) add(*state);
}

void UpdateManager::Clean(const std::string& resName) {
    State& s = S();
    if (resName == kMain) {
        if (s.mainState) {
            s.mainState->Clean();
            s.mainState.reset();
        }
        return;
    }
    const std::shared_ptr<UpdateState> state = FindState(resName);
    if (!state) return;
    // A sub-resource without an initial local file keeps its state and is not recorded in the
    // list; just its download entries below are dropped.
    if (state->HasInitalLocalFile()) {
        s.hasBeenInitialSubResNameList.push_back(resName);
        state->Clean();
        std::erase_if(s.subUpdateStates, [&](const auto& entry) { return entry.first == resName; });
    }
    s.newDownloadTasks.erase(resName);
    s.curDownloadTasks.erase(resName);
    s.cachedForProgress.erase(resName);
}

void UpdateManager::Release() {
    State& s = S();
    s.mainState.reset();
    s.subUpdateStates.clear();
    // The task sets and retry counts belong to the states just dropped: a later flow in the same
    // process registers its resources afresh.
    s.newDownloadTasks.clear();
    s.curDownloadTasks.clear();
    s.cachedForProgress.clear();
    s.fileRetryNums.clear();
    s.hasBeenInitialSubResNameList.clear();
    s.next = nullptr;
    s.step = UpdateManagerStep::None;
}

// ---- download task sets ----

PendingBatch UpdateManager::NewDownloadPatchesTasksAsync(const std::string& resName,
                                                         const UpdateState::ReadOnlyList& volumes) {
    State& s = S();
    const std::shared_ptr<UpdateState> state = Resolve(resName);
    // An empty PendingBatch is the failure value here and for a missing server below. In both
    // cases the maps are still untouched, so the caller may register the resource again.
    if (!state->CreateExternalCacheDirs()) return PendingBatch();
    if (s.cachedForProgress.count(resName) != 0)
        throw std::logic_error("The resource " + resName + " is registered already");
    // Tasks are collected in a local list first and the maps are filled only after every volume
    // has passed. A throw or early return halfway therefore leaves no partly registered resource.
    std::vector<DownloadFileTask> tasks;
    for (const auto& volume : volumes) {
        if (!volume.needDownload()) continue;
        const std::string path = FullPathOf(volume);
        if (s.fileRetryNums.count(path) != 0)
            throw std::logic_error("The file " + path + " is registered already");
        const std::optional<std::string> url = UrlFor(volume, 0);
        if (!url) return PendingBatch();  // the resource fails; nothing is registered
        // Registration sends the tasks as Cancelled; DownloadPatchesAsync sends them again as
        // ReadyToDownload to start the transfer.
        tasks.emplace_back(*url, path, volume.size(), 0, DownloadFileTaskStatus::Cancelled,
                           std::nullopt);
    }
    for (const auto& task : tasks) s.fileRetryNums[task.fullPath] = 0;
    s.cachedForProgress[resName] = tasks;
    PendingBatch batch = Send(tasks);
    s.newDownloadTasks[resName] = batch;
    return batch;
}

PendingBatch UpdateManager::DownloadPatchesAsync(const std::string& resName) {
    State& s = S();
    s.curDownloadTasks.erase(resName);
    // Throws std::out_of_range when the resource has no registered batch, so a registration has to
    // come before each first attempt.
    const PendingBatch& registration = s.newDownloadTasks.at(resName);
    // Works on a copy: the registered list must keep its own status and sizes, since CalcRetryNums
    // compares the attempt with them.
    std::vector<DownloadFileTask> tasks = ListOf(registration);
    for (auto& task : tasks) task.status = DownloadFileTaskStatus::ReadyToDownload;
    PendingBatch batch = Send(tasks);
    s.curDownloadTasks[resName] = batch;
    return batch;
}

// Run this after an attempt and before ResetDownloadPatchesTasksAsync or
// RenewDownloadPatchesTasksAsync. Both read the counts to choose servers and both drop the batches
// this method compares.
void UpdateManager::CalcRetryNums(const std::string& resName) {
    State& s = S();
    const DownloadTaskList& attempt = ListOf(s.curDownloadTasks.at(resName));
    const auto registration = s.newDownloadTasks.find(resName);
    for (const auto& task : attempt) {
        if (task.status == DownloadFileTaskStatus::Success) {
            // A finished file is counted as well, so if RenewDownloadPatchesTasksAsync fetches it
            // again, the request goes to the next server in the list.
            ++s.fileRetryNums.at(task.fullPath);
        } else if (task.status == DownloadFileTaskStatus::Error) {
            if (registration == s.newDownloadTasks.end()) continue;
            for (const auto& registered : ListOf(registration->second)) {
                if (registered.fullPath != task.fullPath) continue;
                const int64_t moved = task.currentSize - registered.currentSize;
                // The limit is 262,144 bytes in either direction. From 1,000,000 to 1,200,000
                // bytes is 200,000 moved, so the count rises and the next server is used; reaching
                // 1,300,000 leaves the count alone and the file stays with its server.
                if (moved < kLeastProgressToKeepServer && moved > -kLeastProgressToKeepServer) {
                    ++s.fileRetryNums.at(task.fullPath);
                    break;
                }
            }
        }
    }
}

// Registers again just the files that ended in Error, with urls chosen by their current retry
// counts. The new batch is only registered; DownloadPatchesAsync has to follow to start it.
PendingBatch UpdateManager::ResetDownloadPatchesTasksAsync(const std::string& resName,
                                                           const UpdateState::ReadOnlyList& volumes) {
    State& s = S();
    s.newDownloadTasks.erase(resName);
    std::vector<DownloadFileTask> tasks;
    for (const auto& failed : ListOf(s.curDownloadTasks.at(resName))) {
        if (failed.status != DownloadFileTaskStatus::Error) continue;
        for (const auto& volume : volumes) {
            // The finished task is matched to its volume by full path, because the volume holds
            // the server list needed for the new url. A failed file absent from volumes is dropped
            // from the new batch.
            if (FullPathOf(volume) != failed.fullPath) continue;
            const std::optional<std::string> url = UrlFor(volume, s.fileRetryNums.at(failed.fullPath));
            if (!url) continue;
            tasks.emplace_back(*url, failed.fullPath, volume.size(), 0, DownloadFileTaskStatus::Cancelled,
                               std::nullopt);
        }
    }
    // Erased only now, because the loop above reads the failed tasks from this entry.
    s.curDownloadTasks.erase(resName);
    PendingBatch batch = Send(tasks);
    s.newDownloadTasks[resName] = batch;
    return batch;
}

// Registers all given volumes again whatever the last attempt's outcome, skipping those without a
// server. Unlike the first registration it does not look at needDownload.
PendingBatch UpdateManager::RenewDownloadPatchesTasksAsync(const std::string& resName,
                                                           const UpdateState::ReadOnlyList& volumes) {
    State& s = S();
    s.newDownloadTasks.erase(resName);
    std::vector<DownloadFileTask> tasks;
    for (const auto& volume : volumes) {
        const std::string path = FullPathOf(volume);
        // Each path must have a retry count from NewDownloadPatchesTasksAsync; at() throws for a
        // volume that was not registered there.
        const std::optional<std::string> url = UrlFor(volume, s.fileRetryNums.at(path));
        if (!url) continue;
        tasks.emplace_back(*url, path, volume.size(), 0, DownloadFileTaskStatus::Cancelled, std::nullopt);
    }
    s.curDownloadTasks.erase(resName);
    PendingBatch batch = Send(tasks);
    s.newDownloadTasks[resName] = batch;
    return batch;
}

PendingBatch UpdateManager::ClearDownloadPatchesTasksAsync(const std::string& resName) {
    State& s = S();
    // Starts from the full original list, because after a retry the current batches may hold only
    // the files that had failed. It is a copy, so it outlives the erase below.
    std::vector<DownloadFileTask> tasks = s.cachedForProgress.at(resName);
    for (auto& task : tasks) {
        task.e.reset();
        task.status = DownloadFileTaskStatus::Clear;
        // Dropping the count lifts the "registered already" check for this file, and erasing
        // cachedForProgress does the same for the resource.
        s.fileRetryNums.erase(task.fullPath);
    }
    s.cachedForProgress.erase(resName);
    s.newDownloadTasks.erase(resName);
    s.curDownloadTasks.erase(resName);
    return Send(tasks);
}

void UpdateManager::GetDownloadProgress(const std::string& resName, int64_t& complete, int64_t& total) {
    complete = 0;
    total = 0;
    auto found = S().cachedForProgress.find(resName);
    // An unregistered resource reports 0 of 0, so callers that compute a ratio must expect a total
    // of zero.
    if (found == S().cachedForProgress.end()) return;
    // The service is given the cached list itself, and the sums below are then read from that same
    // list.
    DownloadService::GetDownloadProgress(found->second);
    for (const auto& task : found->second) {
        complete += task.currentSize;
        total += task.size;
    }
}

void UpdateManager::GetAllDownloadProgress(int64_t& complete, int64_t& total) {
    complete = 0;
    total = 0;
    auto add = [&](const std::string& name) {
        int64_t c = 0;
        int64_t t = 0;
        GetDownloadProgress(name, c, t);
        complete += c;
        total += t;
    };
    // Resources without an initial local file are left out, the same choice GetAllMergeProgress
    // makes.
    if (const auto main = S().mainState; main && main->HasInitalLocalFile()) add(kMain);
    for (const auto& [name, state] : S().subUpdateStates)
        if (state->HasInitalLocalFile()) add(name);
}

int32_t UpdateManager::RetryCountOf(const std::string& fullPath) {
    const auto found = S().fileRetryNums.find(fullPath);
    // -1 means the file is not registered, while 0 means it is registered and still on its first
    // server.
    return found == S().fileRetryNums.end() ? -1 : found->second;
}

}  // namespace stalwyn
