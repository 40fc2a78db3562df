// Script binding of the stage: its instance, size, touches and safe area.
#include <vector>

#include "platform/engine/Node.h"
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/display/Stage.h"

namespace stalwyn::ui {

namespace {
// Reading `inst` from a script creates the stage when none is live. The shared pointer gives the
// script a share in its ownership.
std::shared_ptr<Stage> Inst() { return std::static_pointer_cast<Stage>(Stage::inst().shared_from_this()); }
// The buffer has one place per touch slot, so nothing is cut off, and only the ids written are
// returned: touches 0 and 3 give {0, 3}.
std::vector<int> AllTouches(Stage* s) {
    int ids[Stage::kMaxTouches] = {-1, -1, -1, -1, -1};
    const int n = s->GetAllTouch(ids);
    return std::vector<int>(ids, ids + n);
}
Vector2 TouchPosition(Stage* s, int id) { return s->GetTouchPosition(id); }
// Turns the stage's raw pointer into an owning one, so the object stays valid while the script
// holds it; no target gives null.
std::shared_ptr<DisplayObject> TouchTarget(Stage* s) {
    DisplayObject* t = s->touchTarget();
    return t ? std::static_pointer_cast<DisplayObject>(t->shared_from_this()) : nullptr;
}
Vector2 SafeArea(Stage* s) { return s->GetCustomSafeAreaInfo(); }
void CancelClick(Stage* s, int id) { s->CancelClick(id); }
std::shared_ptr<engine::Node> CameraNode(Stage* s) { return s->stageCameraNode(); }
}  // namespace

// The script property `stageCamera` yields the camera's node, not the camera component as the C++
// method of that name does.
void InstallStageLua(lua_State* L) {
    lua_support::UiClass<Stage>(L, "Stage")
        .Base<Container>()
        .StaticProperty<&Inst>("inst")
        .Property<&Stage::stageWidth>("stageWidth")
        .Property<&Stage::stageHeight>("stageHeight")
        .Property<&Stage::touchCount>("touchCount")
        .Property<&Stage::touchPosition>("touchPosition")
        .Property<&TouchTarget>("touchTarget")
        .Property<&CameraNode>("stageCamera")
        .Method<&AllTouches>("GetAllTouch")
        .Method<&TouchPosition>("GetTouchPosition")
        .Method<&SafeArea>("GetCustomSafeAreaInfo")
        .Method<&CancelClick>("CancelClick");
}

}  // namespace stalwyn::ui
