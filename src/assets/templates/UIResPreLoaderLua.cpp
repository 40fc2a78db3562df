// Script binding of UIResPreLoader: its operations and the static state the scripts read and
// write (the queue and the two maps cross as copies; assigning a table replaces them). A nil name counts as an empty one, which skips the entry.
#include <optional>
#include <type_traits>
#include <utility>

#include "assets/templates/Bindings.h"
#include "assets/templates/UIResPreLoader.h"
#include "assets/package/BundleInfoLua.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn {
namespace {

using U = UIResPreLoader;

// The state's fields as static properties of the class.
template <auto Field>
auto StateGet() {
    // The plain auto return type drops the reference, so the script gets a copy of the field;
    // changing a fetched queue has no effect until it is assigned back. The state is looked up on
    // each access, so no pointer outlives a Shutdown.
    return U::state().*Field;
}
// Applying a member pointer to a State lvalue yields a reference type, such as bool& for
// m_IsLoadNext; remove_cvref_t turns it into bool so the value can be taken by copy and moved in.
// This is a plain assignment: writing m_PreLoadHandler changes the number but releases no load,
// which is the work of ClearPreLoadHandler.
template <auto Field>
void StateSet(std::remove_cvref_t<decltype(std::declval<U::State&>().*Field)> value) {
    U::state().*Field = std::move(value);
}

// SetIsLoadNext is overloaded in C++, so its bare address would be ambiguous as a template
// argument; this wrapper and the next each pin one signature.
void SetWithCallback(bool isNext, const std::string& name, U::LoadCallBack callback,
                     lua::LuaTable table) {
    U::SetIsLoadNext(isNext, name, std::move(callback), std::move(table));
}
void SetWithValue(bool isNext, const std::string& name, int value) {
    U::SetIsLoadNext(isNext, name, value);
}
// The entry is queued even when a name is nil, and is skipped once Update reaches it.
void AddPreLoadRes(std::optional<std::string> bundle, std::optional<std::string> name) {
    U::AddPreLoadRes(bundle.value_or(""), name.value_or(""));
}
// Here a nil name takes effect at once: PreLoadOne clears the current names and raises the
// load-next flag.
void PreLoadOne(std::optional<std::string> bundle, std::optional<std::string> name) {
    U::PreLoadOne(bundle.value_or(""), name.value_or(""));
}

}  // namespace

// The two SetIsLoadNext forms differ in their third argument, a callback or a number, and in the
// table that follows the callback.
void InstallUIResPreLoaderLua(lua_State* L) {
    lua::LuaClass<U>(L, "UIResPreLoader")
        .Base<engine::Component>()
        .Function<&SetWithCallback, &SetWithValue>("SetIsLoadNext")
        .Function<&AddPreLoadRes>("AddPreLoadRes")
        .Function<&PreLoadOne>("PreLoadOne")
        .Function<&U::ClearPreLoadHandler>("ClearPreLoadHandler")
        .Function<&U::ClearQueue>("ClearQueue")
        .Function<&U::ClearAll>("ClearAll")
        .Property<&StateGet<&U::State::m_IsLoadNext>, &StateSet<&U::State::m_IsLoadNext>>("m_IsLoadNext")
        .Property<&StateGet<&U::State::m_PreLoadHandler>, &StateSet<&U::State::m_PreLoadHandler>>("m_PreLoadHandler")
        .Property<&StateGet<&U::State::m_AssetsName>, &StateSet<&U::State::m_AssetsName>>("m_AssetsName")
        .Property<&StateGet<&U::State::m_AssetPackPath>, &StateSet<&U::State::m_AssetPackPath>>("m_AssetPackPath")
        .Property<&StateGet<&U::State::m_PreParent>, &StateSet<&U::State::m_PreParent>>("m_PreParent")
        .Property<&StateGet<&U::State::templateLoader>, &StateSet<&U::State::templateLoader>>("templateLoader")
        .Property<&StateGet<&U::State::m_Instance>, &StateSet<&U::State::m_Instance>>("m_Instance")
        .Property<&StateGet<&U::State::m_BundleInfoQueue>, &StateSet<&U::State::m_BundleInfoQueue>>("m_BundleInfoQueue")
        .Property<&StateGet<&U::State::m_ResPreLoadObject>, &StateSet<&U::State::m_ResPreLoadObject>>("m_ResPreLoadObject")
        .Property<&StateGet<&U::State::LoadLuaCallBack>, &StateSet<&U::State::LoadLuaCallBack>>("LoadLuaCallBack")
        .Property<&StateGet<&U::State::LuaTableDic>, &StateSet<&U::State::LuaTableDic>>("LuaTableDic")
        .Property<&StateGet<&U::State::BattleAssetDic>, &StateSet<&U::State::BattleAssetDic>>("BattleAssetDic");
}

}  // namespace stalwyn
