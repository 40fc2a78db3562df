// Script binding of buttons.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/states/Controller.h"
#include "platform/ui/widgets/controls/GButton.h"

namespace stalwyn::ui {

namespace {
int Mode(GButton* b) { return static_cast<int>(b->mode); }
// Numbers outside 0 to 2 are ignored: assigning 3 leaves the mode as it was, so the cast cannot
// produce a value outside the enum.
void SetMode(GButton* b, int m) { if (m >= 0 && m <= 2) b->mode = static_cast<GButton::ButtonMode>(m); }
std::shared_ptr<Controller> Related(GButton* b) { return b->relatedController(); }
// The button holds the controller weakly, so this does not keep it alive. Passing nil's empty
// pointer ends the relation.
void SetRelated(GButton* b, std::shared_ptr<Controller> c) { b->setRelatedController(c); }
std::string Sound(GButton* b) { return b->sound; }
void SetSound(GButton* b, std::string s) { b->sound = std::move(s); }
float Volume(GButton* b) { return b->soundVolumeScale; }
void SetVolume(GButton* b, float v) { b->soundVolumeScale = v; }
// With this off, a click still calls the sound hook but changes neither selection nor controller.
bool ChangeState(GButton* b) { return b->changeStateOnClick; }
void SetChangeState(GButton* b, bool v) { b->changeStateOnClick = v; }
void FireClick(GButton* b) { b->FireClick(); }
std::shared_ptr<EventListener> OnChanged(GButton* b) { return b->onChanged(); }
}  // namespace

void InstallGButtonLua(lua_State* L) {
    // Assigning selected runs setSelected, which raises no onChanged and does nothing on a Common
    // button.
    lua_support::UiClass<GButton>(L, "GButton")
        .Base<GLabel>()
        .Property<&GButton::selected, &GButton::setSelected>("selected")
        .Property<&Mode, &SetMode>("mode")
        .Property<&Related, &SetRelated>("relatedController")
        .Property<&Sound, &SetSound>("sound")
        .Property<&Volume, &SetVolume>("soundVolumeScale")
        .Property<&ChangeState, &SetChangeState>("changeStateOnClick")
        .Property<&OnChanged>("onChanged")
        .Method<&FireClick>("FireClick");
}

}  // namespace stalwyn::ui
