#pragma once
// The two content-update machines.
//
// UpdateFSM, the main flow, brings "main" and its sub-resources up to date:
//   MainRes -> AppUpdate -> [SubRes] -> HasNewVersion -> [State::DownloadPatch ->
//   State::MergePatch] -> State::Clean -> stop
// ("skipUpdate" leads from MainRes straight to the clean state). The host builds one after
// NurvoFS::InitPath, ticks it once per frame until Terminated, runs UpdateManager::Next for the
// download confirmation and the retries, and reads Error when it stopped without finishing.
//
// UpdateFSMInGame brings one sub-resource up to date during play:
//   StateInGame::DownloadPatch -> StateInGame::MergePatch -> StateInGame::Clean -> stop
// The scripts create it through UpdateManagerInGame::CreateUpdateInGame, which ticks it.
//
// Both stop at once, with Error set, when a step cannot go on ("failed").
#include <string>

#include "patching/flow/UpdateFlow.h"

namespace stalwyn {

class UpdateFSM : public UpdateFlow {
public:
    UpdateFSM();
};

class UpdateFSMInGame : public UpdateFlow {
public:
    explicit UpdateFSMInGame(std::string resName);

    const std::string ResName;
};

}  // namespace stalwyn
