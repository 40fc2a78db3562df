#pragma once
// Per-instance cache of what the pools and the layer switch walk over again and again: every
// renderer and then every collider of the node and its descendants, found once when the instance
// is built so that taking and giving back stay cheap. Nodes tagged "IndependentRendering" manage
// their own renderers and get an empty list. Characters also keep their spring bones, switched
// off when they go back to their pool.
#include <memory>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/DynamicBone.h"

namespace stalwyn {

class ObjectRenderCacheInfo : public engine::Component {
public:
    static constexpr const char* kIndependentRenderingTag = "IndependentRendering";

    /// Sets the layer of the node and of what renders for it: the cache's list when the node has
    /// one; else every renderer below it, with a warning under `logTag`, since walking the tree is
    /// what the cache exists to avoid. An "IndependentRendering" node without a cache changes
    /// alone.
    static void SetSceneNodeLayer(const std::shared_ptr<engine::Node>& node, int layer,
                                  const char* logTag);

    /// Refills the cache from the current tree, inactive parts included.
    void Init();
    /// Gathers the spring bones of the node and of its descendants active now.
    void Init_DynamicBone();
    /// Switches off every spring bone Init_DynamicBone gathered (none before it ran).
    void DisableHandle_DynamicBone();

    /// Renderers first, then colliders.
    std::vector<std::shared_ptr<engine::Component>> _list;
    /// Filled by Init whatever the tag, which concerns the renderers only.
    std::vector<std::shared_ptr<engine::ParticleSystem>> particles;
    std::vector<std::shared_ptr<engine::Animator>> animators;
    std::vector<std::shared_ptr<physics::DynamicBone>> _dynamicBones;
};

}  // namespace stalwyn
