#pragma once
// The racing mini-game's library: sets up the car and the track items, scales the car's pick-up
// area for a magnet, reports collisions to one script callback and shakes the screen.
#include <memory>

#include "platform/lua/LuaCallback.h"

namespace stalwyn {

namespace engine {
class Node;
}

class GameRacingStaticFunction {
public:
    static constexpr const char* kTag = "GameRacingStaticFunction";

    static void AddItem(const std::shared_ptr<engine::Node>& item, int itemKey, bool isObstacle,
                        const std::shared_ptr<engine::Node>& parent, float x, float y, float z,
                        float rx, float ry, float rz);
    static void AddCar(const std::shared_ptr<engine::Node>& car, const std::shared_ptr<engine::Node>& parent,
                       float x, float y, float z);
    static void HaveMagnet(const std::shared_ptr<engine::Node>& car, float xScale, float zScale);
    static void LoseMagnet(const std::shared_ptr<engine::Node>& car);
    static void SetCollisionCallback(lua::LuaCallback callback);
    static void ClearCollisionCallback();
    static void TriggerCollision(int itemKey);
    static void RemoveItemCollider(const std::shared_ptr<engine::Node>& item);
    static float GetObjectLength(const std::shared_ptr<engine::Node>& node);
    static void InpulseScreen();

    /// Drops the stored table and function (before the Lua environment closes).
    static void Reset();
};

}  // namespace stalwyn
