// Script binding of loaders.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/elements/GLoader.h"

namespace stalwyn::ui {

namespace {
std::string Url(GLoader* l) { return l->url(); }
void SetUrl(GLoader* l, std::string u) { l->setUrl(u); }
int Fill(GLoader* l) { return static_cast<int>(l->fill); }
// A number outside 0 to 5 is ignored and the old mode stays. The new mode is used from the next
// layout on.
void SetFill(GLoader* l, int f) { if (f >= 0 && f <= 5) l->fill = static_cast<GLoader::FillType>(f); }
bool AutoSize(GLoader* l) { return l->autoSize; }
void SetAutoSize(GLoader* l, bool a) { l->autoSize = a; }
uint32_t Color(GLoader* l) { return l->color; }
void SetColor(GLoader* l, uint32_t c) { l->color = c; }
// Null while the loader shows a texture or nothing.
std::shared_ptr<GComponent> Component(GLoader* l) { return l->component(); }
}  // namespace

// url and icon share the same accessors, so writing either loads content and both read back the
// same string. component has no setter, since it follows from the URL.
void InstallGLoaderLua(lua_State* L) {
    lua_support::UiClass<GLoader>(L, "GLoader")
        .Base<GObject>()
        .Property<&Url, &SetUrl>("url")
        .Property<&Url, &SetUrl>("icon")
        .Property<&Fill, &SetFill>("fill")
        .Property<&AutoSize, &SetAutoSize>("autoSize")
        .Property<&Color, &SetColor>("color")
        .Property<&Component>("component");
}

}  // namespace stalwyn::ui
