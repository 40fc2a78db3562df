#pragma once
// The library record of platform/pkg: the asset-package system.
#include "platform/engine/Library.h"

namespace stalwyn::pkg {

const engine::Library& PackagesLibrary();

}  // namespace stalwyn::pkg
