// Script binding of the racing mini-game's library and components.
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/libs/racing/GameRacingBehaviours.h"
#include "lua/libs/racing/GameRacingStaticFunction.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn {

// Binds the library under its C++ function names, and the two item components as classes, so a
// script can read or change an item's key after set-up. The car component is not bound here: these
// functions reach the car through its node. Reset is left out as well.
void InstallGameRacingStaticFunctionLua(lua_State* L) {
    using G = GameRacingStaticFunction;
    // TriggerCollision is bound too, so a script can raise the collision callback without any
    // contact taking place.
    lua::LuaClass<G>(L, "GameRacingStaticFunction")
        .Function<&G::AddItem>("AddItem")
        .Function<&G::AddCar>("AddCar")
        .Function<&G::HaveMagnet>("HaveMagnet")
        .Function<&G::LoseMagnet>("LoseMagnet")
        .Function<&G::SetCollisionCallback>("SetCollisionCallback")
        .Function<&G::ClearCollisionCallback>("ClearCollisionCallback")
        .Function<&G::TriggerCollision>("TriggerCollision")
        .Function<&G::RemoveItemCollider>("RemoveItemCollider")
        .Function<&G::GetObjectLength>("GetObjectLength")
        .Function<&G::InpulseScreen>("InpulseScreen");
    // Scripts see `ItemKey` and `IsObstacle`, while the reflected properties are named `_itemKey`
    // and `_isObstacle`; renaming one set does not rename the other.
    lua::LuaClass<GameRacingItemBehaviour>(L, "GameRacingItemBehaviour")
        .Base<engine::Component>()
        .Property<&GameRacingItemBehaviour::ItemKey, &GameRacingItemBehaviour::setItemKey>("ItemKey")
        .Property<&GameRacingItemBehaviour::IsObstacle, &GameRacingItemBehaviour::setIsObstacle>("IsObstacle");
    lua::LuaClass<GameDropItem>(L, "GameDropItem")
        .Base<engine::Component>()
        .Property<&GameDropItem::ItemKey, &GameDropItem::setItemKey>("ItemKey");
}

}  // namespace stalwyn
