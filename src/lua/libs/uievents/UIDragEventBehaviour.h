#pragma once
// The drag listener of a UI node: one callback each for drag begin, drag and drag end, raised by
// the engine's event system with its pointer event data. Destroying the component empties them.
#include <memory>

#include "lua/libs/uievents/PointerEventSlot.h"
#include "platform/engine/Component.h"

namespace stalwyn::engine {
class Node;
}

namespace stalwyn {

class UIDragEventBehaviour : public engine::Component,
                             public eventsystem::IBeginDragHandler,
                             public eventsystem::IDragHandler,
                             public eventsystem::IEndDragHandler {
public:
    UIDragEventBehaviour() : engine::Component("UIDragEventBehaviour") {}

    /// The node's listener, added when missing. A null or destroyed node throws
    /// std::invalid_argument.
    static std::shared_ptr<UIDragEventBehaviour> Get(const std::shared_ptr<engine::Node>& node);

    void SetBeginDrag(PointerEvent callback) { BeginDrag.Set(std::move(callback)); }
    void SetBeginDrag(lua::LuaFunction function, lua::LuaTable table) {
        BeginDrag.Set(std::move(function), std::move(table));
    }
    void SetDrag(PointerEvent callback) { Drag.Set(std::move(callback)); }
    void SetDrag(lua::LuaFunction function, lua::LuaTable table) {
        Drag.Set(std::move(function), std::move(table));
    }
    void SetEndDrag(PointerEvent callback) { EndDrag.Set(std::move(callback)); }
    void SetEndDrag(lua::LuaFunction function, lua::LuaTable table) {
        EndDrag.Set(std::move(function), std::move(table));
    }
    void RemoveAllEvents();

    PointerEventSlot BeginDrag;
    PointerEventSlot Drag;
    PointerEventSlot EndDrag;

    void OnBeginDrag(const eventsystem::PointerEventDataPtr& eventData) override {
        BeginDrag.Raise(eventData);
    }
    void OnDrag(const eventsystem::PointerEventDataPtr& eventData) override { Drag.Raise(eventData); }
    void OnEndDrag(const eventsystem::PointerEventDataPtr& eventData) override {
        EndDrag.Raise(eventData);
    }

protected:
    void OnDestroy() override { RemoveAllEvents(); }
};

}  // namespace stalwyn
