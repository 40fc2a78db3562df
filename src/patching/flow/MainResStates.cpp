/*
 * Runs the steps around the version metadata: the chains of main and the sub-resources, the
 * app-update metadata, and the cached-volume checks with the registering of downloads. The states
 * poll their jobs in OnUpdate and report by posting an event or setting a parameter on the
 * machine. Failures that can be retried carry a continuation that starts the work again; the
 * others call Fail on the flow. The update states held by UpdateManager carry the results from one
 * step to the next.
 */
#include "patching/flow/MainResStates.h"

#include "patching/flow/FlowJobs.h"
#include "patching/flow/UpdateFlow.h"
#include "patching/update/UpdateManager.h"

namespace stalwyn {

namespace {

using R = DownloadAndCheckResult;

// The cast is unchecked, so these states must run in a machine that is an UpdateFlow.
UpdateFlow& Flow(FSM* fsm) { return *static_cast<UpdateFlow*>(fsm); }

}  // namespace

// ---- MainRes ----

void MainRes::OnEnter(IState* from) {
    IState::OnEnter(from);
    const std::shared_ptr<UpdateState> main = UpdateManager::CreateMainUpdateState();
    bool skip = false;
    if (fsm->GetParmBool("skipUpdate", skip) && skip) {
        // The machine goes on to the clean state in this tick: no chain job may still be writing
        // the state the clean step reads; the base version is all it needs.
        main->LoadInitalVersion();
        return;
    }
    DownloadVersionMetaAndPathMetaAsync();
}

void MainRes::OnExit(IState* to) { IState::OnExit(to); }

void MainRes::DownloadVersionMetaAndPathMetaAsync() {
    UpdateManager::PostEvent_MainRes_DownloadMainUpdateMeta();
    success = UpdateManager::GetMainUpdateState()->DownloadMetaAndCheckAsync();
}

void MainRes::OnUpdate() {
    if (!success.valid() || !success.IsCompleted()) return;
    const std::optional<R> result = flow::ValueOf(success, "The metadata chain of main");
    // Dropping the job first makes its result count once, and a retry called from inside a post
    // below can store a new job without losing it.
    success = {};
    auto retry = [this] { DownloadVersionMetaAndPathMetaAsync(); };
    const std::shared_ptr<UpdateState> main = UpdateManager::GetMainUpdateState();
    // A chain that raised has no value and is treated as a failed download, which offers a retry.
    switch (result.value_or(R::DownloadFailed)) {
    case R::Success:
        // SearchPath runs only when there is a new version; if it fails, the retry runs the whole
        // metadata chain again.
        if (!main->HasNewVersion() || main->SearchPath()) {
            UpdateManager::PostEventRefreshMainVersion();
            const std::shared_ptr<LayerVersion> server = main->GetServerVersionMeta();
            // Set before MainResFinish, so whoever acts on the finish already finds it. Missing
            // server metadata counts as having no sub-resources.
            fsm->SetParmBool("hasSubRes", server && !server->SubResources().empty());
            fsm->SetParmBool("MainResFinish", true);
        } else {
            UpdateManager::PostEventevent_MainRes_SearchPathFail(life_.Guard(retry));
        }
        break;
    case R::DownloadFailed:
        UpdateManager::PostEvent_MainRes_DownloadMetaFail(life_.Guard(retry));
        break;
    // Neither this outcome nor the next carries a retry; both call Fail on the flow instead.
    case R::NoBaseVersion:
        UpdateManager::PostEvent_MainRes_NoBaseVerFail();
        Flow(fsm).Fail("main has no base version to update from");
        break;
    case R::CheckFailed:
        UpdateManager::PostEvent_MainRes_NoBaseVerFail();
        Flow(fsm).Fail("the version chain of main failed its check");
        break;
    }
}

// ---- AppUpdate ----

void AppUpdate::OnEnter(IState* from) {
    IState::OnEnter(from);
    fsm->SetParmBool("AppUpdateFinish", true);
}

void AppUpdate::OnExit(IState* to) { IState::OnExit(to); }

void AppUpdate::DownloadAppUpdateMetaAsync() {
    UpdateManager::PostEventDownloadAppUpdateMeta();
    task = UpdateManager::DownloadAppUpdateMetaAsync();
}

void AppUpdate::OnUpdate() {
    if (!task.valid() || !task.IsCompleted()) return;
    const auto meta = flow::ValueOf(task, "The app-update metadata download");
    task = {};
    // A raise gives no value, and a finished job can still hold an empty one; both offer the
    // retry.
    if (!meta || !*meta) {
        UpdateManager::PostEventDownloadAppUpdateMetaFail(
            life_.Guard([this] { DownloadAppUpdateMetaAsync(); }));
    } else if (UpdateManager::HasNewAppVersion()) {
        UpdateManager::PostEventHasNewAppVersion();
    } else {
        fsm->SetParmBool("AppUpdateFinish", true);
    }
}

// ---- SubRes ----

void SubRes::OnEnter(IState* from) {
    IState::OnEnter(from);
    UpdateManager::CreateSubResUpdateStates();
    DownloadVersionMetaAndPathMetaAsync();
}

void SubRes::OnExit(IState* to) { IState::OnExit(to); }

void SubRes::DownloadVersionMetaAndPathMetaAsync() {
    UpdateManager::PostEvent_SubRes_DownloadSubUpdateMeta();
    for (const auto& [name, state] : UpdateManager::SubUpdateStates()) {
        // On a retry the chains that already succeeded are kept: with a and b done and c failed,
        // only c runs again.
        const auto found = tasks.find(name);
        if (found != tasks.end() && flow::ValueOf(found->second, "The metadata chain of " + name) ==
                                        R::Success)
            continue;
        tasks[name] = state->DownloadMetaAndCheckAsync();
        // Arms OnUpdate for one more evaluation, and only when a chain was really started.
        postEvent = false;
    }
}

void SubRes::OnUpdate() {
    if (postEvent || !flow::AllDone(tasks)) return;
    // Set before the posts, since a retry called from inside one clears it again for the new
    // round.
    postEvent = true;
    bool allSuccess = true;
    bool checkFailed = false;
    for (const auto& [name, pending] : tasks) {
        const R result = flow::ValueOf(pending, "The metadata chain of " + name).value_or(R::DownloadFailed);
        allSuccess = allSuccess && result == R::Success;
        checkFailed = checkFailed || result == R::CheckFailed;
    }
    auto retry = life_.Guard([this] { DownloadVersionMetaAndPathMetaAsync(); });
    if (allSuccess) {
        // A failed path search drops the entry, which both signals the failure and makes the retry
        // run that chain again. With three sub-resources and one failed search, two entries remain
        // against three states, so the search failure is posted. The loop walks the states, not
        // tasks, so erasing does not disturb it.
        for (const auto& [name, state] : UpdateManager::SubUpdateStates())
            if (tasks.count(name) && state->HasNewVersion() && !state->SearchPath()) tasks.erase(name);
        if (tasks.size() == UpdateManager::SubUpdateStates().size())
            fsm->SetParmBool("SubResFinish", true);
        else
            UpdateManager::PostEvent_SubRes_SearchPathFail(retry);
    } else if (checkFailed) {
        // One failed check outweighs failed downloads in the choice of event; the retry is the
        // same.
        UpdateManager::PostEvent_SubRes_CheckFail(retry);
    } else {
        UpdateManager::PostEvent_SubRes_DownloadMetaFail(retry);
    }
    UpdateManager::PostEventRefreshSubVersion();
}

// ---- HasNewVersion ----

void HasNewVersion::OnEnter(IState* from) {
    IState::OnEnter(from);
    UpdateManager::PostEvent_HasNewVersion_CheckNewVersion();
    Check();
}

void HasNewVersion::OnExit(IState* to) { IState::OnExit(to); }

void HasNewVersion::Check() {
    // The field is 0 while the volume checks run, 1 while the downloads are being registered and
    // -1 when nothing is left to wait for.
    state = 0;
    const std::shared_ptr<UpdateState> main = UpdateManager::GetMainUpdateState();
    if (main && main->HasNewVersion()) tasks_check[main->ResName] = main->CheckCachedResAsync();
    const std::shared_ptr<LayerVersion> server = main ? main->GetServerVersionMeta() : nullptr;
    for (const auto& [name, sub] : UpdateManager::SubUpdateStates()) {
        if (sub->HasNewVersion()) tasks_check[name] = sub->CheckCachedResAsync();
        // A sub-resource without a local base that the server marks as required gets its initial
        // version written, whether or not it has a new version. Without server metadata none is
        // written.
        if (sub->HasInitalLocalFile() || !server) continue;
        for (const auto& [key, entry] : server->SubResources())
            if (key == name && entry && entry->Require()) sub->WriteInitalVersion();
    }
    fsm->SetParmBool("newVersion", !tasks_check.empty());
    if (tasks_check.empty()) state = -1;
}

void HasNewVersion::NewDownloadTasks() {
    state = 1;
    for (const auto& [name, pending] : tasks_check) {
        const auto volumes = flow::ValueOf(pending, "The cached-volume check of " + name);
        if (!volumes || !*volumes) {
            static_cast<UpdateFlow*>(fsm)->Fail("the cached volumes of " + name + " cannot be checked");
            return;
        }
        PendingBatch batch;
        const bool called = flow::Guarded("Registering the downloads of " + name, [&, &name = name] {
            batch = UpdateManager::NewDownloadPatchesTasksAsync(name, **volumes);
        });
        // A refused batch must be caught here, because AllDone would count it as complete.
        if (!called || !batch.valid()) {
            static_cast<UpdateFlow*>(fsm)->Fail("the downloads of " + name + " cannot be prepared");
            return;
        }
        task_new[name] = std::move(batch);
    }
}

void HasNewVersion::OnUpdate() {
    if (static_cast<UpdateFlow*>(fsm)->Failed()) return;
    if (state == 0) {
        if (!flow::AllDone(tasks_check)) return;
        NewDownloadTasks();
        // Needed after a failure: if the first resource fails, task_new can be empty, which
        // AllDone accepts, and the step would report itself finished.
        if (static_cast<UpdateFlow*>(fsm)->Failed()) return;
    }
    if (state == 1) {
        if (!flow::AllDone(task_new)) return;
        state = -1;
        fsm->SetParmBool("HasNewVersionFinish", true);
        return;
    }
    if (state == -1) fsm->SetParmBool("HasNewVersionFinish", true);
}

}  // namespace stalwyn
