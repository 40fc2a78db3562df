// Script binding of the movement component, its depth limit, and the library functions that
// add and remove movement components.
#include "lua/LuaStaticFunctions.h"
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/libs/movement/DisplacementLimitBehaviour.h"
#include "lua/libs/movement/MoveComponent.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn {

namespace {

// Calling this again returns the component already there, with its settings and any running
// movement, so a node does not gather several through this function. A node that is not alive
// gives null.
std::shared_ptr<MoveComponent> AddMoveComponent(const std::shared_ptr<engine::Node>& node) {
    if (!engine::IsAlive(node)) return nullptr;
    if (auto existing = node->GetComponent<MoveComponent>()) return existing;
    return node->AddComponent<MoveComponent>();
}

// Destroying the component also ends its movement without calling the waiting stop callback, since
// OnDestroy clears it.
void RemoveMoveComponent(const std::shared_ptr<engine::Node>& node) {
    if (!engine::IsAlive(node)) return;
    if (auto move = node->GetComponent<MoveComponent>()) engine::Object::Destroy(move);
}

}  // namespace

void InstallMoveComponentLua(lua_State* L) {
    using M = MoveComponent;
    // isStop has no setter and is read-only for scripts. Assigning inNavigation runs
    // setInNavigation, which also swaps the agent and the obstacle. Fields are written directly,
    // and Start copies maxSpeed and autoRepath into the agent once, so scripts should set them
    // before Start for the agent to receive them.
    lua::LuaClass<M>(L, "MoveComponent")
        .Base<engine::Component>()
        .Field<&M::maxSpeed>("maxSpeed")
        .Field<&M::accelerationTime>("accelerationTime")
        .Field<&M::decelerationTime>("decelerationTime")
        .Field<&M::turningTime>("turningTime")
        .Field<&M::useGravity>("useGravity")
        .Field<&M::speed>("speed")
        .Field<&M::target>("target")
        .Field<&M::isRunning>("isRunning")
        .Field<&M::useObstacle>("useObstacle")
        .Field<&M::isCharacter>("isCharacter")
        .Field<&M::autoRepath>("autoRepath")
        .Field<&M::stopDistance>("stopDistance")
        .Field<&M::cornerReachTolerance>("cornerReachTolerance")
        .Field<&M::noProgressTimeToArrive>("noProgressTimeToArrive")
        .Field<&M::remainProgressEps>("remainProgressEps")
        .Property<&M::isStop>("isStop")
        .Property<&M::inNavigation, &M::setInNavigation>("inNavigation")
        .Method<&M::SetSpeed>("SetSpeed")
        .Method<&M::ObstacleEnabled>("ObstacleEnabled")
        .Method<&M::SetAgentType>("SetAgentType")
        .Method<&M::SetIllegalCheck>("SetIllegalCheck")
        .Method<&M::MoveDirection>("MoveDirection")
        .Method<&M::RefreshDirection>("RefreshDirection")
        .Method<&M::IsTooFar>("IsTooFar")
        .Method<&M::MoveToTarget>("MoveToTarget")
        .Method<&M::Teleport>("Teleport")
        .Method<&M::SetRandomReachablePosition>("SetRandomReachablePosition")
        .Method<&M::NavigateToTarget>("NavigateToTarget")
        .Method<&M::BreakNavigate>("BreakNavigate")
        .Method<&M::Stop>("Stop")
        .Method<&M::RefreshTrigger>("RefreshTrigger");

    using D = DisplacementLimitBehaviour;
    // Add and Remove are static and take a node, so they are bound as functions; SetZRange works
    // on an existing limit and is bound as a method.
    lua::LuaClass<D>(L, "DisplacementLimitBehaviour")
        .Base<engine::Component>()
        .Field<&D::zMin>("zMin")
        .Field<&D::zMax>("zMax")
        .Method<&D::SetZRange>("SetZRange")
        .Function<&D::Add>("Add")
        .Function<&D::Remove>("Remove");

    // The two helpers above are bound under LuaStaticFunctions rather than MoveComponent, so
    // scripts must look for them there.
    lua::LuaClass<LuaStaticFunctions>(L, "LuaStaticFunctions")
        .Function<&AddMoveComponent>("AddMoveComponent")
        .Function<&RemoveMoveComponent>("RemoveMoveComponent");
}

}  // namespace stalwyn
