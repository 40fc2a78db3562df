// Script binding of graphs.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/elements/GGraph.h"
#include "platform/ui/widgets/elements/GoWrapper.h"

namespace stalwyn::ui {

namespace {
void DrawRect(GGraph* g, float w, float h, int line, uint32_t lc, uint32_t fc) { g->DrawRect(w, h, line, lc, fc); }
void DrawEllipse(GGraph* g, float w, float h, uint32_t fc) { g->DrawEllipse(w, h, fc); }
// A null object clears the graph's content. gowrapper is not touched on this path, because only
// SetNativeObjectGo writes it.
void SetNative(GGraph* g, std::shared_ptr<DisplayObject> o) { g->SetNativeObject(o); }
std::shared_ptr<DisplayObject> Native(GGraph* g) { return g->nativeObject(); }
}  // namespace

// nativeObject is a read-only property; scripts replace the object through the SetNativeObject
// method, which also detaches the previous one. Neither gowrapper nor the line fields can be read
// from here.
void InstallGGraphLua(lua_State* L) {
    lua_support::UiClass<GGraph>(L, "GGraph")
        .Base<GObject>()
        .Property<&GGraph::color, &GGraph::setColor>("color")
        .Property<&Native>("nativeObject")
        .Method<&DrawRect>("DrawRect")
        .Method<&DrawEllipse>("DrawEllipse")
        .Method<&SetNative>("SetNativeObject");
}

}  // namespace stalwyn::ui
