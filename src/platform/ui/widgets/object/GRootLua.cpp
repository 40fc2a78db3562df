// Script binding of the UI root.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/object/GRoot.h"

namespace stalwyn::ui {

namespace {
std::shared_ptr<GRoot> Inst() { return GRoot::inst(); }
// The match mode arrives as the enum's integer value; a missing one counts as 0.
void SetScale(GRoot* r, int x, int y, std::optional<int> match) {
    r->SetContentScaleFactor(x, y, static_cast<UIContentScaler::ScreenMatchMode>(match.value_or(0)));
}
}  // namespace

// Each read of GRoot.inst calls GRoot::inst(), so it can create the root, and scripts should not
// keep the result across a change of stage.
void InstallGRootLua(lua_State* L) {
    lua_support::UiClass<GRoot>(L, "GRoot")
        .Base<GComponent>()
        .StaticProperty<&Inst>("inst")
        .Property<&GRoot::contentScaleFactor>("contentScaleFactor")
        .Method<&SetScale>("SetContentScaleFactor");
}

}  // namespace stalwyn::ui
