#pragma once
// The content-patching module's entry points for the host: Init sets the two roots of the layered
// file system (the resources inside the app package and the downloaded ones) and routes the
// library's log lines to the engine log; Shutdown disposes the overlays and removes the callback.
#include <string>

namespace stalwyn::patching {

/// Folder of the resources inside the app package, relative to the app package.
inline constexpr const char* kInternalRoot = "gamedata";

/// After the engine's data folders are set.
void Init();
void Shutdown();

}  // namespace stalwyn::patching
