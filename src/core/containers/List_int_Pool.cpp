#include "core/containers/List_int_Pool.h"

namespace stalwyn {

ObjectPool<std::vector<int32_t>>& List_int_Pool::keyPool() {
    // Never destroyed: events may still hand lists back while the process exits.
    static auto* pool = new ObjectPool<std::vector<int32_t>>();
    return *pool;
}

std::shared_ptr<std::vector<int32_t>> List_int_Pool::GetKeyList() {
    auto list = keyPool().Get();
    list->clear();
    return list;
}

void List_int_Pool::GiveBackList(const std::shared_ptr<std::vector<int32_t>>& list) {
    // A null list goes to the pool as is, which logs and refuses it.
    if (list) list->clear();
    keyPool().Release(list);
}

}  // namespace stalwyn
