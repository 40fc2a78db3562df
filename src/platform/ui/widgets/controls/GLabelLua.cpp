// Script binding of labels.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/controls/GLabel.h"

namespace stalwyn::ui {

namespace {
// Serves both the "title" and "text" properties. The call is virtual, so a subclass that overrides
// title() is respected.
std::string Title(GLabel* l) { return l->title(); }
void SetTitle(GLabel* l, std::string t) { l->setTitle(t); }
std::string Icon(GLabel* l) { return l->icon(); }
void SetIcon(GLabel* l, std::string u) { l->setIcon(u); }
uint32_t TitleColor(GLabel* l) { return l->titleColor(); }
// Has no effect on a label without a title text; the getter then reports the fallback 0x000000FF.
void SetTitleColor(GLabel* l, uint32_t c) { l->setTitleColor(c); }
}  // namespace

void InstallGLabelLua(lua_State* L) {
    lua_support::UiClass<GLabel>(L, "GLabel")
        .Base<GComponent>()
        .Property<&Title, &SetTitle>("title")
        .Property<&Title, &SetTitle>("text")
        .Property<&Icon, &SetIcon>("icon")
        .Property<&TitleColor, &SetTitleColor>("titleColor");
}

}  // namespace stalwyn::ui
