// Script binding of the background preload.
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaFunction.h"
#include "ui/RegisterUiLua.h"
#include "ui/preload/WidgetPreloadHelper.h"

namespace stalwyn {

namespace {

// An empty script function becomes an empty std::function, not a lambda around nothing, so the
// helper can tell that no callback was given.
WidgetPreloadHelper::Callback ToCallback(lua::LuaFunction function) {
    if (!function) return {};
    // The lambda owns the script function, which keeps it referenced until the helper drops the
    // callback. That can be seconds later, when the image arrives or its wait times out.
    return [function = std::move(function)] { function.Call(); };
}

void PreloadNamedBg(std::string pkgName, std::string resName, lua::LuaFunction callback) {
    WidgetPreloadHelper::PreloadNamedBgAsync(pkgName, resName, ToCallback(std::move(callback)));
}
void PreloadWithCallback(std::string pkgName, std::string resName, std::string url, lua::LuaFunction callback) {
    WidgetPreloadHelper::PreloadImageWithCallback(pkgName, resName, url, ToCallback(std::move(callback)));
}
void PreloadSilent(std::string pkgName, std::string resName, std::string url) {
    WidgetPreloadHelper::PreloadImageSilent(pkgName, resName, url);
}

}  // namespace

// The property binding takes a function as its template argument, so each constant is wrapped in a
// getter. Scripts read the same values the helper uses.
std::string BgObjectName() { return WidgetPreloadHelper::PreloadBgObjectName; }
double BgTextureTimeout() { return WidgetPreloadHelper::PreloadBgTextureTimeout; }

void InstallWidgetPreloadHelperLua(lua_State* L) {
    lua::LuaClass<WidgetPreloadHelper>(L, "WidgetPreloadHelper")
        .Property<&BgObjectName>("PreloadBgObjectName")
        .Property<&BgTextureTimeout>("PreloadBgTextureTimeout")
        .Function<&PreloadNamedBg>("PreloadNamedBgAsync")
        .Function<&PreloadWithCallback>("PreloadImageWithCallback")
        .Function<&PreloadSilent>("PreloadImageSilent");
}

}  // namespace stalwyn
