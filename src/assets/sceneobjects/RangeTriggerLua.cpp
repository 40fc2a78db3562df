// Script binding of RangeTrigger.
#include "assets/sceneobjects/Bindings.h"
#include "assets/sceneobjects/RangeTrigger.h"
#include "assets/sceneobjects/SceneObjectClick.h"
#include "assets/sceneobjects/SceneObjectLuaSupport.h"
#include "assets/sceneobjects/SceneObjectTriggerBase.h"
#include "platform/engine/Node.h"
#include "platform/physics/Collider.h"

namespace stalwyn {
namespace {

using scene_object_lua::Live;
using scene_object_lua::ToSlot;

// AddRangeTrigger is overloaded, so its bare address does not say which overload is meant; this
// wrapper and AddWithRadius give each one a distinct function to bind.
std::shared_ptr<RangeTrigger> Add(const std::shared_ptr<engine::Node>& node) {
    return RangeTrigger::AddRangeTrigger(node);
}

// The std::invalid_argument raised for a node without a capsule collider is not caught here and
// passes on to the binding layer.
std::shared_ptr<RangeTrigger> AddWithRadius(const std::shared_ptr<engine::Node>& node,
                                            int32_t radius) {
    return RangeTrigger::AddRangeTrigger(node, radius);
}

// Each setter becomes its own instantiation, chosen by the member pointer. The click setters need
// a separate template because their slots have a different std::function type.
template <void (RangeTrigger::*Set)(RangeTrigger::LuaEvent)>
void SetEvent(RangeTrigger* self, lua::LuaCallback callback) {
    (Live(self, "RangeTrigger").*Set)(ToSlot<RangeTrigger::LuaEvent>(std::move(callback)));
}

template <void (RangeTrigger::*Set)(RangeTrigger::ObjectClickLuaEvent)>
void SetClickEvent(RangeTrigger* self, lua::LuaCallback callback) {
    (Live(self, "RangeTrigger").*
     Set)(ToSlot<RangeTrigger::ObjectClickLuaEvent>(std::move(callback)));
}

}  // namespace

// Both wrappers are registered under the one script name AddRangeTrigger, without and with a
// radius. The callback slots are exposed here through their setters only.
void InstallRangeTriggerLua(lua_State* L) {
    lua::LuaClass<RangeTrigger> cls(L, "RangeTrigger");
    cls.Base<engine::Component>()
        .Function<&Add, &AddWithRadius>("AddRangeTrigger")
        .Function<&RangeTrigger::RemoveRangeTrigger>("RemoveRangeTrigger")
        .Method<&RangeTrigger::clearLuaEvent2>("clearLuaEvent2")
        .Method<&RangeTrigger::RefreshOverlaps>("RefreshOverlaps")
        .Method<&RangeTrigger::ForceExit>("ForceExit");
    // The wrappers take a LuaCallback where the C++ setters take a std::function, so these go
    // through AddMember and not Method.
    scene_object_lua::AddMember<&SetEvent<&RangeTrigger::SetOnEnter>>(L, cls, "SetOnEnter");
    scene_object_lua::AddMember<&SetEvent<&RangeTrigger::SetOnExit>>(L, cls, "SetOnExit");
    scene_object_lua::AddMember<&SetEvent<&RangeTrigger::SetOnStay>>(L, cls, "SetOnStay");
    scene_object_lua::AddMember<&SetClickEvent<&RangeTrigger::SetOnEnter2>>(L, cls, "SetOnEnter2");
    scene_object_lua::AddMember<&SetClickEvent<&RangeTrigger::SetOnExit2>>(L, cls, "SetOnExit2");
}

}  // namespace stalwyn
