#pragma once
// The pointer listener of a UI node: one callback each for click, pointer down and pointer up,
// raised by the engine's event system with its pointer event data. Destroying the component
// empties them.
#include <memory>

#include "lua/libs/uievents/PointerEventSlot.h"
#include "platform/engine/Component.h"

namespace stalwyn::engine {
class Node;
}

namespace stalwyn {

class UIPointEventBehaviour : public engine::Component,
                              public eventsystem::IPointerClickHandler,
                              public eventsystem::IPointerDownHandler,
                              public eventsystem::IPointerUpHandler {
public:
    UIPointEventBehaviour() : engine::Component("UIPointEventBehaviour") {}

    /// The node's listener, added when missing. A null or destroyed node throws
    /// std::invalid_argument.
    static std::shared_ptr<UIPointEventBehaviour> Get(const std::shared_ptr<engine::Node>& node);

    void SetPointerClick(PointerEvent callback) { PointerClick.Set(std::move(callback)); }
    void SetPointerClick(lua::LuaFunction function, lua::LuaTable table) {
        PointerClick.Set(std::move(function), std::move(table));
    }
    void SetPointerDown(PointerEvent callback) { PointerDown.Set(std::move(callback)); }
    void SetPointerDown(lua::LuaFunction function, lua::LuaTable table) {
        PointerDown.Set(std::move(function), std::move(table));
    }
    void SetPointerUp(PointerEvent callback) { PointerUp.Set(std::move(callback)); }
    void SetPointerUp(lua::LuaFunction function, lua::LuaTable table) {
        PointerUp.Set(std::move(function), std::move(table));
    }
    void RemoveAllEvents();

    PointerEventSlot PointerClick;
    PointerEventSlot PointerDown;
    PointerEventSlot PointerUp;

    void OnPointerClick(const eventsystem::PointerEventDataPtr& eventData) override {
        PointerClick.Raise(eventData);
    }
    void OnPointerDown(const eventsystem::PointerEventDataPtr& eventData) override {
        PointerDown.Raise(eventData);
    }
    void OnPointerUp(const eventsystem::PointerEventDataPtr& eventData) override {
        PointerUp.Raise(eventData);
    }

protected:
    void OnDestroy() override { RemoveAllEvents(); }
};

}  // namespace stalwyn
