#pragma once
// The script installer and type registration of the character material effects.
struct lua_State;

namespace stalwyn {

void InstallCharacterEffectsLua(lua_State* L);
/// Registers the effect components and data classes content places (idempotent).
void RegisterCharacterEffectTypes();
/// The client's shutdown: process-wide effect state back to its start.
void ShutdownCharacterEffects();

}  // namespace stalwyn
