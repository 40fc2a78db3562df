/*
 * Connects the toolkit's loader, sound and event hooks to the UI layer, and takes them out again.
 * Init fills static hooks that the toolkit calls later; Shutdown resets packages and the atlas map
 * first, then clears the hooks.
 */
#include "ui/UiLayer.h"

#include "platform/ui/events/EventDispatcher.h"
#include "platform/ui/widgets/object/GObject.h"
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
    // initFont loads the atlas map once the fonts are registered.
    WidgetManager::SetAfterFontsStep(&WidgetManager::LoadAtlasMapAsync);
}

void Shutdown() {
    WidgetManager::ResetPackages();
    WidgetManager::ResetAtlasMap();
    WidgetManager::SetAfterFontsStep(nullptr);
    WidgetLoader::Unregister();
    ui_sounds::Uninstall();
    ui::EventDispatcher::soundHook = nullptr;
    ui::EventDispatcher::guiEventHook = nullptr;
    // Init does not set this one; clearing it keeps a callback set elsewhere from outliving the
    // layer.
    WidgetManager::guiEventCallback = nullptr;
    WidgetManager::UninstallToolkitHooks();
}

}  // namespace stalwyn::ui_layer
