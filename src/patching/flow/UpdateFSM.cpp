/*
 * Wires the states of both update machines together with bool parameters and graphs. States do not
 * name their successors: they set a finish parameter, and the machine follows the first graph of
 * the current state whose conditions all hold. The constructors register states, then parameters,
 * then graphs, and each later step relies on the earlier ones.
 */
#include "patching/flow/UpdateFSM.h"

#include "patching/flow/DownloadPatchStates.h"
#include "patching/flow/MainResStates.h"
#include "patching/flow/MergeCleanStates.h"

namespace stalwyn {

namespace {

constexpr auto EQ = Operator::EQ;

}  // namespace

UpdateFSM::UpdateFSM() {
    // The states come first because graphs are found by state type, and an unregistered type
    // yields no graph for the chained AddCondition calls.
    AddState(std::make_unique<MainRes>(this), true);
    AddState(std::make_unique<AppUpdate>(this), false);
    AddState(std::make_unique<SubRes>(this), false);
    AddState(std::make_unique<HasNewVersion>(this), false);
    AddState(std::make_unique<State::DownloadPatch>(this), false);
    AddState(std::make_unique<State::MergePatch>(this), false);
    AddState(std::make_unique<State::Clean>(this), false);
    // Each name used in a condition or set by a state must be listed here: SetParmBool ignores
    // unknown names and returns false, and a condition on one never holds.
    for (const char* name : {"MainResFinish", "AppUpdateFinish", "SubResFinish", "HasNewVersionFinish",
                             "DownloadPatchFinish", "MergePatchFinish", "CleanFinish", "skipUpdate",
                             "newVersion", "hasSubRes", kFailed})
        InitParm(name, false);
    // Graphs are tried in the order they were added, so skipUpdate wins if MainResFinish is true
    // as well.
    AddGraph<MainRes, State::Clean>()->AddCondition("skipUpdate", EQ, true);
    AddGraph<MainRes, AppUpdate>()->AddCondition("MainResFinish", EQ, true);
    // This pair splits on hasSubRes, so exactly one graph applies once AppUpdateFinish is true.
    // hasSubRes starts as false, so it has to be set by the time the finish parameter is checked.
    AddGraph<AppUpdate, SubRes>()->AddCondition("AppUpdateFinish", EQ, true)->AddCondition("hasSubRes", EQ, true);
    AddGraph<AppUpdate, HasNewVersion>()
        ->AddCondition("AppUpdateFinish", EQ, true)
        ->AddCondition("hasSubRes", EQ, false);
    AddGraph<SubRes, HasNewVersion>()->AddCondition("SubResFinish", EQ, true);
    AddGraph<HasNewVersion, State::DownloadPatch>()
        ->AddCondition("HasNewVersionFinish", EQ, true)
        ->AddCondition("newVersion", EQ, true);
    AddGraph<HasNewVersion, State::Clean>()
        ->AddCondition("HasNewVersionFinish", EQ, true)
        ->AddCondition("newVersion", EQ, false);
    AddGraph<State::DownloadPatch, State::MergePatch>()->AddCondition("DownloadPatchFinish", EQ, true);
    AddGraph<State::MergePatch, State::Clean>()->AddCondition("MergePatchFinish", EQ, true);
    AddStopGraph<State::Clean>()->AddCondition("CleanFinish", EQ, true);
    // The steps that can meet a failure no retry mends.
    AddStopGraph<MainRes>()->AddCondition(kFailed, EQ, true);
    // kFailed acts only in states with such a graph. It stays set, so if raised elsewhere it would
    // take effect on reaching one of these.
    AddStopGraph<HasNewVersion>()->AddCondition(kFailed, EQ, true);
    AddStopGraph<State::DownloadPatch>()->AddCondition(kFailed, EQ, true);
    AddStopGraph<State::MergePatch>()->AddCondition(kFailed, EQ, true);
}

UpdateFSMInGame::UpdateFSMInGame(std::string resName) : ResName(std::move(resName)) {
    AddState(std::make_unique<StateInGame::DownloadPatch>(this), true);
    AddState(std::make_unique<StateInGame::MergePatch>(this), false);
    AddState(std::make_unique<StateInGame::Clean>(this), false);
    for (const char* name : {"DownloadPatchFinish", "MergePatchFinish", "CleanFinish", kFailed})
        InitParm(name, false);
    AddGraph<StateInGame::DownloadPatch, StateInGame::MergePatch>()->AddCondition("DownloadPatchFinish", EQ, true);
    AddGraph<StateInGame::MergePatch, StateInGame::Clean>()->AddCondition("MergePatchFinish", EQ, true);
    AddStopGraph<StateInGame::Clean>()->AddCondition("CleanFinish", EQ, true);
    AddStopGraph<StateInGame::DownloadPatch>()->AddCondition(kFailed, EQ, true);
    AddStopGraph<StateInGame::MergePatch>()->AddCondition(kFailed, EQ, true);
}

}  // namespace stalwyn
