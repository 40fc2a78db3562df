/*
 * Turns a press and release on a collider into script callbacks. OnMouseDown records the first
 * point, and OnMouseUpAsButton records the second and runs CompleteClick, which checks the travel
 * and the UI under the pointer before it calls the scripts. The UI test asks the current event
 * system, which Awake makes sure exists.
 */
#include "lua/libs/uievents/SceneNodeClick.h"

#include <cmath>

#include "platform/engine/Node.h"
#include "platform/eventsystem/EventSystem.h"
#include "platform/eventsystem/GraphicRaycaster.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn {
namespace {

eventsystem::PointerEventData PointerAtCurrentPosition() {
    eventsystem::PointerEventData data;
    data.position = eventsystem::EventSystem::CurrentPointerPosition();
    data.pressPosition = data.position;
    return data;
}

Vector3 PointerPosition3() {
    const Vector2 p = eventsystem::EventSystem::CurrentPointerPosition();
    return {p.x, p.y, 0.0f};
}

}  // namespace

// Function and table are replaced together; an empty function turns this callback off and leaves
// the guide callback as it is.
void SceneNodeClick::SetLuaCallBack(lua::LuaFunction call, lua::LuaTable table) {
    mCall = std::move(call);
    mLua = std::move(table);
}

void SceneNodeClick::SetGuideLuaCallBack(lua::LuaFunction call, lua::LuaTable table) {
    mGuideCall = std::move(call);
    mGuideLua = std::move(table);
}

bool SceneNodeClick::IsPointerOverSceneNode() {
    auto system = eventsystem::EventSystem::current();
    if (!system) return false;
    const eventsystem::PointerEventData data = PointerAtCurrentPosition();
    std::vector<eventsystem::RaycastResult> results;
    system->RaycastAll(data, results);
    for (const auto& r : results) {
        // Only UI raycasters count: the scene's own colliders are what is being clicked.
        auto module = r.module.lock();
        // An expired module locks to null, and the cast of null is null, so such a hit is skipped
        // as well.
        if (!std::dynamic_pointer_cast<eventsystem::GraphicRaycaster>(module)) continue;
        auto node = r.node.lock();
        if (node && node->IsAlive() && !node->CompareTag(kIgnoreClickTag)) return true;
    }
    return false;
}

// Unlike the test over all raycasters, this one counts each hit, including nodes tagged to be
// ignored.
bool SceneNodeClick::IsPointerOverSceneNode(const std::shared_ptr<engine::Node>& canvas) {
    if (!canvas || !canvas->IsAlive()) return false;
    auto raycaster = canvas->GetComponent<eventsystem::GraphicRaycaster>();
    if (!raycaster) return false;
    const eventsystem::PointerEventData data = PointerAtCurrentPosition();
    std::vector<eventsystem::RaycastResult> results;
    raycaster->Raycast(data, results);
    return !results.empty();
}

void SceneNodeClick::Awake() {
    eventsystem::EventSystem::EnsureCurrent();
}

void SceneNodeClick::OnMouseDown() {
    touchFirst = PointerPosition3();
}

void SceneNodeClick::OnMouseUpAsButton() {
    touchSecond = PointerPosition3();
    CompleteClick();
}

void SceneNodeClick::CompleteClick() {
    // The limit itself is already too far: a press at x 100 released at 104 is a click, at 105 it
    // is not.
    if (std::fabs(touchFirst.x - touchSecond.x) >= kMaxHorizontalTravel) return;
    if (IsPointerOverSceneNode()) return;
    // Held copies: a callback may replace the callbacks or destroy this node.
    const lua::LuaFunction call = mCall;
    const lua::LuaTable table = mLua;
    const lua::LuaFunction guide = mGuideCall;
    const lua::LuaTable guideTable = mGuideLua;
    // Each callback is tested on its own, so the guide callback runs even when no click callback
    // is set.
    if (call) call.Call(table);
    if (guide) guide.Call(guideTable);
}

// Dropping the functions and tables keeps a destroyed component that is still referenced from
// holding on to script objects.
void SceneNodeClick::OnDestroy() {
    mCall = {};
    mLua = {};
    mGuideCall = {};
    mGuideLua = {};
}

void RegisterSceneNodeClickType() {
    reflect::Class<SceneNodeClick>("SceneNodeClick").Base<engine::Component>();
}

}  // namespace stalwyn
