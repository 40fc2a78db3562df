#pragma once
// The library record of platform/nav: the navigation meshes, agents and obstacles.
#include "platform/engine/Library.h"

namespace stalwyn::nav {

const engine::Library& NavLibrary();

}  // namespace stalwyn::nav
