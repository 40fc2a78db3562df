// Script binding of the toolkit's text format. Scripts read and write the line-breaking switches
// (CWP_*) here like every other format value.
#include "platform/lua/LuaSharedClass.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/LuaValueTypes.h"
#include "platform/ui/text/RegisterTextLua.h"
#include "platform/ui/text/TextFormat.h"

namespace stalwyn {

namespace {
void CopyFrom(ui::TextFormat* self, ui::TextFormat* source) {
    if (source) self->CopyFrom(*source);
}
}  // namespace

void InstallTextFormatLua(lua_State* L) {
    using ui::TextFormat;
    lua::LuaSharedClass<TextFormat>(L, "TextFormat")
        .Constructor<>()
        .Method<&CopyFrom>("CopyFrom")
        .Field<&TextFormat::size>("size")
        .Field<&TextFormat::font>("font")
        .Field<&TextFormat::color>("color")
        .Field<&TextFormat::lineSpacing>("lineSpacing")
        .Field<&TextFormat::letterSpacing>("letterSpacing")
        .Field<&TextFormat::bold>("bold")
        .Field<&TextFormat::underline>("underline")
        .Field<&TextFormat::italic>("italic")
        .Field<&TextFormat::strikethrough>("strikethrough")
        .Field<&TextFormat::outline>("outline")
        .Field<&TextFormat::outlineColor>("outlineColor")
        .Field<&TextFormat::shadowOffset>("shadowOffset")
        .Field<&TextFormat::shadowColor>("shadowColor")
        .Field<&TextFormat::CWP_Enabled>("CWP_Enabled")
        .Field<&TextFormat::CWP_MinLetterSpacing>("CWP_MinLetterSpacing")
        .Field<&TextFormat::CWP_StretchEnabled>("CWP_StretchEnabled");
}

void RegisterUiTextLua() { lua::LuaState::AddBinding(&InstallTextFormatLua); }

}  // namespace stalwyn
