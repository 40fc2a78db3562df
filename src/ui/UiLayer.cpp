#include "ui/UiLayer.h"

#include "platform/ui/events/EventDispatcher.h"
#include "platform/ui/widgets/GObject.h"
#include "ui/WidgetManager.h"
#include "ui/packages/WidgetLoader.h"
#include "ui/views/UiSounds.h"

namespace stalwyn::ui_layer {

void Init() {
    WidgetLoader::Register();
    ui_sounds::Install();
    ui::EventDispatcher::soundHook = [](const std::string& soundEvent) { ui_sounds::Play(soundEvent); };
    ui::EventDispatcher::guiEventHook = [](const std::string& type, ui::EventDispatcher& sender) {
        WidgetManager::onGuiEventExtand(type, static_cast<ui::GObject*>(&sender));
    };
    WidgetManager::InstallToolkitHooks();
}

void Shutdown() {
    WidgetManager::ResetPackages();
    WidgetManager::atlasCfg.reset();
    WidgetLoader::Unregister();
    ui_sounds::Uninstall();
    ui::EventDispatcher::soundHook = nullptr;
    ui::EventDispatcher::guiEventHook = nullptr;
    WidgetManager::guiEventCallback = nullptr;
    WidgetManager::UninstallToolkitHooks();
}

}  // namespace stalwyn::ui_layer
