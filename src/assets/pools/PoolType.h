#pragma once
// How an idle store keeps its instances. Every scene-node pool uses Stack (the instance given
// back last is taken first); LinkedList exists for callers that name it.
#include <cstdint>

namespace stalwyn {

enum class PoolType : int32_t { Stack = 0, LinkedList = 1 };

}  // namespace stalwyn
