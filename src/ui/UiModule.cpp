#include "ui/UiModule.h"

#include "core/CoreModule.h"
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/display/Stage.h"
#include "platform/ui/package/UIPackage.h"
#include "ui/RegisterUiLua.h"
#include "ui/RegisterWidgetManagerFontsLua.h"
#include "ui/WidgetManager.h"
#include "ui/fonts/TextModule.h"

namespace stalwyn {

namespace {

/// The toolkit's stage and its packages go with the client: their display objects hold engine
/// nodes and textures.
void Shutdown() {
    ui::Stage::Shutdown();
    ui::UIPackage::RemoveAllPackages();
}

}  // namespace

const Module& UiModule() {
    static const Module module{
        .name = "ui",
        // The text path first: the render option's set-up step goes in after its hooks.
        .needs = {&CoreModule(), &UiTextModule()},
        // The toolkit's classes come first: the UI layer's members hand its objects out.
        .registerTypes = &ui::RegisterUiToolkitLua,
        .bindings = {&InstallUIManagerLua, &InstallWidgetManagerLua, &InstallWidgetManagerFontsLua},
        .init = &WidgetManager::InstallTextSetupHooks,
        .shutdown = &Shutdown,
    };
    return module;
}

void RegisterUiLua() { RegisterModuleSurface(UiModule()); }

}  // namespace stalwyn
