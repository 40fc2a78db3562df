#pragma once
// The library record of platform/tween: the tween library.
#include "platform/engine/Library.h"

namespace stalwyn::tween {

const engine::Library& TweenLibrary();

}  // namespace stalwyn::tween
