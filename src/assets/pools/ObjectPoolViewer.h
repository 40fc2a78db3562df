#pragma once
// Marks the pools' root node so it can be told apart in the scene; it has no behaviour.
#include "platform/engine/Component.h"

namespace stalwyn {

class ObjectPoolViewer : public engine::Component {};

}  // namespace stalwyn
