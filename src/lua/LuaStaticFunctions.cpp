#include "lua/LuaStaticFunctions.h"

#include "core/Log.h"
#include "platform/render/Renderer.h"
#include "rendering/ObjectRenderCacheInfo.h"

namespace stalwyn {

void LuaStaticFunctions::SetSceneNodeLayer(const std::shared_ptr<engine::Node>& node, int layer) {
    if (!node) return;
    node->setLayer(layer);
    std::vector<std::shared_ptr<engine::Component>> targets;
    if (auto cache = node->GetComponent<ObjectRenderCacheInfo>()) {
        targets = cache->_list;
    } else {
        if (node->CompareTag(ObjectRenderCacheInfo::kIndependentRenderingTag)) return;
        for (auto& renderer : node->GetComponentsInChildren<render::Renderer>(true))
            targets.push_back(std::move(renderer));
        Log::LogWarning(kTag, node->name() + " has no ObjectCacheInfo Script");
    }
    for (const auto& target : targets)
        if (engine::IsAlive(target) && target->node() != nullptr) target->node()->setLayer(layer);
}

}  // namespace stalwyn
