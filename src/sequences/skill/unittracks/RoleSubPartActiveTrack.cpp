/*
 * Switches the part at a clip's goPath on or off for the clip's duration. ReadSubPart fills a clip
 * from JSON, CreateBehaviour copies it into a behaviour, and the play callback reaches the nodes
 * through SetActive. SetActive looks the nodes up and notes their flags in _originActiveMap, the
 * one record that RestoreActive works from on pause and on destroy.
 */
#include "sequences/skill/unittracks/RoleSubPartActiveTrack.h"

#include <algorithm>

#include "character/effects/CacheUnitState.h"
#include "platform/engine/Node.h"
#include "platform/render/Renderer.h"
#include "platform/timeline/TrackTypes.h"
#include "sequences/skill/DTBaseTrackAsset.h"
#include "sequences/skill/LuaFragment.h"
#include "sequences/skill/SkillJson.h"

namespace stalwyn {

namespace {

/// The units of the sequence owner's own side.
constexpr const char* kOwnUnits = "Entitys/OwnUnit";

// An expired pointer and a node that is still referenced but no longer alive both come back as
// null, so callers need one test.
std::shared_ptr<engine::Node> Live(const std::weak_ptr<engine::Node>& node) {
    auto locked = node.lock();
    return locked && locked->IsAlive() ? locked : nullptr;
}

std::shared_ptr<engine::PlayableAsset> ReadSubPart(const nlohmann::json& fields, std::string_view path) {
    skilljson::OnlyKeys(fields, path, {"goPath", "active"});
    auto clip = std::make_shared<RoleSubPartActiveClip>();
    clip->goPath = skilljson::Text(fields, "goPath", path);
    clip->active = skilljson::Bool(fields, "active", false, path);
    return clip;
}

}  // namespace

// Climbs from the reference part to its model: "body/weapon" has one slash, hence two segments, so
// the walk goes from weapon to body to the model root. The reference part must therefore sit
// exactly at goPath below its model.
std::shared_ptr<engine::Node> RoleSubPartActiveBehaviour::GetModelRoot() const {
    auto target = Live(targetObject);
    if (!target) return nullptr;
    engine::Node* root = target.get();
    const size_t segments = static_cast<size_t>(std::count(goPath.begin(), goPath.end(), '/')) + 1;
    for (size_t i = 0; i < segments; ++i) {
        root = root->parent();
        if (root == nullptr) return nullptr;
    }
    return root->shared();
}

std::vector<std::shared_ptr<engine::Node>> RoleSubPartActiveBehaviour::FindObjectsByOwner() const {
    std::vector<NodePtr> found;
    auto ownerNode = Live(owner);
    if (!ownerNode) return found;
    auto units = ownerNode->Find(kOwnUnits);
    if (!units) return found;
    for (const auto& unit : units->children()) {
        if (!unit->IsAlive()) continue;
        auto part = unit->Find(goPath);
        // A node at the path that is neither a listed skin nor a renderer carrier, such as a pure
        // grouping node, is left alone.
        if (part && IsSkinObject(unit->GetComponent<CacheUnitState>().get(), *part)) found.push_back(part);
    }
    return found;
}

bool RoleSubPartActiveBehaviour::IsSkinObject(const CacheUnitState* cache, const engine::Node& node) {
    // A missing cache and a node absent from its list both fall through to the renderer test.
    if (cache != nullptr) {
        for (const auto& skin : cache->skinSceneNodes)
            if (skin.get() == &node) return true;
    }
    return node.GetComponent<render::Renderer>() != nullptr;
}

std::vector<std::shared_ptr<engine::Node>> RoleSubPartActiveBehaviour::GetSamePathObjects() const {
    if (!Live(targetObject)) return FindObjectsByOwner();
    std::vector<NodePtr> found;
    auto root = GetModelRoot();
    // With a live reference, a failed climb gives an empty result; it does not fall back to the
    // owner's units.
    if (!root) return found;
    engine::Node* container = root->parent();
    // A model without a parent has no siblings to search, so the reference model stands alone.
    if (container == nullptr) {
        if (auto part = root->Find(goPath)) found.push_back(part);
        return found;
    }
    // The container's children include the reference model itself, so it is switched along with
    // its copies.
    for (const auto& model : container->children()) {
        if (!model->IsAlive()) continue;
        if (auto part = model->Find(goPath)) found.push_back(part);
    }
    return found;
}

void RoleSubPartActiveBehaviour::SetActive(bool state) {
    if (goPath.empty()) return;
    for (const auto& node : GetSamePathObjects()) {
        if (!node) continue;
        // The flag has to be read before SetActive changes it. try_emplace keeps the first entry:
        // a part that began on and is switched off twice without a restore still has true on
        // record.
        _originActiveMap.try_emplace(node, node->activeSelf());
        node->SetActive(state);
    }
}

void RoleSubPartActiveBehaviour::RestoreActive() {
    for (const auto& [node, wasActive] : _originActiveMap)
        if (auto live = Live(node)) live->SetActive(wasActive);
    // Clearing makes a pause followed by a destroy restore once; the second call finds an empty
    // map.
    _originActiveMap.clear();
}

std::shared_ptr<engine::PlayableBehaviour> RoleSubPartActiveClip::CreateBehaviour(engine::PlayableDirector&,
                                                                                  engine::Node* owner) {
    auto behaviour = std::make_shared<RoleSubPartActiveBehaviour>();
    if (owner != nullptr) behaviour->owner = owner->shared();
    behaviour->targetObject = targetObject;
    behaviour->goPath = goPath;
    behaviour->active = active;
    return behaviour;
}

std::string RoleSubPartActiveClip::ExportLua() const {
    if (goPath.empty()) return {};
    LuaFragment f;
    f.Text("goPath", goPath).Bool("active", active);
    return f.Take();
}

void RoleSubPartActiveClip::RegisterTrack() {
    engine::TrackTypes::Register(DTBaseTrackAsset::Kind("RoleSubPartActiveTrack", &ReadSubPart));
}

}  // namespace stalwyn
