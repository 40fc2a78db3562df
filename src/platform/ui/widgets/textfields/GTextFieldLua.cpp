// Script binding of text fields.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/textfields/GTextField.h"

namespace stalwyn::ui {

namespace {
// Gives the stored text, with template placeholders still in it, not what displayText shows.
std::string Text(GTextField* t) { return t->text(); }
void SetText(GTextField* t, std::string s) { t->setText(s); }
// Scripts get a copy of the format. Changing its size, for example, does nothing to the field
// until the copy is assigned back to textFormat, which then lays the text out again.
std::shared_ptr<TextFormat> Format(GTextField* t) { return std::make_shared<TextFormat>(t->textFormat()); }
// A null format is ignored, so the field keeps its present one.
void SetFormat(GTextField* t, std::shared_ptr<TextFormat> f) { if (f) t->setTextFormat(*f); }
uint32_t Color(GTextField* t) { return t->color(); }
void SetColor(GTextField* t, uint32_t c) { t->setColor(c); }
int AutoSize(GTextField* t) { return static_cast<int>(t->autoSize()); }
// The range check keeps the cast within the enumerators: 3 selects Shrink, while 5 or -1 leaves
// the mode as it was.
void SetAutoSize(GTextField* t, int a) { if (a >= 0 && a <= 4) t->setAutoSize(static_cast<GTextField::AutoSizeType>(a)); }
// Only stores the value. The shown text follows at the next layout, so a script can set several
// variables and pay for one FlushVars.
void SetVar(GTextField* t, std::string n, std::string v) { t->SetVar(n, v); }
void FlushVars(GTextField* t) { t->FlushVars(); }
bool Ubb(GTextField* t) { return t->ubbEnabled(); }
void SetUbb(GTextField* t, bool u) { t->setUbbEnabled(u); }
}  // namespace

void InstallGTextFieldLua(lua_State* L) {
    lua_support::UiClass<GTextField>(L, "GTextField")
        .Base<GObject>()
        .Property<&Text, &SetText>("text")
        .Property<&Format, &SetFormat>("textFormat")
        .Property<&Color, &SetColor>("color")
        .Property<&AutoSize, &SetAutoSize>("autoSize")
        .Property<&GTextField::singleLine, &GTextField::setSingleLine>("singleLine")
        .Property<&Ubb, &SetUbb>("UBBEnabled")
        .Property<&GTextField::textWidth>("textWidth")
        .Property<&GTextField::textHeight>("textHeight")
        .Method<&SetVar>("SetVar")
        .Method<&FlushVars>("FlushVars");
}

}  // namespace stalwyn::ui
