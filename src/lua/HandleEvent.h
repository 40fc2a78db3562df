#pragma once
// The handle-based event shared by several subsystems (destroy events, sequence triggers,
// content-update progress).
//
// Every event class has one handle counter and one listener table for all its events; an event
// object only remembers the handles it subscribed. Handles count from 1 and are never reused.
// Firing walks a snapshot of the object's handles, so listeners may subscribe or unsubscribe while
// it runs; a listener's exception is logged and the others still run.
//
//   class DestroyEvent : public HandleEvent<DestroyEvent, std::string, std::string> {
//   public:
//       static constexpr const char* kEventName = "DestroyEvent";
//   };
//
// A listener's failure is logged as "<kEventName> <failure>" under the tag kEventName, or under
// kLogTag when the event class defines one.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/containers/List_int_Pool.h"
#include "core/log/Log.h"
#include "platform/lua/LuaCallback.h"

namespace stalwyn {

template <class Derived, class... Payload>
class HandleEvent {
public:
    /// A native listener.
    using EventDelegate = std::function<void(const Payload&...)>;

    /// One listener: a native callback, a script callback (table first), or both.
    struct Functor {
        lua::LuaCallback luaCallBack;
        EventDelegate callBack;

        void FireEvent(const Payload&... payload) const {
            if (callBack) callBack(payload...);
            if (luaCallBack) luaCallBack.Raise(payload...);
        }
    };

    HandleEvent() = default;
    HandleEvent(const HandleEvent&) = delete;
    HandleEvent& operator=(const HandleEvent&) = delete;

    int Subscribe(lua::LuaTable luaTable, lua::LuaFunction luaCallBack) {
        return Subscribe(lua::LuaCallback(std::move(luaTable), std::move(luaCallBack)));
    }
    /// A script listener in either form: a plain function, or a table and its function.
    int Subscribe(lua::LuaCallback luaCallBack) { return Add(Functor{std::move(luaCallBack), nullptr}); }
    int Subscribe(EventDelegate callBack) { return Add(Functor{{}, std::move(callBack)}); }

    /// True when the class's table held the handle.
    bool Unsubscribe(int handle) {
        const bool held = Table().erase(handle) > 0;
        std::erase(events_, handle);
        return held;
    }

    void Clear() {
        for (int handle : events_) Table().erase(handle);
        events_.clear();
    }

    bool IsEmpty() const { return events_.empty(); }

    void FireEvent(const Payload&... payload) {
        auto snapshot = List_int_Pool::GetKeyList();
        snapshot->assign(events_.begin(), events_.end());
        for (int handle : *snapshot) {
            // Unsubscribed by an earlier listener of this firing.
            if (std::find(events_.begin(), events_.end(), handle) == events_.end()) continue;
            try {
                // An event class may note each listener it calls (kind of a trace line).
                if constexpr (requires { Derived::BeforeListener(payload...); }) Derived::BeforeListener(payload...);
                auto it = Table().find(handle);
                if (it == Table().end())
                    throw std::out_of_range("The given key '" + std::to_string(handle) +
                                            "' was not present in the dictionary.");
                // Copy: the listener may unsubscribe itself and erase the record.
                const Functor functor = it->second;
                functor.FireEvent(payload...);
            } catch (const std::exception& e) {
                Log::LogErrorFormat(LogTag(), std::string(Derived::kEventName) + " {0}", e.what());
            }
        }
        List_int_Pool::GiveBackList(snapshot);
    }

    /// The handles this event subscribed, in subscription order.
    const std::vector<int>& handles() const { return events_; }
    /// Listener records of the whole class (tests and diagnostics).
    static size_t listenerCount() { return Table().size(); }
    /// The client's shutdown: drops every listener record of the class and counts handles from 1
    /// again.
    static void ClearClass() {
        Table().clear();
        Counter() = 0;
    }

private:
    // The event's name, unless the event class names a log tag of its own (kLogTag).
    static std::string_view LogTag() {
        if constexpr (requires { Derived::kLogTag; })
            return Derived::kLogTag;
        else
            return Derived::kEventName;
    }

    int Add(Functor functor) {
        const int handle = ++Counter();
        Table().emplace(handle, std::move(functor));
        events_.push_back(handle);
        return handle;
    }

    // One counter and one table per event class, for the whole process.
    static int& Counter() {
        static int counter = 0;
        return counter;
    }
    static std::unordered_map<int, Functor>& Table() {
        static auto* table = new std::unordered_map<int, Functor>();  // outlives the Lua state
        return *table;
    }

    std::vector<int> events_;
};

}  // namespace stalwyn
