/*
 * Collects the components below a pooled instance once, so that later layer changes and the
 * switching off of spring bones walk stored lists instead of the tree. Init and Init_DynamicBone
 * fill the lists independently of each other, and SetSceneNodeLayer reads the one Init filled. The
 * lists are snapshots: components added later are missed until the next fill, and destroyed ones
 * are skipped on use.
 */
#include "assets/pools/ObjectRenderCacheInfo.h"

#include "core/log/Log.h"
#include "platform/engine/Node.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

namespace stalwyn {

void ObjectRenderCacheInfo::Init() {
    // Emptied before the early returns, so a node that now carries the tag does not keep entries
    // from an earlier run. The particle and animator lists need no clearing, as assignment
    // replaces them whole.
    _list.clear();
    engine::Node* owner = node();
    if (owner == nullptr) return;
    particles = owner->GetComponentsInChildren<engine::ParticleSystem>(true);
    animators = owner->GetComponentsInChildren<engine::Animator>(true);
    if (owner->CompareTag(kIndependentRenderingTag)) return;
    for (auto& renderer : owner->GetComponentsInChildren<render::Renderer>(true))
        _list.push_back(std::move(renderer));
    for (auto& collider : owner->GetComponentsInChildren<physics::Collider>(true))
        _list.push_back(std::move(collider));
}

void ObjectRenderCacheInfo::Init_DynamicBone() {
    engine::Node* owner = node();
    _dynamicBones = owner ? owner->GetComponentsInChildren<physics::DynamicBone>(false)
                          : std::vector<std::shared_ptr<physics::DynamicBone>>{};
}

void ObjectRenderCacheInfo::DisableHandle_DynamicBone() {
    for (const auto& bone : _dynamicBones)
        if (engine::IsAlive(bone)) bone->setEnabled(false);
}

void ObjectRenderCacheInfo::SetSceneNodeLayer(const std::shared_ptr<engine::Node>& node, int layer,
                                              const char* logTag) {
    if (!node) return;
    node->setLayer(layer);
    std::vector<std::shared_ptr<engine::Component>> targets;
    if (auto cache = node->GetComponent<ObjectRenderCacheInfo>()) {
        targets = cache->_list;
    } else {
        if (node->CompareTag(ObjectRenderCacheInfo::kIndependentRenderingTag)) return;
        for (auto& renderer : node->GetComponentsInChildren<render::Renderer>(true))
            targets.push_back(std::move(renderer));
        Log::LogWarning(logTag, node->name() + " has no ObjectCacheInfo Script");
    }
    // Each component's own node is set, since the layer set on the top node does not reach its
    // descendants.
    for (const auto& target : targets)
        if (engine::IsAlive(target) && target->node() != nullptr) target->node()->setLayer(layer);
}

}  // namespace stalwyn
