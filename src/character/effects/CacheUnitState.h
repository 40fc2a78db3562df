#pragma once
// The attach-point cache on a character's root node: resolves a name or relative path to a node
// of the character with a deep search the first time and keeps the answer, answers
// "MainCameraPoint" with the main camera's node, and carries the skin-node list (the direct
// children holding the character's visible meshes) that effects act on.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace stalwyn {

class CacheUnitState : public engine::Component {
public:
    CacheUnitState() : Component("CacheUnitState") {}

    /// Built when the character template is prepared (BuildSkinSceneNodes); read as stored.
    std::vector<std::shared_ptr<engine::Node>> skinSceneNodes;
    /// Resolved attach points; grows for the life of the component, never stored.
    std::map<std::string, std::weak_ptr<engine::Node>> pointMap;

    /// Subtrees that never give skin nodes.
    static const std::vector<std::string>& IgnoredSkinNodeNames();
    /// The standard attach-point names of a character template.
    static const std::vector<std::string>& UnitPoint();
    static constexpr std::string_view kMainCameraPoint = "MainCameraPoint";

    /// The attach point: the main camera's node for "MainCameraPoint" (never cached), a cached
    /// live node, or a new search.
    std::shared_ptr<engine::Node> GetPoint(std::string_view bonePath);
    /// Searches without looking at the cache; a hit is cached when the path has no entry yet.
    /// A miss logs "挂点未找到: " + path under the character's name and gives null.
    std::shared_ptr<engine::Node> AddPoint(std::string_view bonePath);
    /// True when target is, or lies below, a node named in IgnoredSkinNodeNames under root.
    static bool IsIgnoredSkinSceneNode(const engine::Node* root, const engine::Node* target);
    /// The preparation step: the direct children with a renderer of their own, outside the
    /// ignored subtrees, in child order, replace skinSceneNodes.
    void BuildSkinSceneNodes();
};

void RegisterCacheUnitStateType();

}  // namespace stalwyn
