// Script binding of the material library.
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/libs/material/MaterialStaticFunctions.h"
#include "platform/eventsystem/Image.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn::lua {
namespace {

using F = MaterialStaticFunctions;

// Binds the static functions under the table name scripts use. The quoted strings are the
// script-side names and are independent of the C++ identifiers: renaming a C++ function leaves
// scripts working as long as its string stays, while changing a string breaks the scripts that
// call the old name.
void Install(lua_State* L) {
    LuaClass<MaterialStaticFunctions>(L, "MaterialStaticFunctions")
        .Function<&F::Get>("Get")
        .Function<&F::GetImageMaterial>("GetImageMaterial")
        .Function<&F::GetMaterialsInChildren>("GetMaterialsInChildren")
        .Function<&F::CopyAndUseMaterialsInChildren>("CopyAndUseMaterialsInChildren")
        .Function<&F::CopyAndUseMeshRendererMaterialsInChildren>(
            "CopyAndUseMeshRendererMaterialsInChildren")
        .Function<&F::CopyAndUseParticleSystemRendererMaterialsInChildren>(
            "CopyAndUseParticleSystemRendererMaterialsInChildren")
        .Function<&F::SetScaleRuleNum>("SetScaleRuleNum")
        .Function<&F::SetEffectTimeUpdate>("SetEffectTimeUpdate")
        .Function<&F::ChangeLiquidProgressValue>("ChangeLiquidProgressValue")
        .Function<&F::ChangeMaterialColor>("ChangeMaterialColor")
        .Function<&F::ChangeMainTexture>("ChangeMainTexture");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

// Install has internal linkage in the unnamed namespace, so this wrapper in namespace stalwyn is
// what other code can link against.
void InstallMaterialStaticFunctionsLua(lua_State* L) { lua::Install(L); }

}  // namespace stalwyn
