#pragma once
// The particle library's record: the reflected particle system, so node tree files can carry
// systems with their settings and sub-emitters.
#include "platform/engine/Library.h"

namespace stalwyn::engine {

const Library& ParticlesLibrary();
/// The particle system's reflected type (idempotent).
void RegisterParticleTypes();

}  // namespace stalwyn::engine
