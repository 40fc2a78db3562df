#pragma once
// The client's entry component, as the first scene brings it: the scene places it on its entry
// node with its references to the persistent nodes, and it starts its start-up routine as the
// scene wakes. The host takes it from there.
#include <memory>

#include "platform/engine/Scene.h"
#include "startup/entry/StartGame.h"

namespace stalwyn {

/// The entry component of `scene` (the first one found, roots in order), or nullptr when the
/// scene has none. The memory manager and the patch operation run their routines on it from then
/// on.
std::shared_ptr<StartGame> AdoptEntryComponent(const engine::Scene& scene);

}  // namespace stalwyn
