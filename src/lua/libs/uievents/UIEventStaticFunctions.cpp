/*
 * Generates the Add and Remove functions for the six event kinds from one macro, each reaching its
 * slot through the component's Get.
 */
#include "lua/libs/uievents/UIEventStaticFunctions.h"

#include "lua/libs/uievents/UIDragEventBehaviour.h"
#include "lua/libs/uievents/UIPointEventBehaviour.h"

namespace stalwyn {

using F = UIEventStaticFunctions;

// Kind is pasted into the function names, so BeginDrag yields AddBeginDragListener and
// RemoveBeginDragListener. Slot must be a public member of Component.
#define STALWYN_UI_LISTENER(Kind, Component, Slot)                                            \
    void F::Add##Kind##Listener(const NodePtr& node, PointerEvent callback) {                 \
        Component::Get(node)->Slot.Set(std::move(callback));                                  \
    }                                                                                         \
    void F::Add##Kind##Listener(const NodePtr& node, lua::LuaFunction f, lua::LuaTable t) {   \
        Component::Get(node)->Slot.Set(std::move(f), std::move(t));                           \
    }                                                                                         \
    void F::Remove##Kind##Listener(const NodePtr& node) { Component::Get(node)->Slot.Clear(); }

// The three drag kinds share one component but use separate slots, so removing one leaves the
// others set. A new kind also needs its declarations in the class.
STALWYN_UI_LISTENER(BeginDrag, UIDragEventBehaviour, BeginDrag)
STALWYN_UI_LISTENER(Drag, UIDragEventBehaviour, Drag)
STALWYN_UI_LISTENER(EndDrag, UIDragEventBehaviour, EndDrag)
STALWYN_UI_LISTENER(PointerClick, UIPointEventBehaviour, PointerClick)
STALWYN_UI_LISTENER(PointerDown, UIPointEventBehaviour, PointerDown)
STALWYN_UI_LISTENER(PointerUp, UIPointEventBehaviour, PointerUp)

#undef STALWYN_UI_LISTENER

}  // namespace stalwyn
