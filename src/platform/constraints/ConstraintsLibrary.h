#pragma once
// The library record of platform/constraints: parent, position and rotation constraints.
#include "platform/engine/Library.h"

namespace stalwyn::constraints {

const engine::Library& ConstraintsLibrary();

}  // namespace stalwyn::constraints
