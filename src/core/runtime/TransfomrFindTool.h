#pragma once
// Searches and paths in the node tree. The scripts reach these as methods of nodes and
// transforms, so a null or destroyed node gives the empty answer instead of a fault.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Node.h"

namespace stalwyn {

class TransfomrFindTool {
public:
    /// The direct child (or "a/b" path of children) named `name`; failing that, each child in
    /// order searched the same way. A nearer match on an earlier level always wins.
    static std::shared_ptr<engine::Node> DeepFindChild(const engine::Node* transform,
                                                       std::string_view name);
    /// The node found as above, then its component of type T.
    template <class T>
    static std::shared_ptr<T> DeepFindChild(const engine::Node* transform, std::string_view name) {
        auto found = DeepFindChild(transform, name);
        return found ? found->GetComponent<T>() : nullptr;
    }
    /// True when target is node itself or one of its ancestors.
    static bool IsDeepChild(const engine::Node* node, const engine::Node* target);
    /// Names from just below topParent down to node, joined by "/"; from the root without one
    /// (or when topParent is not above node).
    static std::string GetFullPath(const engine::Node* node,
                                   const engine::Node* topParent = nullptr);
};

}  // namespace stalwyn
