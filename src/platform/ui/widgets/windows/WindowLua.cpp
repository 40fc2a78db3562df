// Script binding of windows.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/windows/Window.h"

namespace stalwyn::ui {

namespace {
// A null content is allowed here: Create then skips the pane and returns an empty window.
std::shared_ptr<Window> New(std::shared_ptr<GComponent> content) { return Window::Create(content); }
std::shared_ptr<GComponent> Content(Window* w) { return w->contentPane(); }
void SetContent(Window* w, std::shared_ptr<GComponent> c) { w->setContentPane(c); }
// Reads the plain field, while writes go through setModal so that the modal layer follows at once
// when the window is showing.
bool Modal(Window* w) { return w->modal; }
void SetModal(Window* w, bool m) { w->setModal(m); }
void Show(Window* w) { w->Show(); }
void Hide(Window* w) { w->Hide(); }
// Takes no target from the script, so CenterOn falls back to the root's size.
void Center(Window* w) { w->CenterOn(); }
void Front(Window* w) { w->BringToFront(); }
std::shared_ptr<EventListener> OnShown(Window* w) { return w->onShown(); }
std::shared_ptr<EventListener> OnHidden(Window* w) { return w->onHidden(); }
}  // namespace

void InstallWindowLua(lua_State* L) {
    lua_support::UiClass<Window>(L, "Window")
        .Base<GComponent>()
        .Function<&New>("New")
        .Property<&Content, &SetContent>("contentPane")
        .Property<&Modal, &SetModal>("modal")
        .Property<&Window::isShowing>("isShowing")
        .Property<&OnShown>("onShown")
        .Property<&OnHidden>("onHidden")
        .Method<&Show>("Show")
        .Method<&Hide>("Hide")
        .Method<&Center>("Center")
        .Method<&Front>("BringToFront");
}

}  // namespace stalwyn::ui
