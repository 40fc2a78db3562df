#pragma once
// The client's entry component on its host node, with the nodes it is handed at start-up: the
// first scene's sound, main camera and video node when it brings them, the stage camera, the
// device forwarders, the template root and the node the Android side's login replies reach.
#include <memory>

#include "platform/engine/Node.h"
#include "startup/entry/StartGame.h"

namespace stalwyn {

/// Makes the entry component, hands it its nodes and adds it to `host`, which starts its start-up
/// routine; the memory manager and the patch operation run their routines on it from then on.
std::shared_ptr<StartGame> AddEntryComponent(engine::Node& host, const std::shared_ptr<engine::Node>& launch);

}  // namespace stalwyn
