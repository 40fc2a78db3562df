#include "lua/LuaModule.h"

#include "assets/AssetsModule.h"
#include "lua/DestroyEvent.h"
#include "lua/LuaAssetReader.h"
#include "lua/LuaManager.h"
#include "lua/LuaStaticFunctions.h"
#include "lua/RegisterLuaLua.h"
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/libs/audio/AudioTypes.h"
#include "lua/libs/camera/CameraTypes.h"
#include "lua/libs/effect/EffectTime.h"
#include "lua/libs/effect/UnscaledTimeParticleSystem.h"
#include "lua/libs/input/DeviceForwarders.h"
#include "lua/libs/login/LoginSkeletal.h"
#include "lua/libs/minimap/MapAreaControl.h"
#include "lua/libs/racing/GameRacingBehaviours.h"
#include "lua/libs/uievents/SceneNodeClick.h"
#include "lua/libs/input/InputManager.h"
#include "lua/libs/tween/TweenDriver.h"
#include "lua/libs/video/EngineVideoController.h"
#include "lua/libs/racing/GameRacingStaticFunction.h"
#include "lua/libs/video/VideoTypes.h"
#include "lua/libs/uievents/UIEventsLua.h"
#include "platform/constraints/ConstraintsLibrary.h"
#include "platform/tween/TweenLibrary.h"
#include "platform/tween/TweenManager.h"

namespace stalwyn {

namespace {

void Init() { LuaManager::SetAssetReader(&LuaAssetReader::Read); }

void RegisterTypes() {
    RegisterAudioTypes();
    RegisterVideoTypes();
    RegisterCameraTypes();
    RegisterEffectTimeType();
    RegisterUnscaledTimeParticleSystemType();
    RegisterDeviceForwarderTypes();
    RegisterSceneNodeClickType();
    RegisterMapAreaControlType();
    RegisterLoginSkeletalType();
    RegisterGameRacingTypes();
}

void Shutdown() {
    // Tweens hold the scripts' callbacks: they end before the environment closes.
    tween::TweenManager::Reset();
    TweenDriver::Reset();
    InputManager::Reset();
    EngineVideoController::ResetSharedVolume();
    LuaStaticFunctions::Reset();
    LuaManager::Shutdown();
    DestroyEvent::ClearClass();
    GameRacingStaticFunction::Reset();
}

}  // namespace

const Module& LuaModule() {
    static const Module module{
        .name = "lua",
        .needs = {&AssetsModule()},
        .libraries = {&tween::TweenLibrary(), &constraints::ConstraintsLibrary()},
        .registerTypes = &RegisterTypes,
        // AutoRelease's event property hands out DestroyEvent objects: that class goes first.
        .bindings =
            {
                &InstallEngineExportTypesLua, &InstallLuaManagerLua, &InstallDestroyEventLua,
                &InstallAutoReleaseLua,
                &InstallLocalConfigManagerLua, &InstallDFAAlgorithmLua, &InstallLuaDebugToolLua,
                &InstallAudioManagerLua, &InstallOneShotMusicPlayerLua,
                &InstallStalwynAudioSourceLua, &InstallConstraintStaticFunctionLua,
                &InstallTweenDriverLua, &InstallTransformStaticFunctionsLua,
                &InstallRectTransformStaticFunctionsLua, &InstallPointerEventDataLua,
                &InstallUIDragEventBehaviourLua, &InstallUIPointEventBehaviourLua,
                &InstallUIEventStaticFunctionsLua, &InstallSceneNodeClickLua,
                &InstallLoadFunctionsLua, &InstallCameraStaticFunctionLua,
                &InstallBattleCameraBehaviourLua,
                &InstallMaterialStaticFunctionsLua, &InstallEffectStaticFunctionsLua,
                &InstallTemplateStaticFunctionsLua, &InstallLuaStaticFunctionsLua,
                &InstallMoveComponentLua, &InstallBattleAssetPoolLua,
                &InstallDebugStaticFunctionsLua,
                &InstallMapAreaControlLua, &InstallSceneEffectControlLuaLua,
                &InstallLoginSkeletalLua, &InstallGameRacingStaticFunctionLua,
                &InstallPhysicsStaticFunctionsLua, &InstallEngineVideoControllerLua,
#if STALWYN_REMOTE_LUA_DEBUG
                // Debug builds only: the debugger's file access to the Lua code folder.
                &InstallLuaRemoteDebugHelperLua,
#endif
            },
        .init = &Init,
        .shutdown = &Shutdown,
    };
    return module;
}

void RegisterLuaLua() {
    RegisterModuleSurface(LuaModule());
    // The loader sits in this library, above the asset layer, so the asset layer cannot install
    // it when its manager comes up; this runs before any script does.
    Init();
}

}  // namespace stalwyn
