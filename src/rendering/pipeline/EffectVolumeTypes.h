#pragma once
// The game's effect volume components by name, for volume profiles written in prefabs and for
// reading their fields back by name. Registering again replaces what was registered.

namespace stalwyn::rendering {

void RegisterEffectVolumeTypes();

}  // namespace stalwyn::rendering
