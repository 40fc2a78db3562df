#include "ui/UiLayer.h"

#include "ui/WidgetManager.h"
#include "ui/packages/WidgetLoader.h"

namespace stalwyn::ui_layer {

void Init() {
    WidgetLoader::Register();
}

void Shutdown() {
    WidgetManager::ResetPackages();
    WidgetManager::atlasCfg.reset();
    WidgetLoader::Unregister();
}

}  // namespace stalwyn::ui_layer
