#pragma once
// The patch download step of both update flows: every volume a resource needs is downloaded,
// verified and handed back to the download service, in an inner phase machine (Status) whose
// batches the state polls once per tick. State::DownloadPatch (main flow) serves "main" and every
// sub-resource with a local base, and waits for the host's confirmation (UpdateManager.Next)
// before the first download; StateInGame::DownloadPatch serves its machine's one resource and
// starts at once. Failures rest in None with ResumeDownload stored as the retry.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "patching/download/PendingBatch.h"
#include "patching/flow/FlowJobs.h"
#include "patching/fsm/IState.h"
#include "patching/update/UpdateState.h"

namespace stalwyn {

class UpdateFSMInGame;

/// The phases and batch maps the two download states share.
class DownloadPatchPhases : public IState {
public:
    enum class Status : int32_t { None = 0, Download = 1, Reset = 2, Check = 3, Renew = 4, Clear = 5 };
    using Continuation = std::function<void()>;

    void OnUpdate() override;
    void OnExit(IState* to) override;
    /// Starts a download batch of every served resource that still has volumes to fetch; also
    /// the continuation stored with the has-new-version event and every failure event.
    void ResumeDownload();
    void CheckDownload();
    void ResetDownloadTasks();
    void ClearDownloadTasks();
    void RenewDownloadTasks();

    Status status = Status::None;
    std::map<std::string, PendingBatch> task_download;
    std::map<std::string, PendingBatch> task_reset;
    std::map<std::string, PendingResult<std::shared_ptr<const UpdateState::ReadOnlyList>>> task_check;
    std::map<std::string, PendingBatch> task_clear;
    std::map<std::string, PendingBatch> task_renew;

protected:
    explicit DownloadPatchPhases(FSM* fsm) : IState(fsm) {}

    /// The served resources that have a new version and volumes needing download, in order.
    virtual std::vector<std::string> ResourcesToFetch() const = 0;
    /// The update state of a resource key; null when it has none any more.
    virtual std::shared_ptr<UpdateState> StateOf(const std::string& key) const = 0;
    virtual void PostBatchStarted() = 0;
    virtual void PostBatchFailed(Continuation retry) = 0;
    virtual void PostCheckStarted() = 0;
    virtual void PostCheckFailed(Continuation retry) = 0;

    static bool NeedsDownload(const UpdateState& state);
    Continuation Retry() { return life_.Guard([this] { ResumeDownload(); }); }
    void Finish();

    /// Every resource a batch of this state was sent for: the clearing covers them all, also
    /// when the last batch was empty.
    std::set<std::string> served_;

private:
    flow::Lifetime life_;
};

namespace State {

class DownloadPatch : public DownloadPatchPhases {
public:
    explicit DownloadPatch(FSM* fsm) : DownloadPatchPhases(fsm) {}
    void OnEnter(IState* from) override;

protected:
    std::vector<std::string> ResourcesToFetch() const override;
    std::shared_ptr<UpdateState> StateOf(const std::string& key) const override;
    void PostBatchStarted() override;
    void PostBatchFailed(Continuation retry) override;
    void PostCheckStarted() override;
    void PostCheckFailed(Continuation retry) override;
};

}  // namespace State

namespace StateInGame {

class DownloadPatch : public DownloadPatchPhases {
public:
    explicit DownloadPatch(FSM* fsm);
    void OnEnter(IState* from) override;

    UpdateFSMInGame* updateFSMInGame;

protected:
    std::vector<std::string> ResourcesToFetch() const override;
    std::shared_ptr<UpdateState> StateOf(const std::string& key) const override;
    void PostBatchStarted() override;
    void PostBatchFailed(Continuation retry) override;
    void PostCheckStarted() override;
    void PostCheckFailed(Continuation retry) override;
};

}  // namespace StateInGame

}  // namespace stalwyn
