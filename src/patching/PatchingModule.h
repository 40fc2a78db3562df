#pragma once
// The content-patching module's entry points for the host: Init sets the two roots of the layered
// file system (the resources inside the app package and the downloaded ones) and routes the
// library's log lines to the engine log; Shutdown disposes the overlays and removes the callback.
#include <string>

#include "core/module/Module.h"

namespace stalwyn {

/// The module record of content patching: Init and Shutdown below.
const Module& PatchingModule();

}  // namespace stalwyn

namespace stalwyn::patching {

/// Folder of the resources inside the app package, relative to the app package.
inline constexpr const char* kInternalRoot = "gamedata";

/// After the engine's data folders are set.
void Init();
void Shutdown();

}  // namespace stalwyn::patching
