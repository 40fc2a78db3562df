/*
 * Reads particle state back from an effect instance and moves a sequence to a chosen time, through
 * static functions that Lua scripts can call once InstallEffectClipDebugLua has run.
 */
#include "sequences/skill/effects/EffectClipDebug.h"

#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/timeline/PlayableDirector.h"

namespace stalwyn {

float EffectClipDebug::ParticleTime(const NodePtr& node) {
    if (!engine::IsAlive(node)) return -1.0f;
    const auto system = node->GetComponentInChildren<engine::ParticleSystem>(true);
    return system ? system->time() : -1.0f;
}

int EffectClipDebug::ParticleCount(const NodePtr& node) {
    if (!engine::IsAlive(node)) return -1;
    const auto systems = node->GetComponentsInChildren<engine::ParticleSystem>(true);
    // Keeps two cases apart: -1 means there is no system to count, 0 that systems exist but hold
    // no particles.
    if (systems.empty()) return -1;
    int count = 0;
    for (const auto& system : systems) count += system->particleCount();
    return count;
}

double EffectClipDebug::ParticleDigest(const NodePtr& node) {
    if (!engine::IsAlive(node)) return 0.0;
    double sum = 0.0;
    // A particle at (1, 2, 3) adds 1 + 4 + 9 = 14, one at (2, 1, 3) adds 13, so the unequal
    // weights tell swapped axes apart. Different layouts can still share a sum: (3, 0, 0) and (0,
    // 0, 1) both give 3.
    for (const auto& system : node->GetComponentsInChildren<engine::ParticleSystem>(true))
        for (const auto& p : system->particles())
            sum += static_cast<double>(p.position.x) + 2.0 * p.position.y + 3.0 * p.position.z;
    return sum;
}

bool EffectClipDebug::Scrub(const NodePtr& node, double seconds) {
    if (!engine::IsAlive(node)) return false;
    const auto director = node->GetComponent<engine::PlayableDirector>();
    if (!director) return false;
    director->setTime(seconds);
    // Evaluate applies the sequence at the new time at once, without waiting for the director's
    // next update.
    director->Evaluate();
    return true;
}

void InstallEffectClipDebugLua(lua_State* L) {
    using D = EffectClipDebug;
    lua::LuaClass<D>(L, "EffectClipDebug")
        .Function<&D::ParticleTime>("ParticleTime")
        .Function<&D::ParticleCount>("ParticleCount")
        .Function<&D::ParticleDigest>("ParticleDigest")
        .Function<&D::Scrub>("Scrub");
}

}  // namespace stalwyn
