// Script binding of rich text fields.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/textfields/GRichTextField.h"

namespace stalwyn::ui {

namespace {
// Bound as a getter only: scripts receive the listener object and work through it.
std::shared_ptr<EventListener> OnClickLink(GRichTextField* t) { return t->onClickLink(); }
}

void InstallGRichTextFieldLua(lua_State* L) {
    // Naming GTextField as the base leaves only the link event to bind here.
    lua_support::UiClass<GRichTextField>(L, "GRichTextField")
        .Base<GTextField>()
        .Property<&OnClickLink>("onClickLink");
}

}  // namespace stalwyn::ui
