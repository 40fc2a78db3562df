// Script binding of UIManager: the UI camera, the design constants, the layer setter and the
// default names the scripts keep here.
#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"
#include "ui/RegisterUiLua.h"
#include "ui/UIManager.h"

namespace stalwyn {

namespace {
// The thunks below take a function's address, so the two data members get a getter and a setter
// each.
std::optional<std::string> PackName() { return UIManager::defaultAssetPackName; }
void SetPackName(std::optional<std::string> v) { UIManager::defaultAssetPackName = std::move(v); }
std::optional<std::string> ImageName() { return UIManager::defaultImageName; }
void SetImageName(std::optional<std::string> v) { UIManager::defaultImageName = std::move(v); }
int DesignW() { return UIManager::DesignWindowWidth(); }
int DesignH() { return UIManager::DesignWindowHeight(); }
float MinRatio() { return UIManager::MinScreenRatio(); }
// MaxDesignWidth is a constant in UIManager, with no accessor of its own to bind.
float MaxDesignWidth() { return UIManager::MaxDesignWidth; }
}  // namespace

// Builds the script class UIManager from operations, properties without a setter and two that
// scripts may write.
void InstallUIManagerLua(lua_State* L) {
    auto& registry = lua::LuaClassRegistry::Of(L);
    auto& cls = registry.Class("UIManager");
    // A script calling this replaces the camera that C++ callers of GetWidgetUICamera get too,
    // since both share one slot.
    registry.AddFunction(cls, "Init", &lua::binder::Thunk<&UIManager::Init>, true);
    registry.AddFunction(cls, "GetWidgetUICamera", &lua::binder::Thunk<&UIManager::GetWidgetUICamera>, true);
    registry.AddFunction(cls, "SetLayer", &lua::binder::Thunk<&UIManager::SetLayer>, true);
    registry.AddFunction(cls, "ScreenToViewportPointInMargin",
                         &lua::binder::Thunk<&UIManager::ScreenToViewportPointInMargin>, true);
    // The null setter leaves scripts with reading only. The first read may be the one that looks
    // the layer up.
    registry.AddProperty(cls, "UILayer", &lua::binder::Thunk<&UIManager::UILayer>, nullptr, true);
    registry.AddProperty(cls, "DesignWindowWidth", &lua::binder::Thunk<&DesignW>, nullptr, true);
    registry.AddProperty(cls, "DesignWindowHeight", &lua::binder::Thunk<&DesignH>, nullptr, true);
    registry.AddProperty(cls, "MinScreenRatio", &lua::binder::Thunk<&MinRatio>, nullptr, true);
    registry.AddProperty(cls, "MaxDesignWidth", &lua::binder::Thunk<&MaxDesignWidth>, nullptr, true);
    // These two have setters. Their values live in process-wide statics, not in the Lua state, so
    // they outlast the state that wrote them.
    registry.AddProperty(cls, "defaultAssetPackName", &lua::binder::Thunk<&PackName>, &lua::binder::Thunk<&SetPackName>, true);
    registry.AddProperty(cls, "defaultImageName", &lua::binder::Thunk<&ImageName>, &lua::binder::Thunk<&SetImageName>, true);
}

}  // namespace stalwyn
