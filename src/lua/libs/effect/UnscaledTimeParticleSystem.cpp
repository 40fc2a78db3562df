/*
 * Steps a particle system by hand from Update, using a delta that ignores the game's time scale;
 * Awake finds the system first if none was assigned.
 */
#include "lua/libs/effect/UnscaledTimeParticleSystem.h"

#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn {

void UnscaledTimeParticleSystem::Awake() {
    // An assigned system wins over the node's own.
    if (!mParticle && node()) mParticle = node()->GetComponent<engine::ParticleSystem>();
}

void UnscaledTimeParticleSystem::Update() {
    // With speed 2, a 0.02 s frame advances the system by 0.04 s.
    if (!mParticle || !mParticle->IsAlive()) return;
    // Each particle node carries its own component: the children are not advanced from here.
    mParticle->Simulate(engine::Time::unscaledDeltaTime() * speed, false, false);
}

void RegisterUnscaledTimeParticleSystemType() {
    reflect::Class<UnscaledTimeParticleSystem>("UnscaledTimeParticleSystem")
        .Base<engine::Component>()
        .Field("mParticle", &UnscaledTimeParticleSystem::mParticle)
        .Field("speed", &UnscaledTimeParticleSystem::speed);
}

}  // namespace stalwyn
