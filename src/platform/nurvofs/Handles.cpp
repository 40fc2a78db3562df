/*
 * Keeps one process-wide table from numbers to shared objects, with every access under its mutex.
 * Add hands out a number, Find copies the reference, and TakeIf moves it out and frees the number.
 */
#include "platform/nurvofs/Handles.h"

#include <limits>
#include <unordered_map>

namespace nurvofs {
namespace {

struct Table {
    std::mutex mutex;
    std::unordered_map<nurvofs_handle, std::shared_ptr<Object>> objects;
    nurvofs_handle next = 1;
};

Table& Objects() {
    // Never destroyed: handles left open at exit must not be torn down under a late caller.
    static Table* table = new Table;
    return *table;
}

}  // namespace

nurvofs_handle Handles::Add(std::shared_ptr<Object> object) {
    if (!object) return NURVOFS_INVALID_HANDLE;
    Table& t = Objects();
    std::lock_guard lock(t.mutex);
    // Guarantees a free number, without which the search below would never end.
    if (t.objects.size() >= size_t(std::numeric_limits<nurvofs_handle>::max() - 1))
        return NURVOFS_INVALID_HANDLE;
    while (t.objects.contains(t.next))
        t.next = t.next == std::numeric_limits<nurvofs_handle>::max() ? 1 : t.next + 1;
    const nurvofs_handle h = t.next;
    // Moving on delays reuse: after 1, 2 and 3, closing 2 still makes the next handle 4. Past the
    // maximum it restarts at 1.
    t.next = h == std::numeric_limits<nurvofs_handle>::max() ? 1 : h + 1;
    t.objects.emplace(h, std::move(object));
    return h;
}

std::shared_ptr<Object> Handles::Find(nurvofs_handle h) {
    if (h <= 0) return nullptr;
    Table& t = Objects();
    std::lock_guard lock(t.mutex);
    auto it = t.objects.find(h);
    return it == t.objects.end() ? nullptr : it->second;
}

std::shared_ptr<Object> Handles::TakeIf(nurvofs_handle h, bool (*matches)(const Object&)) {
    if (h <= 0) return nullptr;
    std::shared_ptr<Object> object;
    {
        Table& t = Objects();
        std::lock_guard lock(t.mutex);
        auto it = t.objects.find(h);
        // Test and removal share one lock, so only one of two racing closers gets the object.
        // matches must not call back into the table, as the mutex is not recursive.
        if (it == t.objects.end() || !matches(*it->second)) return nullptr;
        object = std::move(it->second);
        t.objects.erase(it);
    }
    return object;  // destroyed outside the lock
}

}  // namespace nurvofs
