#include "ui/UiLayer.h"

#include "ui/WidgetManager.h"
#include "ui/packages/WidgetLoader.h"
#include "ui/views/UiSounds.h"

namespace stalwyn::ui_layer {

void Init() {
    WidgetLoader::Register();
    ui_sounds::Install();
}

void Shutdown() {
    WidgetManager::ResetPackages();
    WidgetManager::atlasCfg.reset();
    WidgetLoader::Unregister();
    ui_sounds::Uninstall();
}

}  // namespace stalwyn::ui_layer
