// Script binding of NurvoFSHelper. The packs it opens cross as "AssetPack" objects the scripts
// can ask for an asset location.
#include "assets/package/NurvoFSHelper.h"
#include "assets/package/Bindings.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"
#include "platform/lua/LuaState.h"

namespace stalwyn {

void InstallNurvoFSHelperLua(lua_State* L) {
    lua::LuaSharedClass<pkg::BundleArchive>(L, "AssetPack")
        .Method<&pkg::BundleArchive::Contains>("Contains");
    lua::LuaClass<NurvoFSHelper>(L, "NurvoFSHelper")
        .Function<&NurvoFSHelper::OpenAssetPackSync>("OpenAssetPackSync")
        .Function<&NurvoFSHelper::OpenFromExternal>("OpenFromExternal")
        .Function<&NurvoFSHelper::OpenFromInternal>("OpenFromInternal")
        .Function<&NurvoFSHelper::OpenByEngineWebRequest>("OpenByEngineWebRequest");
}

}  // namespace stalwyn
