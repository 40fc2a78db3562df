/*
 * Collects the particle systems, animators, renderers and colliders under the component's node, so
 * they needn't be searched for again until the next Init.
 */
#include "rendering/ObjectRenderCacheInfo.h"

#include "platform/engine/Node.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

namespace stalwyn {

void ObjectRenderCacheInfo::Init() {
    _list.clear();
    engine::Node* owner = node();
    if (owner == nullptr) return;
    particles = owner->GetComponentsInChildren<engine::ParticleSystem>(true);
    animators = owner->GetComponentsInChildren<engine::Animator>(true);
    // A node with this tag keeps its particles and animators, but _list stays empty.
    if (owner->CompareTag(kIndependentRenderingTag)) return;
    for (auto& renderer : owner->GetComponentsInChildren<render::Renderer>(true))
        _list.push_back(std::move(renderer));
    for (auto& collider : owner->GetComponentsInChildren<physics::Collider>(true))
        _list.push_back(std::move(collider));
}

}  // namespace stalwyn
