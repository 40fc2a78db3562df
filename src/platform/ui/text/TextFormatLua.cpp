// Script binding of the toolkit's text format, the one format class the scripts see: text
// fields hand out copies of theirs (textFormat) and take one back. Scripts read and write the
// line-breaking switches (CWP_*) here like every other format value. Alignments are numbers
// (0 left/top, 1 centre/middle, 2 right/bottom); outlineWidth is the outline's width under the
// name the UI editor gives it.
#include "platform/lua/LuaSharedClass.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/LuaValueTypes.h"
#include "platform/ui/text/RegisterTextLua.h"
#include "platform/ui/text/TextFormat.h"

namespace stalwyn {

namespace {
using ui::TextFormat;

void CopyFrom(TextFormat* self, TextFormat* source) {
    if (source) self->CopyFrom(*source);
}
int Align(TextFormat* f) { return static_cast<int>(f->align); }
void SetAlign(TextFormat* f, int a) {
    if (a >= 0 && a <= 2) f->align = static_cast<ui::AlignType>(a);
}
int VerticalAlign(TextFormat* f) { return static_cast<int>(f->verticalAlign); }
void SetVerticalAlign(TextFormat* f, int a) {
    if (a >= 0 && a <= 2) f->verticalAlign = static_cast<ui::VertAlignType>(a);
}
float OutlineWidth(TextFormat* f) { return f->outline; }
void SetOutlineWidth(TextFormat* f, float w) { f->outline = w; }
}  // namespace

void InstallTextFormatLua(lua_State* L) {
    lua::LuaSharedClass<TextFormat>(L, "TextFormat")
        .Constructor<>()
        .Method<&CopyFrom>("CopyFrom")
        .Field<&TextFormat::size>("size")
        .Field<&TextFormat::font>("font")
        .Field<&TextFormat::color>("color")
        .Property<&Align, &SetAlign>("align")
        .Property<&VerticalAlign, &SetVerticalAlign>("verticalAlign")
        .Field<&TextFormat::lineSpacing>("lineSpacing")
        .Field<&TextFormat::letterSpacing>("letterSpacing")
        .Field<&TextFormat::bold>("bold")
        .Field<&TextFormat::underline>("underline")
        .Field<&TextFormat::italic>("italic")
        .Field<&TextFormat::strikethrough>("strikethrough")
        .Field<&TextFormat::outline>("outline")
        .Property<&OutlineWidth, &SetOutlineWidth>("outlineWidth")
        .Field<&TextFormat::outlineColor>("outlineColor")
        .Field<&TextFormat::shadowOffset>("shadowOffset")
        .Field<&TextFormat::shadowColor>("shadowColor")
        .Field<&TextFormat::faceDilate>("faceDilate")
        .Field<&TextFormat::outlineSoftness>("outlineSoftness")
        .Field<&TextFormat::underlaySoftness>("underlaySoftness")
        .Field<&TextFormat::CWP_Enabled>("CWP_Enabled")
        .Field<&TextFormat::CWP_MinLetterSpacing>("CWP_MinLetterSpacing")
        .Field<&TextFormat::CWP_StretchEnabled>("CWP_StretchEnabled");
}

void RegisterUiTextLua() { lua::LuaState::AddBinding(&InstallTextFormatLua); }

}  // namespace stalwyn
