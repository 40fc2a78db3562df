#pragma once
// The update bookkeeping of one content resource ("main" or a sub-resource): its folders, its
// base version, its branch chain with the local and server version of every branch, the patch
// volumes each outdated branch needs, the volumes still to download and one native merger per
// branch being merged.
//
// On-disk layout below the external root (R the resource, B a branch):
//   R/version.json   the initial version file of a resource the app package does not carry
//   R/B/             the merged layer of branch B, with its own version.json
//   R/cache/B/       the downloaded patch volumes of branch B
//   R/temp/          merge work: the merger's output, and the previous layer while it is swapped
//
// The long operations (metadata chain, cached-volume check, merger creation, merge) each run as
// one pool job whose pending result the caller polls once per tick; one job at a time per
// resource, read only after completion. Names from servers are refused before any path is built
// from them (IsSafeServerName).
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "patching/ThreadPool.h"
#include "patching/meta/DownloadPatchInfo.h"
#include "patching/meta/LayerVersion.h"
#include "patching/meta/PatchMeta.h"
#include "patching/native/Merger.h"

namespace stalwyn {

enum class DownloadAndCheckResult : int32_t {
    Success = 1,
    DownloadFailed = 2,
    NoBaseVersion = 3,
    CheckFailed = 4,
};

/// One link of a resource's branch chain.
class UpdateState_BranchInfo {
public:
    explicit UpdateState_BranchInfo(std::string branch) : branch(std::move(branch)) {}

    const std::string& Branch() const { return branch; }
    uint32_t LocalVersion() const { return localVersion; }
    const std::shared_ptr<LayerVersion>& ServerVersion() const { return serverVersion; }
    const std::shared_ptr<PatchMeta>& ServerPatch() const { return serverPatch; }
    bool DirExist() const { return dirExist; }
    void SetLocalVersion(uint32_t v) { localVersion = v; }
    void SetServerVersion(std::shared_ptr<LayerVersion> v) { serverVersion = std::move(v); }
    void SetServerPatch(std::shared_ptr<PatchMeta> p) { serverPatch = std::move(p); }
    void SetDirExist(bool v) { dirExist = v; }
    /// The local version is below the server's.
    bool Outdated() const { return serverVersion && localVersion < serverVersion->Version(); }

    std::string branch;
    uint32_t localVersion = 0;
    std::shared_ptr<LayerVersion> serverVersion;
    std::shared_ptr<PatchMeta> serverPatch;
    bool dirExist = false;
};

class UpdateState : public std::enable_shared_from_this<UpdateState> {
public:
    using BranchList = std::vector<UpdateState_BranchInfo>;
    using VolumeLists = std::vector<std::pair<std::string, std::vector<std::shared_ptr<DownloadPatchInfo>>>>;
    using ReadOnlyList = std::vector<ReadOnlyDownloadPatchInfo>;

    UpdateState(std::string resName, std::string internalPath, std::string externalPath);

    /// The base version: the app package's, else a valid initial version file. A version file in
    /// the app package removes a leftover initial one; an invalid initial one is removed.
    bool LoadInitalVersion();
    /// An in-memory base for a resource without one.
    void SetInitalVersion(const std::string& branch, const std::vector<std::string>& versionServers);
    bool WriteInitalVersion();
    bool RemoveInitalVersion();
    static bool RemoveFileOrDir(const std::string& fullpath);
    bool CleanExternalDir();
    bool CleanBranchDir(const std::string& branchName);
    /// The branch layer's version file when fromVersion <= lastToVersion < version.
    std::shared_ptr<LayerVersion> CheckExternalRes(const std::string& branchStr, uint32_t lastToVersion);

    PendingResult<DownloadAndCheckResult> DownloadMetaAndCheckAsync();
    bool HasNewVersion() const;
    std::shared_ptr<LayerVersion> GetServerVersionMeta() const;
    std::string GetCurrentLocalVersionString() const;
    bool SearchPath();
    /// Why the last SearchPath failed, for the user ("main branch b1: no patch path from 1.0.0
    /// to 3.0.0", "main refuses the volume name ..."); empty after a success.
    const std::string& SearchPathProblem() const { return searchPathProblem_; }
    bool CreateExternalCacheDirs();
    PendingResult<std::shared_ptr<const ReadOnlyList>> CheckCachedResAsync();
    const ReadOnlyList& GetDownloadPatchList() const { return downloadPatchInfoList_; }
    PendingResult<bool> CreateMergerAsync();
    PendingResult<bool> MergeAsync();
    /// Adds every merger's progress to the caller's counters.
    void GetMergeProgress(int64_t& complete, int64_t& total);
    void Clean() {}

    /// The merge description handed to the native merger for one branch.
    static std::string MergeDescription(const std::string& branchDir,
                                        const std::vector<std::string>& patches);
    /// "{server}/{branch}/{resName}/{file}?time={ticks}".
    static std::string MetaUrl(const std::string& server, const std::string& branch,
                               const std::string& resName, const std::string& file, int64_t ticks);

    const std::string ResName;
    bool HasInitalLocalFile() const { return hasInitalLocalFile; }
    bool HasInternalVersion() const { return hasInternalVersion; }
    const std::string& InternalPath() const { return internalPath_; }
    const std::string& ExternalPath() const { return externalPath_; }
    const BranchList& BranchInfoList() const { return branchInfoList; }
    /// The name from a server file that the last metadata run or patch-path search refused (a
    /// branch or volume name that is no plain name, such as "../x"); empty when none was. Read it
    /// once the run has finished.
    const std::string& RefusedServerName() const { return refusedName_; }
    const std::shared_ptr<LayerVersion>& InitalVersion() const { return initalVersion; }
    const VolumeLists& AllPatchInfoList() const { return allPatchInfoList_; }

    /// The pool the jobs run on (the subsystem's shared pool unless a test sets another).
    static void SetJobPool(ThreadPool* pool);

private:
    DownloadAndCheckResult RunMetaChain(int64_t ticks);
    std::shared_ptr<const ReadOnlyList> RunCachedCheck();
    bool RunCreateMergers();
    bool RunMerge();
    const std::vector<std::shared_ptr<DownloadPatchInfo>>* VolumesOf(const std::string& branch) const;
    static ThreadPool& Pool();

    std::string internalPath_;
    std::string externalPath_;
    // Read by the main thread's progress sums while the chain job may set them.
    std::atomic<bool> hasInitalLocalFile{false};
    std::shared_ptr<LayerVersion> initalVersion;
    std::atomic<bool> hasInternalVersion{false};
    BranchList branchInfoList;
    std::string refusedName_;
    VolumeLists allPatchInfoList_;
    std::string searchPathProblem_;
    ReadOnlyList downloadPatchInfoList_;
    std::map<std::string, std::unique_ptr<Merger>> mergerDic;
};

}  // namespace stalwyn
