#include "core/runtime/TransfomrFindTool.h"

#include <vector>

namespace stalwyn {

// Each node's own children (or path) first, then its live children's subtrees in order.
std::shared_ptr<engine::Node> TransfomrFindTool::DeepFindChild(const engine::Node* transform,
                                                               std::string_view name) {
    if (!engine::IsAlive(transform)) return nullptr;
    std::shared_ptr<engine::Node> found;
    transform->VisitSubtree([&found, transform, name](const engine::Node& node) {
        if (&node != transform && !node.IsAlive()) return engine::Node::Visit::Skip;
        found = node.Find(name);
        return found ? engine::Node::Visit::Stop : engine::Node::Visit::Into;
    });
    return found;
}

bool TransfomrFindTool::IsDeepChild(const engine::Node* node, const engine::Node* target) {
    if (!engine::IsAlive(node) || !engine::IsAlive(target)) return false;
    return node->IsChildOf(*target);
}

std::string TransfomrFindTool::GetFullPath(const engine::Node* node,
                                           const engine::Node* topParent) {
    if (!engine::IsAlive(node)) return "";
    // Gathered leaf first and joined from the top: prepending would copy the path per level.
    std::vector<const engine::Node*> nodes{node};
    for (const engine::Node* n = node->parent(); n != nullptr && n != topParent; n = n->parent()) nodes.push_back(n);
    std::string path;
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (it != nodes.rbegin()) path += '/';
        path += (*it)->name();
    }
    return path;
}

}  // namespace stalwyn
