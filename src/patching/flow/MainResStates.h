#pragma once
// The first four states of the main update flow: the main resource's metadata chain and patch
// path (MainRes), the app-update check (AppUpdate), the sub-resources' chains and patch paths
// (SubRes) and the cached-volume checks with the download task lists (HasNewVersion). They report
// through UpdateManager's posts and move the machine on only by its bool parameters.
#include <map>
#include <memory>
#include <string>

#include "patching/download/PendingBatch.h"
#include "patching/flow/FlowJobs.h"
#include "patching/fsm/IState.h"
#include "patching/meta/AppUpdateMeta.h"
#include "patching/update/UpdateState.h"

namespace stalwyn {

class UpdateFlow;

class MainRes : public IState {
public:
    explicit MainRes(FSM* fsm) : IState(fsm) {}
    void OnEnter(IState* from) override;
    void OnUpdate() override;
    void OnExit(IState* to) override;
    /// Posts the start step and starts the main chain job; also the retry of the main failures.
    void DownloadVersionMetaAndPathMetaAsync();

    PendingResult<DownloadAndCheckResult> success;

private:
    flow::Lifetime life_;
};

class AppUpdate : public IState {
public:
    explicit AppUpdate(FSM* fsm) : IState(fsm) {}
    void OnEnter(IState* from) override;
    void OnUpdate() override;
    void OnExit(IState* to) override;
    /// Posts the start step and downloads the app-update metadata; the retry of its failure.
    void DownloadAppUpdateMetaAsync();

    PendingResult<std::shared_ptr<AppUpdateMeta>> task;

private:
    flow::Lifetime life_;
};

class SubRes : public IState {
public:
    explicit SubRes(FSM* fsm) : IState(fsm) {}
    void OnEnter(IState* from) override;
    void OnUpdate() override;
    void OnExit(IState* to) override;
    /// Posts the start step and (re)starts the chain of every sub-resource without a successful
    /// one; also the retry of the sub-resource failures.
    void DownloadVersionMetaAndPathMetaAsync();

    std::map<std::string, PendingResult<DownloadAndCheckResult>> tasks;
    bool postEvent = false;

private:
    flow::Lifetime life_;
};

class HasNewVersion : public IState {
public:
    explicit HasNewVersion(FSM* fsm) : IState(fsm) {}
    void OnEnter(IState* from) override;
    void OnUpdate() override;
    void OnExit(IState* to) override;
    void Check();
    void NewDownloadTasks();

    /// 0 waiting for the cached-volume checks, 1 for the download task lists, -1 finished.
    int state = 0;
    std::map<std::string, PendingResult<std::shared_ptr<const UpdateState::ReadOnlyList>>> tasks_check;
    std::map<std::string, PendingBatch> task_new;
};

}  // namespace stalwyn
