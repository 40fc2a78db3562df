#pragma once
// A C++ hold on a Lua value through the registry.
//
// Copies share one registry slot. When the last copy goes, the slot is not freed on the spot: the
// release is queued and the state's per-frame tick frees it, so a reference may be dropped from
// any thread, or after its state has closed, without touching Lua.
#include <lua.hpp>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace stalwyn::lua {

namespace detail {
/// Shared by a state and every reference into it; outlives the state when references do.
struct RefQueue {
    std::mutex mutex;
    /// Null once the state has closed. Atomic so callbacks can check it without the lock.
    std::atomic<lua_State*> L = nullptr;
    std::vector<int> released;

    void Release(int ref);
    /// Frees the queued slots; main thread only.
    size_t Drain();
};
}  // namespace detail

class LuaRef {
public:
    LuaRef() = default;
    /// References the value at `index` of the stack of the current state (the value stays there).
    LuaRef(lua_State* L, int index);

    /// False for an empty reference or one to nil.
    bool valid() const { return slot_ != nullptr; }
    explicit operator bool() const { return valid(); }
    /// The state the value lives in; null when empty or when the state has closed.
    lua_State* state() const {
        return slot_ ? slot_->queue->L.load(std::memory_order_acquire) : nullptr;
    }
    /// Pushes the value, or nil when empty.
    void Push(lua_State* L) const {
        if (slot_)
            lua_rawgeti(L, LUA_REGISTRYINDEX, slot_->ref);
        else
            lua_pushnil(L);
    }
    /// The Lua type of the value (LUA_TNIL when empty).
    int type() const;
    void reset() { slot_.reset(); }

    /// Same registry slot (not: equal Lua values).
    bool operator==(const LuaRef& other) const { return slot_ == other.slot_; }

private:
    struct Slot {
        Slot(std::shared_ptr<detail::RefQueue> q, int r) : queue(std::move(q)), ref(r) {}
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        ~Slot() { queue->Release(ref); }
        std::shared_ptr<detail::RefQueue> queue;
        int ref;
    };
    std::shared_ptr<Slot> slot_;
};

}  // namespace stalwyn::lua
