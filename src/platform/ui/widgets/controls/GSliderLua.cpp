// Script binding of sliders.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/controls/GSlider.h"

namespace stalwyn::ui {

namespace {
// Hands scripts the listener itself, so they add and remove handlers on it rather than assign one.
std::shared_ptr<EventListener> OnChanged(GSlider* s) { return s->onChanged(); }
bool Whole(GSlider* s) { return s->wholeNumbers; }
// Stores the flag only; the slider's current value is not rounded here.
void SetWhole(GSlider* s, bool v) { s->wholeNumbers = v; }
}  // namespace

void InstallGSliderLua(lua_State* L) {
    lua_support::UiClass<GSlider>(L, "GSlider")
        .Base<GProgressBar>()
        .Property<&Whole, &SetWhole>("wholeNumbers")
        .Property<&OnChanged>("onChanged");
}

}  // namespace stalwyn::ui
