// Script binding of the text materials: WidgetTextMaterialHelper.SetTextMaterialAsync(text, path,
// function(success) end), ClearTextMaterial(text), ApplyTextMaterialFromData(text) -> bool,
// GetTextMaterialPath(text) -> path or nil.
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaSharedClass.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/textfields/GTextField.h"
#include "ui/RegisterUiLua.h"
#include "ui/materials/WidgetTextMaterialHelper.h"

namespace stalwyn {

namespace {

// A nil path from the script becomes an empty string, which the helper treats as a clear that
// succeeds.
void SetTextMaterialAsync(std::shared_ptr<ui::GTextField> text, std::optional<std::string> path,
                          lua::LuaFunction callback) {
    WidgetTextMaterialHelper::Callback done;
    // The script function is wrapped only when one was given. Otherwise `done` stays empty and
    // SafeInvokeCallback skips it, so scripts may leave the callback out.
    if (callback) done = [callback = std::move(callback)](bool success) { callback.Call(success); };
    WidgetTextMaterialHelper::SetTextMaterialAsync(text, path.value_or(""), std::move(done));
}
void ClearTextMaterial(std::shared_ptr<ui::GTextField> text) { WidgetTextMaterialHelper::ClearTextMaterial(text); }
// The result tells the script that a request was made, not that the material is loaded.
bool ApplyTextMaterialFromData(std::shared_ptr<ui::GTextField> text) {
    return WidgetTextMaterialHelper::ApplyTextMaterialFromData(text);
}
std::optional<std::string> GetTextMaterialPath(std::shared_ptr<ui::GTextField> text) {
    return WidgetTextMaterialHelper::GetTextMaterialPath(text);
}

}  // namespace

// Registers the wrappers above, not the helper's own methods, since they convert optional paths
// and script functions. The quoted names are what scripts call, so changing one breaks its
// callers.
void InstallWidgetTextMaterialHelperLua(lua_State* L) {
    lua::LuaClass<WidgetTextMaterialHelper>(L, "WidgetTextMaterialHelper")
        .Function<&SetTextMaterialAsync>("SetTextMaterialAsync")
        .Function<&ClearTextMaterial>("ClearTextMaterial")
        .Function<&ApplyTextMaterialFromData>("ApplyTextMaterialFromData")
        .Function<&GetTextMaterialPath>("GetTextMaterialPath");
}

}  // namespace stalwyn
