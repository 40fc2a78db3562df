#include "ui/UiModule.h"

#include "assets/AssetsModule.h"
#include "core/CoreModule.h"
#include "lua/LuaModule.h"
#include "lua/libs/camera/CameraStaticFunction.h"
#include "net/NetModule.h"
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiToolkitLibrary.h"
#include "platform/ui/text/UiTextLibrary.h"
#include "platform/ui/display/Stage.h"
#include "platform/ui/package/UIPackage.h"
#include "ui/RegisterUiLua.h"
#include "ui/RegisterWidgetManagerFontsLua.h"
#include "ui/UiLayer.h"
#include "ui/UiTypes.h"
#include "ui/WidgetManager.h"
#include "ui/fonts/TextModule.h"
#include "platform/skeletal/SkeletonDataAsset.h"
#include "ui/blur/UIBackBlur.h"
#include "ui/blur/UIBlurManager.h"
#include "ui/blur/UiRoutines.h"
#include "ui/models/WidgetRenderImage.h"

namespace stalwyn {

namespace {

/// The toolkit's classes come first: the UI layer's members hand its objects out. The layer's own
/// components follow, for content.
void RegisterTypes() {
    ui::RegisterUiToolkitLua();
    RegisterUiTypes();
}

/// The system loader as the toolkit's loader extension, the system's sounds and list rules, and
/// the text render option's set-up step, and the camera library's blur switch.
void Init() {
    ui_layer::Init();
    WidgetManager::InstallTextSetupHooks();
    skeletal::SkeletonDataAsset::Register();
    // The camera library's blur switch writes the blur manager's on-flag.
    CameraStaticFunction::uiBlurSwitch = [](bool on) { UIBlurManager::setIsOn(on); };
}

/// The UI layer's package references, handles and cached images go back (while the package
/// system is there: the asset module destroys it after), then the toolkit's stage and its
/// packages: their display objects hold engine nodes and textures.
void Shutdown() {
    CameraStaticFunction::uiBlurSwitch = nullptr;
    ui_layer::Shutdown();
    WidgetRenderImage::ReleaseAll();
    ui::Stage::Shutdown();
    ui::UIPackage::RemoveAllPackages();
    UIBlurManager::Reset();
    UIBackBlur::ResetStatics();
    UiRoutines::Shutdown();
}

}  // namespace

const Module& UiModule() {
    static const Module module{
        .name = "ui",
        // The text path first: the render option's set-up step goes in after its hooks. The UI
        // layer loads its packages through the asset layer and hands script callbacks on.
        .needs = {&CoreModule(), &AssetsModule(), &NetModule(), &LuaModule(), &UiTextModule()},
        .libraries = {&ui::UiTextLibrary(), &ui::UiToolkitLibrary()},
        .registerTypes = &RegisterTypes,
        .bindings = {&InstallUiCallbackTypesLua, &InstallUIManagerLua, &InstallWidgetManagerLua, &InstallWidgetManagerPackagesLua,
                     &InstallWidgetManagerViewsLua, &InstallWidgetPreloadHelperLua,
                     &InstallWidgetManagerEventsLua, &InstallWidgetManagerFontsLua,
                     &InstallWidgetTextMaterialHelperLua, &InstallWidgetManagerUtilitiesLua,
                     &InstallWidgetManagerPlacementLua, &InstallWidgetManager3DLua},
        .init = &Init,
        // Render images follow their graph's stage state once the stage has ticked.
        .ticks = {{engine::FramePhase::Render, &WidgetRenderImage::FrameTick, "render images"}},
        .shutdown = &Shutdown,
    };
    return module;
}

void RegisterUiLua() { RegisterModuleSurface(UiModule()); }

}  // namespace stalwyn
