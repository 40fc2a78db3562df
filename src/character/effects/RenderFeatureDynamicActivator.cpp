/*
 * Keeps one scene-loaded subscription that makes CharacterEffect refresh its render feature state.
 */
#include "character/effects/RenderFeatureDynamicActivator.h"

#include "character/effects/CharacterEffect.h"
#include "platform/engine/SceneManager.h"

namespace stalwyn {

void RenderFeatureDynamicActivator::RegisterSceneOperatorCallback() {
    // The flag alone is not enough: after an engine reset _inited is still true while the
    // subscription is gone, so the event is asked too.
    if (_inited && engine::SceneManager::HasSceneLoaded(subscription_)) return;
    _inited = true;
    subscription_ = engine::SceneManager::AddSceneLoaded(
        [](engine::Scene*, engine::LoadSceneMode) { CharacterEffect::RefreshRenderFeatureState(); });
}

void RenderFeatureDynamicActivator::Shutdown() {
    if (subscription_ != 0) engine::SceneManager::RemoveSceneLoaded(subscription_);
    subscription_ = 0;
    _inited = false;
}

}  // namespace stalwyn
