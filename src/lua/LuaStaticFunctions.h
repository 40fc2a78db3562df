#pragma once
// The scripts' grab-bag library of node operations that have no library of their own.
#include <memory>

#include "platform/engine/Node.h"

namespace stalwyn {

class LuaStaticFunctions {
public:
    static constexpr const char* kTag = "LuaStaticFunctions";

    /// Sets the layer of the node and of what renders for it: the render cache's list when the
    /// node has one; else every renderer below it, with a warning, since walking the tree is what
    /// the cache exists to avoid. An "IndependentRendering" node without a cache changes alone.
    static void SetSceneNodeLayer(const std::shared_ptr<engine::Node>& node, int layer);
};

}  // namespace stalwyn
