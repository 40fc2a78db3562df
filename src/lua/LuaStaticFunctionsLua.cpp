// Script binding of the general script library.
#include "lua/LuaStaticFunctions.h"
#include "lua/libs/RegisterLuaLibs.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/widgets/object/GObject.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavTypes.h"
#include "platform/vcam/Brain.h"
#include "platform/vcam/VirtualCamera.h"
#include "assets/pools/ObjectRenderCacheInfo.h"

namespace stalwyn::lua {
namespace {

using F = LuaStaticFunctions;

// Binds the class in one chain: the template argument picks the C++ member at compile time, and
// the string is the name scripts look up. The string is therefore the contract with the scripts.
// Renaming a C++ member leaves them untouched, while changing a string breaks each script that
// uses it. A member added to the class stays out of this table until it gets a line here. An
// overloaded member cannot be named this way, since its address alone does not say which overload
// is meant.
void Install(lua_State* L) {
    // Runs each time a state is set up, and RegisterScriptSurface makes the same call, so the
    // registration has to tolerate being repeated. It comes before the class so that the nav types
    // are in place before a script can reach AddNavMeshObstacleComp.
    nav::RegisterNavTypes();
    // One name differs by necessity: xor is an operator token in C++, so the member is xor_ while
    // scripts see "xor". The Property entries at the end are used like fields, without a call;
    // GetClipboard is one of them despite its verb. OfflineType names two members, so reading and
    // assigning go through different functions.
    LuaClass<LuaStaticFunctions>(L, "LuaStaticFunctions")
        .Function<&F::OpaqueMaterial>("OpaqueMaterial")
        .Function<&F::FadeMaterial>("FadeMaterial")
        .Function<&F::SetGlobalSoftParticleHeight>("SetGlobalSoftParticleHeight")
        .Function<&F::SetSceneNodeLayer>("SetSceneNodeLayer")
        .Function<&F::SetSceneNodeTag>("SetSceneNodeTag")
        .Function<&F::GetLayerID>("GetLayerID")
        .Function<&F::SetChildrensLayerValue>("SetChildrensLayerValue")
        .Function<&F::Destroy>("Destroy")
        .Function<&F::SafeDestroySceneNode>("SafeDestroySceneNode")
        .Function<&F::PrintObjectName>("PrintObjectName")
        .Function<&F::SetParticleSystemSpeed>("SetParticleSystemSpeed")
        .Function<&F::PlayParticleSystem>("PlayParticleSystem")
        .Function<&F::StopParticleSystem>("StopParticleSystem")
        .Function<&F::PlayChildsParticleSystem>("PlayChildsParticleSystem")
        .Function<&F::StopChildsParticleSystem>("StopChildsParticleSystem")
        .Function<&F::ClearTrailRendererTrack>("ClearTrailRendererTrack")
        .Function<&F::EnabledCollider>("EnabledCollider")
        .Function<&F::AddSphereCollider>("AddSphereCollider")
        .Function<&F::AddObjectCacheInfo>("AddObjectCacheInfo")
        .Function<&F::AddNavMeshObstacleComp>("AddNavMeshObstacleComp")
        .Function<&F::AddDropItemComponent>("AddDropItemComponent")
        .Function<&F::GetCanvasGroup>("GetCanvasGroup")
        .Function<&F::GetAudioListener>("GetAudioListener")
        .Function<&F::SetAudioListenerEnabled>("SetAudioListenerEnabled")
        .Function<&F::AddRigidbody>("AddRigidbody")
        .Function<&F::GetDynamicBones>("GetDynamicBones")
        .Function<&F::SetScreenSpaceMaskShader>("SetScreenSpaceMaskShader")
        .Function<&F::UpdateScreenSpaceMaskParams>("UpdateScreenSpaceMaskParams")
        .Function<&F::CloseGoBaseCamera>("CloseGoBaseCamera")
        .Function<&F::SetAnimatorEnabled>("SetAnimatorEnabled")
        .Function<&F::GetAnimationClipsLength>("GetAnimationClipsLength")
        .Function<&F::PlayAnimator>("PlayAnimator")
        .Function<&F::GetCameraRigVirtualCamera>("GetCameraRigVirtualCamera")
        .Function<&F::GetCameraRigBrain>("GetCameraRigBrain")
        .Function<&F::SetXDamping>("SetXDamping")
        .Function<&F::SetCameraClearFlags>("SetCameraClearFlags")
        .Function<&F::SetContentSizeFitterEnabled>("SetContentSizeFitterEnabled")
        .Function<&F::SetPhsicScript>("SetPhsicScript")
        .Function<&F::PhysicsSimulateOnce>("PhysicsSimulateOnce")
        .Function<&F::DestroySplash>("DestroySplash")
        .Function<&F::UIToWorldPoint>("UIToWorldPoint")
        .Function<&F::WidgetUIToWorldPoint1>("WidgetUIToWorldPoint1")
        .Function<&F::WidgetUIToWorldPoint>("WidgetUIToWorldPoint")
        .Function<&F::SetGameSpeed>("SetGameSpeed")
        .Function<&F::GetDataPath>("GetDataPath")
        .Function<&F::GetStreamingAssetsPath>("GetStreamingAssetsPath")
        .Function<&F::GetPersistentDataPath>("GetPersistentDataPath")
        .Function<&F::IsDebug>("IsDebug")
        .Function<&F::xor_>("xor")
        .Function<&F::PrintLuaMessage>("PrintLuaMessage")
        .Function<&F::GetCharArray>("GetCharArray")
        .Function<&F::band>("band")
        .Function<&F::EncodeBase64>("EncodeBase64")
        .Function<&F::DecodeBase64>("DecodeBase64")
        .Function<&F::SetItemImageFun>("SetItemImageFun")
        .Function<&F::SetSkillImageFun>("SetSkillImageFun")
        .Function<&F::KeepAssetsCatch>("KeepAssetsCatch")
        .Property<&F::GetClipboard>("GetClipboard")
        .Property<&F::OfflineType, &F::setOfflineType>("OfflineType")
        .Property<&F::m_GetItemImage>("m_GetItemImage")
        .Property<&F::m_GetSkillImage>("m_GetSkillImage");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

// Install has internal linkage, so another binding source can define its own Install in the same
// namespace without a clash. This uniquely named wrapper is what other code links against.
void InstallLuaStaticFunctionsLua(lua_State* L) { lua::Install(L); }

}  // namespace stalwyn
