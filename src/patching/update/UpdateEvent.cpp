/*
 * Keeps listeners in an immutable list behind a shared pointer. Changes copy the list and swap the
 * pointer under the mutex, while Raise walks the snapshot it took, so a callback may subscribe or
 * unsubscribe without deadlock.
 */
#include "patching/update/UpdateEvent.h"

#include <exception>

#include "core/log/Log.h"

namespace stalwyn {

namespace {
std::atomic<int> g_nextHandle{0};
}

int UpdateEvent::Subscribe(std::function<void()> callback) {
    // Pre-increment makes 1 the first handle handed out.
    const int handle = ++g_nextHandle;
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<List>(*listeners_);
    next->emplace_back(handle, std::move(callback));
    listeners_ = std::move(next);
    return handle;
}

void UpdateEvent::Unsubscribe(int handle) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<List>(*listeners_);
    // An unknown or already removed handle matches nothing and leaves the list's contents
    // unchanged.
    std::erase_if(*next, [handle](const auto& entry) { return entry.first == handle; });
    listeners_ = std::move(next);
}

void UpdateEvent::Clear() {
    std::lock_guard lock(mutex_);
    listeners_ = std::make_shared<const List>();
}

std::shared_ptr<const UpdateEvent::List> UpdateEvent::Snapshot() const {
    std::lock_guard lock(mutex_);
    return listeners_;
}

bool UpdateEvent::IsEmpty() const { return Snapshot()->empty(); }

void UpdateEvent::Raise() const {
    // The snapshot keeps its callbacks alive, so a listener removed during this raise is still
    // called by it.
    const std::shared_ptr<const List> snapshot = Snapshot();
    for (const auto& [handle, callback] : *snapshot) {
        try {
            callback();
        } catch (const std::exception& e) {
            Log::LogErrorFormat("UpdateManager", "{0} listener failed: {1}", name_, e.what());
        } catch (...) {
            Log::LogErrorFormat("UpdateManager", "{0} listener failed", name_);
        }
    }
}

}  // namespace stalwyn
