#include "environment/weather/CorvaneWeatherCtrlLua.h"

#include "environment/weather/CorvaneWeatherCtrl.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn::environment {

namespace {

/// The general library's member: a class of its own, so the library's other members stay its.
struct WeatherCtrlLookup {
    /// The node's weather controller; nil for a missing node or one without the component.
    static std::shared_ptr<CorvaneWeatherCtrl> GetCorvaneWeatherCtrl(const std::shared_ptr<engine::Node>& node) {
        if (!engine::IsAlive(node)) return nullptr;
        return node->GetComponent<CorvaneWeatherCtrl>();
    }
};

}  // namespace

void InstallCorvaneWeatherCtrlLua(lua_State* L) {
    lua::LuaClass<WeatherCtrlLookup>(L, "LuaStaticFunctions")
        .Function<&WeatherCtrlLookup::GetCorvaneWeatherCtrl>("GetCorvaneWeatherCtrl");
}

}  // namespace stalwyn::environment
