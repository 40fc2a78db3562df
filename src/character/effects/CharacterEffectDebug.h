#pragma once
// What examples and tools read back from a character's skin materials: single values and a
// full dump (shader, queue, keywords, switched-off passes, every value) to compare before and
// after effects ran.
#include <memory>
#include <string>

#include "platform/engine/Node.h"

namespace stalwyn {

class CharacterEffectDebug {
public:
    using NodePtr = std::shared_ptr<engine::Node>;
    /// The float of slot `slot` of the renderer at `rendererPath` below `node`; 0 when missing.
    static float MaterialFloat(const NodePtr& node, const std::string& rendererPath, int slot,
                               const std::string& property);
    static bool MaterialKeyword(const NodePtr& node, const std::string& rendererPath, int slot,
                                const std::string& keyword);
    /// -1 when missing.
    static int MaterialRenderQueue(const NodePtr& node, const std::string& rendererPath, int slot);
    /// One line per value, keyword, pass and setting of every material of every renderer below
    /// `node`, in hierarchy and slot order.
    static std::string MaterialSnapshot(const NodePtr& node);
};

}  // namespace stalwyn
