#pragma once
// The merge and clean steps of both update flows. The merge state lets the native mergers fold
// the downloaded patch chain of every updated resource into its branch layers (merger creation,
// then the merge); the clean state drops the finished update states and builds each resource's
// new overlay over the merged layers. A failure is posted once; a merge failure stores
// CreateMerger as its retry, mergers that cannot be created stop the machine with an error.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "patching/flow/FlowJobs.h"
#include "patching/fsm/IState.h"
#include "patching/native/NurvoFS.h"
#include "patching/update/UpdateManager.h"

namespace stalwyn {

class UpdateFSMInGame;

/// The two halves of the merge step, shared by both merge states.
class MergePatchPhases : public IState {
public:
    enum class MergeState : int32_t { Create = 0, Merge = 1 };
    using Continuation = std::function<void()>;

    void OnEnter(IState* from) override;
    void OnUpdate() override;
    void OnExit(IState* to) override;
    void CreateMerger();
    void Merge();

    MergeState mergeState = MergeState::Create;
    MergeTasks mergetasks;

protected:
    explicit MergePatchPhases(FSM* fsm) : IState(fsm) {}

    virtual MergeTasks StartCreate() = 0;
    virtual MergeTasks StartMerge() = 0;
    virtual void PostMergeBegin() = 0;
    virtual void PostMergeing() = 0;
    virtual void PostMergeCreateFail() = 0;
    virtual void PostMergeFail(Continuation retry) = 0;
    virtual std::string Subject() const = 0;

private:
    bool reported_ = false;  // the outcome of the pending half has been acted on
    flow::Lifetime life_;
};

/// Overlay builds of the clean step, shared by both clean states.
class CleanPhases : public IState {
public:
    void OnUpdate() override;
    void OnExit(IState* to) override;

    std::map<std::string, NurvoFS::OverlayTask> subTasks;

protected:
    explicit CleanPhases(FSM* fsm) : IState(fsm) {}
    /// Reads what the overlay build needs, drops the update state and starts the build.
    static NurvoFS::OverlayTask CleanAndBuild(const std::string& resName, const UpdateState& state);
    /// State::Clean installs the main overlay here; true once nothing is pending for it.
    virtual bool MainDone() { return true; }

private:
    std::set<std::string> registered_;
    bool finished_ = false;
};

namespace State {

class MergePatch : public MergePatchPhases {
public:
    explicit MergePatch(FSM* fsm) : MergePatchPhases(fsm) {}

protected:
    MergeTasks StartCreate() override { return UpdateManager::CreateMergerAndAddPatch(); }
    MergeTasks StartMerge() override { return UpdateManager::Merge(); }
    void PostMergeBegin() override { UpdateManager::PostEventMergeBegin(); }
    void PostMergeing() override { UpdateManager::PostEventMergeing(); }
    void PostMergeCreateFail() override { UpdateManager::PostEventMergeCreateFail(); }
    void PostMergeFail(Continuation retry) override { UpdateManager::PostEventMergeFail(std::move(retry)); }
    std::string Subject() const override { return "the content"; }
};

class Clean : public CleanPhases {
public:
    explicit Clean(FSM* fsm) : CleanPhases(fsm) {}
    void OnEnter(IState* from) override;

    bool mainOK = true;
    NurvoFS::OverlayTask mainTask;

protected:
    bool MainDone() override;
};

}  // namespace State

namespace StateInGame {

class MergePatch : public MergePatchPhases {
public:
    explicit MergePatch(FSM* fsm);

    UpdateFSMInGame* updateFSMInGame;

protected:
    MergeTasks StartCreate() override;
    MergeTasks StartMerge() override;
    void PostMergeBegin() override;
    void PostMergeing() override;
    void PostMergeCreateFail() override;
    void PostMergeFail(Continuation retry) override;
    std::string Subject() const override;
};

class Clean : public CleanPhases {
public:
    explicit Clean(FSM* fsm);
    void OnEnter(IState* from) override;

    UpdateFSMInGame* updateFSMInGame;
};

}  // namespace StateInGame

}  // namespace stalwyn
