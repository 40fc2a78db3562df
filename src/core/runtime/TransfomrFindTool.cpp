#include "core/runtime/TransfomrFindTool.h"

namespace stalwyn {

std::shared_ptr<engine::Node> TransfomrFindTool::DeepFindChild(const engine::Node* transform,
                                                               std::string_view name) {
    if (!engine::IsAlive(transform)) return nullptr;
    if (auto direct = transform->Find(name)) return direct;
    for (const auto& child : transform->children()) {
        if (!child->IsAlive()) continue;
        if (auto found = DeepFindChild(child.get(), name)) return found;
    }
    return nullptr;
}

bool TransfomrFindTool::IsDeepChild(const engine::Node* node, const engine::Node* target) {
    if (!engine::IsAlive(node) || !engine::IsAlive(target)) return false;
    return node->IsChildOf(*target);
}

std::string TransfomrFindTool::GetFullPath(const engine::Node* node,
                                           const engine::Node* topParent) {
    if (!engine::IsAlive(node)) return "";
    std::string path = node->name();
    for (const engine::Node* n = node->parent(); n != nullptr && n != topParent; n = n->parent())
        path = n->name() + "/" + path;
    return path;
}

}  // namespace stalwyn
