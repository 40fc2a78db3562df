// Script binding of the content scaler's class-wide values and the stage's scaler.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/display/Stage.h"
#include "platform/ui/display/UIContentScaler.h"

namespace stalwyn::ui {

namespace {
// The result of the last ApplyChange: below 1 while the camera is letterboxed, otherwise 1.
float YScale() { return UIContentScaler::yScale; }
float MinRatio() { return UIContentScaler::minScreenRatio; }
// Only stores the ratio. The camera and the scale follow at the next apply, so a script that wants
// the effect at once calls ApplyChange after setting it.
void SetMinRatio(float v) { UIContentScaler::minScreenRatio = v; }
// The field of view WatchCamera last recorded, which can lag behind the camera until that method
// runs again.
float PreFov() { return UIContentScaler::preCameraFOV; }
// This value and those below belong to the stage's own scaler and go through Stage::inst(), while
// the ones above are class-wide and need no stage.
float ScaleFactor() { return Stage::inst().contentScaler().scaleFactor; }
int ScaleLevel() { return Stage::inst().contentScaler().scaleLevel; }
// Stays 0 until a design resolution is set; ApplyChange leaves scaleFactor alone while either side
// is 0.
int DesignX() { return Stage::inst().contentScaler().designResolutionX; }
int DesignY() { return Stage::inst().contentScaler().designResolutionY; }
void Apply() { Stage::inst().contentScaler().ApplyChange(); }
}  // namespace

void InstallUIContentScalerLua(lua_State* L) {
    auto& registry = lua::LuaClassRegistry::Of(L);
    auto& cls = registry.Class("UIContentScaler");
    registry.AddProperty(cls, "yScale", &lua::binder::Thunk<&YScale>, nullptr, true);
    registry.AddProperty(cls, "minScreenRatio", &lua::binder::Thunk<&MinRatio>, &lua::binder::Thunk<&SetMinRatio>, true);
    registry.AddProperty(cls, "preCameraFOV", &lua::binder::Thunk<&PreFov>, nullptr, true);
    registry.AddProperty(cls, "scaleFactor", &lua::binder::Thunk<&ScaleFactor>, nullptr, true);
    registry.AddProperty(cls, "scaleLevel", &lua::binder::Thunk<&ScaleLevel>, nullptr, true);
    registry.AddProperty(cls, "designResolutionX", &lua::binder::Thunk<&DesignX>, nullptr, true);
    registry.AddProperty(cls, "designResolutionY", &lua::binder::Thunk<&DesignY>, nullptr, true);
    registry.AddFunction(cls, "ApplyChange", &lua::binder::Thunk<&Apply>, true);
}

}  // namespace stalwyn::ui
