#include "patching/update/UpdateEvent.h"

#include <exception>

#include "core/Log.h"

namespace stalwyn {

namespace {
std::atomic<int> g_nextHandle{0};
}

int UpdateEvent::Subscribe(std::function<void()> callback) {
    const int handle = ++g_nextHandle;
    std::shared_ptr<const List> current = listeners_.load();
    for (;;) {
        auto next = std::make_shared<List>(*current);
        next->emplace_back(handle, callback);
        if (listeners_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next))))
            return handle;
    }
}

void UpdateEvent::Unsubscribe(int handle) {
    std::shared_ptr<const List> current = listeners_.load();
    for (;;) {
        auto next = std::make_shared<List>(*current);
        std::erase_if(*next, [handle](const auto& entry) { return entry.first == handle; });
        if (listeners_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next))))
            return;
    }
}

void UpdateEvent::Clear() { listeners_.store(std::make_shared<const List>()); }

bool UpdateEvent::IsEmpty() const { return listeners_.load()->empty(); }

void UpdateEvent::Raise() const {
    const std::shared_ptr<const List> snapshot = listeners_.load();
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
