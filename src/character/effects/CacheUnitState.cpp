/*
 * Resolves attach points by name and builds the list of skin nodes for a character. GetPoint tries
 * the camera name, then pointMap, then AddPoint, which searches the hierarchy and fills the map.
 * BuildSkinSceneNodes is separate from that path and uses only the direct children and the
 * ignored-subtree test.
 */
#include "character/effects/CacheUnitState.h"

#include "core/log/Log.h"
#include "core/runtime/TransfomrFindTool.h"
#include "lua/libs/camera/CameraStaticFunction.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/Renderer.h"

namespace stalwyn {

const std::vector<std::string>& CacheUnitState::IgnoredSkinNodeNames() {
    static const std::vector<std::string> names = {"Proxy"};
    return names;
}

const std::vector<std::string>& CacheUnitState::UnitPoint() {
    static const std::vector<std::string> names = {
        "Root",     "S_Root",   "S_Center", "S_Parry",  "S_Face",  "S_Health", "S_Hit",
        "S_L_Foot", "S_L_Hand", "S_R_Foot", "S_R_Hand", "S_State", "Point001", "Point002"};
    return names;
}

std::shared_ptr<engine::Node> CacheUnitState::GetPoint(std::string_view bonePath) {
    if (bonePath == kMainCameraPoint) return CameraStaticFunction::GetMainCameraSceneNode();
    if (auto it = pointMap.find(std::string(bonePath)); it != pointMap.end())
        if (auto node = it->second.lock(); engine::IsAlive(node)) return node;
    // A path whose cached node has died is searched afresh on each call, because AddPoint does not
    // overwrite its entry.
    return AddPoint(bonePath);
}

std::shared_ptr<engine::Node> CacheUnitState::AddPoint(std::string_view bonePath) {
    engine::Node* self = node();
    if (self == nullptr || bonePath.empty()) return nullptr;
    auto hit = TransfomrFindTool::DeepFindChild(self, bonePath);
    if (!engine::IsAlive(hit)) {
        // A miss is not cached, so asking again for the same path repeats both the search and this
        // log line.
        Log::LogError(self->name(), "挂点未找到: " + std::string(bonePath));
        return nullptr;
    }
    // A stale entry is left as it is: attach points are taken not to move.
    pointMap.emplace(std::string(bonePath), hit);
    return hit;
}

bool CacheUnitState::IsIgnoredSkinSceneNode(const engine::Node* root, const engine::Node* target) {
    if (!engine::IsAlive(root) || !engine::IsAlive(target)) return false;
    for (const auto& name : IgnoredSkinNodeNames()) {
        auto ignored = root->Find(name);
        if (!ignored) continue;
        // Climbs from target to the top, target itself included: for Proxy/Body the second step
        // meets Proxy and gives true.
        for (const engine::Node* n = target; n != nullptr; n = n->parent())
            if (n == ignored.get()) return true;
    }
    return false;
}

void CacheUnitState::BuildSkinSceneNodes() {
    std::vector<std::shared_ptr<engine::Node>> kept;
    // Without a node the result is an empty list, which still replaces the old one. With children
    // Body and Proxy that both have a renderer and Root that has none, only Body is kept.
    if (engine::Node* self = node())
        for (const auto& child : self->children())
            if (child->GetComponent<render::Renderer>() && !IsIgnoredSkinSceneNode(self, child.get()))
                kept.push_back(child);
    skinSceneNodes = std::move(kept);
}

void RegisterCacheUnitStateType() {
    reflect::Class<CacheUnitState>("CacheUnitState")
        .Base<engine::Component>()
        .Field("skinSceneNodes", &CacheUnitState::skinSceneNodes)
        .Method("GetPoint", [](CacheUnitState& c, const std::string& path) { return c.GetPoint(path); })
        .Method("BuildSkinSceneNodes", &CacheUnitState::BuildSkinSceneNodes);
}

}  // namespace stalwyn
