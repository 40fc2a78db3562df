/*
 * Publishes the game time as a global shader vector through a single component: OnEnable claims a
 * static slot, Update writes only for its holder, and OnDisable frees it.
 */
#include "lua/libs/effect/EffectTime.h"

#include "platform/reflect/ClassBuilder.h"

#include "platform/engine/Time.h"
#include "platform/render/Shader.h"

namespace stalwyn {

bool EffectTime::needUpdate = true;
Vector4 EffectTime::effectTime{0.0f};
EffectTime* EffectTime::firstInstance_ = nullptr;

void EffectTime::UpdateEffectTime() {
    if (!needUpdate) return;
    const float t = static_cast<float>(engine::Time::time());
    // At t = 10 this gives (0.5, 10, 20, 30).
    effectTime = Vector4(t / 20.0f, t, 2.0f * t, 3.0f * t);
    render::Shader::SetGlobalVector(kEffectTime, effectTime);
}

void EffectTime::OnEnable() {
    // A later instance leaves the holder in place, so several enabled instances still cause one
    // write per frame.
    if (!firstInstance_) firstInstance_ = this;
}

void EffectTime::Update() {
    if (firstInstance_ == this) UpdateEffectTime();
}

void EffectTime::OnDisable() {
    if (firstInstance_ == this) firstInstance_ = nullptr;
}

void RegisterEffectTimeType() { reflect::Class<EffectTime>("EffectTime").Base<engine::Component>(); }

}  // namespace stalwyn
