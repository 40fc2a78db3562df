#pragma once
// Handing characters over to a sequence: their animation players stop, their spring bones take the
// sequence's switch and their animators lose the controller, so the sequence's tracks alone move
// them.
#include <memory>

namespace stalwyn::engine {
class Node;
}

namespace stalwyn::character {

/// For every animation player on the node or below it, inactive ones included: switches the
/// player off, sets every spring bone of the player's node and its active descendants to `enable`,
/// and takes the controller from the animator on the player's node. A missing node is a script error.
void SetTimelineDynamicBones(const std::shared_ptr<engine::Node>& node, bool enable);

}  // namespace stalwyn::character
