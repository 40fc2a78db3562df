// TemplateSceneManager for the scripts: TemplateSceneManager.Instance and its operations. The
// load callback is a plain function called with the instance.
#include <memory>

#include "assets/scenes/Bindings.h"
#include "assets/scenes/TemplateSceneManager.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn {

namespace {

using Manager = TemplateSceneManager;

// The singleton lives until the process ends, so the userdata holds it without owning it.
std::shared_ptr<Manager> Instance() {
    return std::shared_ptr<Manager>(&Manager::Instance(), [](Manager*) {});
}

}  // namespace

void InstallTemplateSceneManagerLua(lua_State* L) {
    lua::LuaSharedClass<Manager>(L, "TemplateSceneManager")
        .StaticProperty<&Instance>("Instance")
        .Method<&Manager::Init>("Init")
        .Method<&Manager::InitMainScene>("InitMainScene")
        .Method<&Manager::LoadTemplateSceneAsync>("LoadTemplateSceneAsync")
        .Method<&Manager::UnloadTemplateScene>("UnloadTemplateScene")
        .Method<&Manager::BindSceneMapInfo>("BindSceneMapInfo")
        .Method<&Manager::GetTemplateSceneNode>("GetTemplateSceneNode")
        .Method<&Manager::SetTemplateSceneRootActive>("SetTemplateSceneRootActive")
        .Method<&Manager::GetCurrentTemplateSceneRoot>("GetCurrentTemplateSceneRoot")
        .Method<&Manager::GetCurrentRefCount>("GetCurrentRefCount");
}

}  // namespace stalwyn
