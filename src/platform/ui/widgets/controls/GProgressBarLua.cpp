// Script binding of progress bars.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/controls/GProgressBar.h"

namespace stalwyn::ui {

namespace {
void Tween(GProgressBar* b, double v, float d) { b->TweenValue(v, d); }
}

void InstallGProgressBarLua(lua_State* L) {
    // Assigning value cancels a running tween, while min and max only redraw. TweenValue with a
    // duration of 0 sets the value at once.
    lua_support::UiClass<GProgressBar>(L, "GProgressBar")
        .Base<GComponent>()
        .Property<&GProgressBar::min, &GProgressBar::setMin>("min")
        .Property<&GProgressBar::max, &GProgressBar::setMax>("max")
        .Property<&GProgressBar::value, &GProgressBar::setValue>("value")
        .Method<&Tween>("TweenValue");
}

}  // namespace stalwyn::ui
