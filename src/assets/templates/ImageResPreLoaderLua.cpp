// Script binding of ImageResPreLoader: its operations and the static state the scripts read and
// write. A nil name counts as an empty one, which skips the entry.
#include <optional>

#include "assets/templates/Bindings.h"
#include "assets/templates/ImageResPreLoader.h"
#include "assets/package/BundleInfoLua.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn {
namespace {

using I = ImageResPreLoader;

void AddPreLoadRes(std::optional<std::string> bundle, std::optional<std::string> name) {
    I::AddPreLoadRes(bundle.value_or(""), name.value_or(""));
}
void PreLoadOne(std::optional<std::string> bundle, std::optional<std::string> name) {
    I::PreLoadOne(bundle.value_or(""), name.value_or(""));
}

}  // namespace

void InstallImageResPreLoaderLua(lua_State* L) {
    lua::LuaClass<I>(L, "ImageResPreLoader")
        .Base<engine::Component>()
        .Function<&I::SetIsLoadNext>("SetIsLoadNext")
        .Function<&AddPreLoadRes>("AddPreLoadRes")
        .Function<&PreLoadOne>("PreLoadOne")
        .Function<&I::ClearPreLoadHandler>("ClearPreLoadHandler")
        .Function<&I::ClearQueue>("ClearQueue")
        .Function<&I::ClearAll>("ClearAll")
        .Variable<&I::m_IsLoadNext>("m_IsLoadNext")
        .Variable<&I::m_PreLoadHandler>("m_PreLoadHandler")
        .Variable<&I::m_AssetsName>("m_AssetsName")
        .Variable<&I::m_AssetPackPath>("m_AssetPackPath")
        .Variable<&I::m_Instance>("m_Instance")
        .Variable<&I::m_BundleInfoQueue>("m_BundleInfoQueue");
}

}  // namespace stalwyn
