// Script binding of UIResPreLoader: its operations and the static state the scripts read and
// write (the queue and the two maps cross as copies; assigning a table replaces them). A nil name counts as an empty one, which skips the entry.
#include <optional>

#include "assets/templates/Bindings.h"
#include "assets/templates/UIResPreLoader.h"
#include "assets/package/BundleInfoLua.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn {
namespace {

using U = UIResPreLoader;

void SetWithCallback(bool isNext, const std::string& name, U::LoadCallBack callback,
                     lua::LuaTable table) {
    U::SetIsLoadNext(isNext, name, std::move(callback), std::move(table));
}
void SetWithValue(bool isNext, const std::string& name, int value) {
    U::SetIsLoadNext(isNext, name, value);
}
void AddPreLoadRes(std::optional<std::string> bundle, std::optional<std::string> name) {
    U::AddPreLoadRes(bundle.value_or(""), name.value_or(""));
}
void PreLoadOne(std::optional<std::string> bundle, std::optional<std::string> name) {
    U::PreLoadOne(bundle.value_or(""), name.value_or(""));
}

}  // namespace

void InstallUIResPreLoaderLua(lua_State* L) {
    lua::LuaClass<U>(L, "UIResPreLoader")
        .Base<engine::Component>()
        .Function<&SetWithCallback, &SetWithValue>("SetIsLoadNext")
        .Function<&AddPreLoadRes>("AddPreLoadRes")
        .Function<&PreLoadOne>("PreLoadOne")
        .Function<&U::ClearPreLoadHandler>("ClearPreLoadHandler")
        .Function<&U::ClearQueue>("ClearQueue")
        .Function<&U::ClearAll>("ClearAll")
        .Variable<&U::m_IsLoadNext>("m_IsLoadNext")
        .Variable<&U::m_PreLoadHandler>("m_PreLoadHandler")
        .Variable<&U::m_AssetsName>("m_AssetsName")
        .Variable<&U::m_AssetPackPath>("m_AssetPackPath")
        .Variable<&U::m_PreParent>("m_PreParent")
        .Variable<&U::templateLoader>("templateLoader")
        .Variable<&U::m_Instance>("m_Instance")
        .Variable<&U::m_BundleInfoQueue>("m_BundleInfoQueue")
        .Variable<&U::m_ResPreLoadObject>("m_ResPreLoadObject")
        .Variable<&U::LoadLuaCallBack>("LoadLuaCallBack")
        .Variable<&U::LuaTableDic>("LuaTableDic")
        .Variable<&U::BattleAssetDic>("BattleAssetDic");
}

}  // namespace stalwyn
