// Script binding of groups.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/object/GGroup.h"

namespace stalwyn::ui {

namespace {
int Layout(GGroup* g) { return static_cast<int>(g->layout); }
void SetLayout(GGroup* g, int l) { g->layout = l >= 0 && l <= 2 ? static_cast<GGroup::Layout>(l) : GGroup::Layout::None; g->SetBoundsChangedFlag(); }
int LineGap(GGroup* g) { return g->lineGap; }
void SetLineGap(GGroup* g, int v) { g->lineGap = v; g->SetBoundsChangedFlag(); }
int ColumnGap(GGroup* g) { return g->columnGap; }
void SetColumnGap(GGroup* g, int v) { g->columnGap = v; g->SetBoundsChangedFlag(); }
void Ensure(GGroup* g) { g->EnsureBoundsCorrect(); }
}  // namespace

void InstallGGroupLua(lua_State* L) {
    lua_support::UiClass<GGroup>(L, "GGroup")
        .Base<GObject>()
        .Property<&Layout, &SetLayout>("layout")
        .Property<&LineGap, &SetLineGap>("lineGap")
        .Property<&ColumnGap, &SetColumnGap>("columnGap")
        .Method<&Ensure>("EnsureBoundsCorrect");
}

}  // namespace stalwyn::ui
