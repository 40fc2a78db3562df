/*
 * Describes the particle system to the reflection layer and wraps that description in a library
 * record. The record's registerTypes entry points at RegisterParticleTypes, so holding the record
 * registers nothing until that function is called. Registration runs in dependency order: engine
 * types, the sub-emitter enum, then the class that uses both. The library adds no ticks.
 */
#include "platform/particles/ParticlesLibrary.h"

#include <mutex>

#include "platform/particles/ParticleSystem.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EngineTypes.h"
#include "platform/reflect/EnumBuilder.h"

namespace stalwyn::engine {

void RegisterParticleTypes() {
    static std::once_flag once;
    // Later calls do nothing, and threads that arrive during the first call wait until it has
    // finished.
    std::call_once(once, [] {
        reflect::RegisterEngineTypes();
        // Registered ahead of the class because the subEmitterType field has this type.
        reflect::Enum<ParticleSystemSubEmitterType>("ParticleSystemSubEmitterType")
            .Value("Birth", ParticleSystemSubEmitterType::Birth)
            .Value("Death", ParticleSystemSubEmitterType::Death);
        // Each Range bounds the Field just before it, so a new field must not be put between the
        // two.
        reflect::Class<ParticleSystem>("ParticleSystem")
            .Base<Component>()
            .Field("duration", &ParticleSystem::duration)
            .Field("loop", &ParticleSystem::loop)
            .Field("playOnAwake", &ParticleSystem::playOnAwake)
            .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
            .Range(0.0, ParticleSystem::kMaxSimulationSpeed)
            .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
            .Field("startLifetime", &ParticleSystem::startLifetime)
            .Field("startSpeed", &ParticleSystem::startSpeed)
            .Field("gravityModifier", &ParticleSystem::gravityModifier)
            .Field("emissionRate", &ParticleSystem::emissionRate)
            .Range(0.0, ParticleSystem::kMaxEmissionRate)
            .Field("maxParticles", &ParticleSystem::maxParticles)
            .Range(0.0, ParticleSystem::kMaxParticles)
            .Field("randomSeed", &ParticleSystem::randomSeed)
            .Field("useAutoRandomSeed", &ParticleSystem::useAutoRandomSeed)
            .Field("subEmitters", &ParticleSystem::subEmitters)
            .Field("subEmitterType", &ParticleSystem::subEmitterType)
            .Field("subEmitterEmitCount", &ParticleSystem::subEmitterEmitCount)
            .Range(0.0, ParticleSystem::kMaxSubEmitterEmitCount);
    });
}

const Library& ParticlesLibrary() {
    // Built on the first call and kept until the program exits, so callers may hold the reference.
    static const Library library{
        .name = "particles",
        .registerTypes = &RegisterParticleTypes,
        .ticks = {},
    };
    return library;
}

}  // namespace stalwyn::engine
