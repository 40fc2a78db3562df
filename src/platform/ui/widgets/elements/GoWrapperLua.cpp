// Script binding of the scene-node wrapper.
#include "platform/engine/Node.h"
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/elements/GoWrapper.h"

namespace stalwyn::ui {

namespace {
// A nil target gives an empty wrapper that can be filled later through SetWrapTarget.
std::shared_ptr<GoWrapper> New(std::shared_ptr<engine::Node> target) {
    auto w = std::make_shared<GoWrapper>();
    if (target) w->SetWrapTarget(target, false);
    return w;
}
// A nil target unwraps the current node, and an omitted clone flag leaves materials shared.
void SetTarget(GoWrapper* w, std::shared_ptr<engine::Node> t, std::optional<bool> clone) {
    w->SetWrapTarget(t, clone.value_or(false));
}
// The wrapper refers to its node weakly, so this is null once nothing else owns the node.
std::shared_ptr<engine::Node> Target(GoWrapper* w) { return w->wrapTarget(); }
}  // namespace

void InstallGoWrapperLua(lua_State* L) {
    lua_support::UiClass<GoWrapper>(L, "GoWrapper")
        .Base<DisplayObject>()
        .Function<&New>("New")
        .Property<&Target>("wrapTarget")
        .Method<&SetTarget>("SetWrapTarget");
}

}  // namespace stalwyn::ui
