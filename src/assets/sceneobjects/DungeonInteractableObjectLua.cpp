// Script binding of DungeonInteractableObject; IsOn, playerPoint and collideAgainst come through
// the type registry.
#include "assets/sceneobjects/Bindings.h"
#include "assets/sceneobjects/DungeonInteractableObject.h"
#include "assets/sceneobjects/SceneObjectLuaSupport.h"
#include "platform/engine/Node.h"

namespace stalwyn {
namespace {

// One template serves the three setters: Set is a compile-time argument, so each setter gets a
// function of its own that AddMember can take. ToSlot converts the Lua callback to the
// std::function type the slot stores.
template <void (DungeonInteractableObject::*Set)(DungeonInteractableObject::Callback)>
void SetCallback(DungeonInteractableObject* self, lua::LuaCallback callback) {
    (scene_object_lua::Live(self, "DungeonInteractableObject").*
     Set)(scene_object_lua::ToSlot<DungeonInteractableObject::Callback>(std::move(callback)));
}

}  // namespace

// IsLayerInMask takes and returns plain values and is bound directly. The setters take a
// std::function, so they are registered through the SetCallback wrappers instead.
void InstallDungeonInteractableObjectLua(lua_State* L) {
    lua::LuaClass<DungeonInteractableObject> cls(L, "DungeonInteractableObject");
    cls.Base<engine::Component>().Method<&DungeonInteractableObject::IsLayerInMask>(
        "IsLayerInMask");
    scene_object_lua::AddMember<&SetCallback<&DungeonInteractableObject::SetOnTriggerEnter>>(
        L, cls, "SetOnTriggerEnter");
    scene_object_lua::AddMember<&SetCallback<&DungeonInteractableObject::SetOnTriggerExit>>(
        L, cls, "SetOnTriggerExit");
    scene_object_lua::AddMember<&SetCallback<&DungeonInteractableObject::SetOnTriggerStay>>(
        L, cls, "SetOnTriggerStay");
}

}  // namespace stalwyn
