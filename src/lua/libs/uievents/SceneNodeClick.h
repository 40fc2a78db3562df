#pragma once
// A click on a 3-D node with a collider, for the scripts: the pointer goes down over the node and
// is released over it with less than 5 pixels of horizontal travel (vertical travel does not
// count) and no UI element under it; then the click callback and the guide callback are raised,
// in that order, each with its own table.
#include <memory>

#include "platform/math/MathTypes.h"
#include "platform/eventsystem/ColliderMouseBehaviour.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaTable.h"

namespace stalwyn::engine {
class Node;
}

namespace stalwyn {

class SceneNodeClick : public eventsystem::ColliderMouseBehaviour {
public:
    /// Horizontal travel, in pixels, from which a press and release is no click.
    static constexpr float kMaxHorizontalTravel = 5.0f;
    /// UI elements with this tag never block a click.
    static constexpr const char* kIgnoreClickTag = "ignoreclick";

    SceneNodeClick() : ColliderMouseBehaviour("SceneNodeClick") {}

    lua::LuaFunction mCall;
    lua::LuaTable mLua;
    lua::LuaFunction mGuideCall;
    lua::LuaTable mGuideLua;
    Vector3 touchFirst{0.0f};
    Vector3 touchSecond{0.0f};

    void SetLuaCallBack(lua::LuaFunction call, lua::LuaTable table);
    void SetGuideLuaCallBack(lua::LuaFunction call, lua::LuaTable table);

    /// Whether a UI element not tagged "ignoreclick" lies under the pointer, over every UI
    /// raycaster of the current event system; false without an event system.
    static bool IsPointerOverSceneNode();
    /// Whether the raycaster on `canvas` hits anything under the pointer; false when the node is
    /// null or has no UI raycaster.
    static bool IsPointerOverSceneNode(const std::shared_ptr<engine::Node>& canvas);

    /// Steps 3 to 5 of a click, for a press at touchFirst and a release at touchSecond.
    void CompleteClick();

protected:
    /// Brings up the event system that tells whether UI lies over the node.
    void Awake() override;
    void OnMouseDown() override;
    void OnMouseUpAsButton() override;
    void OnDestroy() override;
};

/// Registers SceneNodeClick for content (its callbacks come from the scripts, its touch points
/// from the pointer).
void RegisterSceneNodeClickType();

}  // namespace stalwyn
