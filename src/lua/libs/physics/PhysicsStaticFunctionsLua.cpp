// Script binding of the physics library: the hit array, the comparer, the casts and the
// script-driven stepping switch.
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/libs/physics/PhsicScript.h"
#include "lua/libs/physics/PhysicsStaticFunctions.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn {

namespace {

// These wrappers take the shared pointer as their first parameter so that they can be bound as
// methods; the out_of_range thrown by the array's Get passes through unchanged.
int Length(const std::shared_ptr<RaycastHitArray>& hits) { return hits->Length(); }
engine::RaycastHit Get(const std::shared_ptr<RaycastHitArray>& hits, int index) { return hits->Get(index); }
// Calls through the virtual Compare, so a derived comparer's own ordering is the one a script
// sees.
int Compare(const std::shared_ptr<RaycastHitComparer>& comparer, engine::RaycastHit a, engine::RaycastHit b) {
    return comparer->Compare(a, b);
}

}  // namespace

void InstallPhysicsStaticFunctionsLua(lua_State* L) {
    // No constructor is bound here, so this binding leaves CreateRaycastHits, with its size limit,
    // as the way to make an array. The comparer below does have one, so a script can build one and
    // assign it.
    lua::LuaSharedClass<RaycastHitArray>(L, "RaycastHitArray")
        .Method<&Length>("GetLength")
        .Method<&Get>("Get");
    lua::LuaSharedClass<RaycastHitComparer>(L, "RaycastHitComparer")
        .Constructor<>()
        .Method<&Compare>("Compare");
    using P = PhysicsStaticFunctions;
    // Reading raycastHitComparer runs the getter, which creates the default comparer if none is
    // set.
    lua::LuaClass<P>(L, "PhysicsStaticFunctions")
        .Function<&P::CreateRaycastHits>("CreateRaycastHits")
        .Function<&P::RaycastNonAlloc>("RaycastNonAlloc")
        .Function<&P::RaycastNonAllocSort>("RaycastNonAllocSort")
        .Function<&P::GetRay>("GetRay")
        .Property<&P::GetRaycastHitComparer, &P::SetRaycastHitComparer>("raycastHitComparer");
    lua::LuaClass<PhsicScript>(L, "PhsicScript")
        .Base<engine::Component>()
        .Property<&PhsicScript::GetTrigglePhsic, &PhsicScript::SetTrigglePhsic>("TrigglePhsic")
        .Function<&PhsicScript::SimulateOnce>("SimulateOnce");
}

}  // namespace stalwyn
