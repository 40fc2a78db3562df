#pragma once
// The shared pool of integer lists that events take as snapshots of their handle sets while they
// fire, so that listeners may add or remove handles during the fan-out. Any thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/containers/ObjectPool.h"

namespace stalwyn {

class List_int_Pool {
public:
    /// An empty list from the pool.
    static std::shared_ptr<std::vector<int32_t>> GetKeyList();
    /// Empties the list and returns it to the pool.
    static void GiveBackList(const std::shared_ptr<std::vector<int32_t>>& list);

    List_int_Pool() = delete;

private:
    static ObjectPool<std::vector<int32_t>>& keyPool();
};

}  // namespace stalwyn
