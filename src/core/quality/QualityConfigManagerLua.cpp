// QualityConfigManager for the scripts: QualityConfigManager.Instance and the members the scripts
// use on it. Configurations cross as tables of key to integer (copies: a script changes settings
// through Set and OverwriteCfg, which also save them).
#include <memory>
#include <string>
#include <vector>

#include "core/quality/Bindings.h"
#include "core/quality/QualityConfigManager.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn::lua {

template <>
struct LuaType<QualityConfigManager::ConfigMap> {
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE; }
    static void Push(lua_State* L, const QualityConfigManager::ConfigMap& map) {
        lua_createtable(L, 0, static_cast<int>(map.size()));
        for (const auto& [key, value] : map) {
            lua_pushinteger(L, value);
            lua_setfield(L, -2, key.c_str());
        }
    }
};

}  // namespace stalwyn::lua

namespace stalwyn {

namespace {

using Manager = QualityConfigManager;

// The singleton lives until the process ends, so the userdata holds it without owning it.
std::shared_ptr<Manager> Instance() {
    return std::shared_ptr<Manager>(&Manager::Instance(), [](Manager*) {});
}

Manager::ConfigMap OverwriteCfg(Manager* self, int32_t level) {
    return self->OverwriteCfg(level);
}

Manager::ConfigMap GetAllConfig(Manager* self) {
    return self->GetAllConfig();
}

std::vector<Manager::ConfigMap> GetQualityTemplates(Manager* self) {
    return self->GetQualityTemplates();
}

}  // namespace

void InstallQualityConfigManagerLua(lua_State* L) {
    lua::LuaSharedClass<Manager>(L, "QualityConfigManager")
        .StaticProperty<&Instance>("Instance")
        .Method<&GetQualityTemplates>("GetQualityTemplates")
        .Method<&Manager::Get>("Get")
        .Method<&Manager::ContainsKey>("ContainsKey")
        .Method<&Manager::Set>("Set")
        .Method<&OverwriteCfg>("OverwriteCfg")
        .Method<&GetAllConfig>("GetAllConfig")
        .Property<&Manager::CurrentQualityLevel>("CurrentQualityLevel")
        .Field<&Manager::DefaultQualityLevel>("DefaultQualityLevel");
}

}  // namespace stalwyn
