// Script binding of text inputs.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/textfields/GTextInput.h"

namespace stalwyn::ui {

namespace {
// Raised by typing and deleting; assigning the text property does not raise it.
std::shared_ptr<EventListener> OnChanged(GTextInput* t) { return t->onChanged(); }
std::string Prompt(GTextInput* t) { return t->promptText(); }
void SetPrompt(GTextInput* t, std::string p) { t->setPromptText(p); }
bool Editable(GTextInput* t) { return t->editable; }
// Stops InsertText and DeleteText only; a script can still assign text while this is false.
void SetEditable(GTextInput* t, bool e) { t->editable = e; }
}  // namespace

// The script name displayAsPassword maps to the password flag, whose setter lays the text out
// again because the shown string changes. A negative maxLength is stored as 0.
void InstallGTextInputLua(lua_State* L) {
    lua_support::UiClass<GTextInput>(L, "GTextInput")
        .Base<GTextField>()
        .Property<&GTextInput::password, &GTextInput::setPassword>("displayAsPassword")
        .Property<&GTextInput::maxLength, &GTextInput::setMaxLength>("maxLength")
        .Property<&Prompt, &SetPrompt>("promptText")
        .Property<&Editable, &SetEditable>("editable")
        .Property<&OnChanged>("onChanged");
}

}  // namespace stalwyn::ui
