#pragma once
// The library record of platform/reflect: the type registry and the engine's own reflected types.
#include "platform/engine/Library.h"

namespace stalwyn::reflect {

const engine::Library& ReflectLibrary();

}  // namespace stalwyn::reflect
