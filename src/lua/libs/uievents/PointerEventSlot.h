#pragma once
// One callback slot of a UI listener component: empty, a plain callback taking the pointer event
// data, or a script function called with its table first. Raising copies the callback before the
// call, so a callback that replaces or empties its own slot (or destroys the node) runs to its end
// and the next event sees the new state.
#include <functional>
#include <utility>

#include "platform/eventsystem/EventHandlers.h"
#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn {

using PointerEvent = std::function<void(const eventsystem::PointerEventDataPtr&)>;

class PointerEventSlot {
public:
    void Set(PointerEvent callback) { callback_ = std::move(callback); }
    /// The script form: `function(table, eventData)`.
    void Set(lua::LuaFunction function, lua::LuaTable table) {
        if (!function) {
            callback_ = nullptr;
            return;
        }
        callback_ = [cb = lua::LuaCallback(std::move(table), std::move(function))](
                        const eventsystem::PointerEventDataPtr& data) { cb.Raise(data); };
    }
    void Clear() { callback_ = nullptr; }
    bool isSet() const { return static_cast<bool>(callback_); }

    void Raise(const eventsystem::PointerEventDataPtr& data) const {
        if (!callback_) return;
        const PointerEvent held = callback_;
        held(data);
    }

private:
    PointerEvent callback_;
};

}  // namespace stalwyn
