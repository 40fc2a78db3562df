#pragma once
// The scripts' library over a character's head rig (the name is spelled so). Without a
// `HeadRigController` on the node every function does nothing.
#include <memory>
#include <string>

#include "platform/engine/Node.h"

namespace stalwyn::character {

class HeadRigStatiscFunction {
public:
    using NodePtr = std::shared_ptr<engine::Node>;
    /// `path` may be empty: then `target` itself is aimed at.
    static void SetRigTransform(const NodePtr& currobj, const NodePtr& target, const std::string& path, bool doNow);
    static void RemoveRigTransform(const NodePtr& currobj);
    static void SetRigWeightOrLimit(const NodePtr& currobj, const std::string& kind, float x, float w);
};

}  // namespace stalwyn::character
