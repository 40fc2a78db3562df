#pragma once
// The library record of platform/anim: animation clips as package assets and the playable graphs
// evaluated in the Animation phase.
#include "platform/engine/Library.h"

namespace stalwyn::engine {

const Library& AnimLibrary();

}  // namespace stalwyn::engine
