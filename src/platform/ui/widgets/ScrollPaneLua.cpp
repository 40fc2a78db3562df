// Script binding of scroll panes.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/ScrollPane.h"

namespace stalwyn::ui {

namespace {
// The sizes are plain fields, so these small functions turn them into getters. They are registered
// without setters, and scripts can read a size but not assign one past the clamping.
float ViewW(ScrollPane* s) { return s->viewWidth; }
float ViewH(ScrollPane* s) { return s->viewHeight; }
float ContentW(ScrollPane* s) { return s->contentWidth; }
float ContentH(ScrollPane* s) { return s->contentHeight; }
void SetPos(ScrollPane* s, float x, float y) { s->SetPos(x, y); }
void Top(ScrollPane* s) { s->ScrollTop(); }
// Asks for the content height as position and lets the clamp settle it: content 900 in a view of
// 300 ends at 600.
void Bottom(ScrollPane* s) { s->ScrollBottom(); }
}  // namespace

void InstallScrollPaneLua(lua_State* L) {
    // Assigning posX or posY goes through SetPos, so it is clamped and may raise onScroll.
    lua::LuaSharedClass<ScrollPane>(L, "ScrollPane")
        .Property<&ScrollPane::posX, &ScrollPane::setPosX>("posX")
        .Property<&ScrollPane::posY, &ScrollPane::setPosY>("posY")
        .Property<&ScrollPane::percX>("percX")
        .Property<&ScrollPane::percY>("percY")
        .Property<&ViewW>("viewWidth")
        .Property<&ViewH>("viewHeight")
        .Property<&ContentW>("contentWidth")
        .Property<&ContentH>("contentHeight")
        .Method<&SetPos>("SetPos")
        .Method<&Top>("ScrollTop")
        .Method<&Bottom>("ScrollBottom");
}

}  // namespace stalwyn::ui
