// Script binding of text formats (copies: set one back with a text field's textFormat).
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/TextFormat.h"

namespace stalwyn::ui {

void InstallTextFormatLua(lua_State* L) {
    // Binds the members directly, with no setter in between, so writing one changes only this
    // record and triggers no layout. TextFormat is an alias of the package's TextFormatData, so a
    // member renamed there must be renamed here too. The quoted names are what scripts use and may
    // differ from the member: valign is reached as "verticalAlign". The empty constructor lets
    // scripts start from a default format.
    lua::LuaSharedClass<TextFormat>(L, "TextFormat")
        .Constructor<>()
        .Field<&TextFormat::font>("font")
        .Field<&TextFormat::size>("size")
        .Field<&TextFormat::color>("color")
        .Field<&TextFormat::align>("align")
        .Field<&TextFormat::valign>("verticalAlign")
        .Field<&TextFormat::lineSpacing>("lineSpacing")
        .Field<&TextFormat::letterSpacing>("letterSpacing")
        .Field<&TextFormat::bold>("bold")
        .Field<&TextFormat::italic>("italic")
        .Field<&TextFormat::underline>("underline")
        .Field<&TextFormat::strikethrough>("strikethrough")
        .Field<&TextFormat::outline>("outline")
        .Field<&TextFormat::outlineColor>("outlineColor")
        .Field<&TextFormat::outlineWidth>("outlineWidth")
        .Field<&TextFormat::shadowColor>("shadowColor")
        .Field<&TextFormat::faceDilate>("faceDilate")
        .Field<&TextFormat::outlineSoftness>("outlineSoftness")
        .Field<&TextFormat::underlaySoftness>("underlaySoftness");
}

}  // namespace stalwyn::ui
