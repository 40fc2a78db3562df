// Script binding of the engine's pointer event data, as the UI listeners hand it over.
#include "lua/libs/uievents/UIEventsLua.h"
#include "platform/engine/Node.h"
#include "platform/eventsystem/PointerEventData.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn::lua {
namespace {

using eventsystem::PointerEventData;
using NodePtr = std::shared_ptr<engine::Node>;

// The event data holds its nodes weakly. Locking gives the script a node it can keep for as long
// as it holds the result, or null when the node was never set or is already gone; the other node
// getters work the same way.
NodePtr PointerEnter(PointerEventData* d) { return d->pointerEnter.lock(); }
NodePtr PointerPress(PointerEventData* d) { return d->pointerPress.lock(); }
NodePtr RawPointerPress(PointerEventData* d) { return d->rawPointerPress.lock(); }
NodePtr PointerDrag(PointerEventData* d) { return d->pointerDrag.lock(); }
// The script gets just the node that was hit, not the whole raycast result, although the property
// is registered as pointerCurrentRaycast. PressRaycastNode does the same for the press.
NodePtr CurrentRaycastNode(PointerEventData* d) { return d->pointerCurrentRaycast.node.lock(); }
NodePtr PressRaycastNode(PointerEventData* d) { return d->pointerPressRaycast.node.lock(); }
// The button enum is converted to its number, so scripts compare it with integers.
int Button(PointerEventData* d) { return static_cast<int>(d->button); }
bool IsPointerMoving(PointerEventData* d) { return d->IsPointerMoving(); }

// Plain members are bound directly with Field, while values that need a lock or a cast go through
// the getters above as Property entries. Those are given a getter alone.
void Install(lua_State* L) {
    LuaSharedClass<PointerEventData>(L, "PointerEventData")
        .Field<&PointerEventData::pointerId>("pointerId", true)
        .Field<&PointerEventData::position>("position", true)
        .Field<&PointerEventData::delta>("delta", true)
        .Field<&PointerEventData::pressPosition>("pressPosition", true)
        .Field<&PointerEventData::clickCount>("clickCount", true)
        .Field<&PointerEventData::clickTime>("clickTime", true)
        .Field<&PointerEventData::eligibleForClick>("eligibleForClick")
        .Field<&PointerEventData::dragging>("dragging", true)
        .Field<&PointerEventData::useDragThreshold>("useDragThreshold")
        .Property<&Button>("button")
        .Property<&PointerEnter>("pointerEnter")
        .Property<&PointerPress>("pointerPress")
        .Property<&RawPointerPress>("rawPointerPress")
        .Property<&PointerDrag>("pointerDrag")
        .Property<&CurrentRaycastNode>("pointerCurrentRaycast")
        .Property<&PressRaycastNode>("pointerPressRaycast")
        .Method<&IsPointerMoving>("IsPointerMoving");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

void InstallPointerEventDataLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
