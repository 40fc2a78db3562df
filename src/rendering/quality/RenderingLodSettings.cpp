/*
 * Applies the quality switches to the places that use them: the pipeline asset, the main camera,
 * global shader values and the shared RenderingLodState. What has no other home is remembered in
 * one lazily made State. Making it records the asset's two copy settings, so S() has to run before
 * anything overwrites them; this is why many setters call it and ignore the result. Getters answer
 * from that State, from RenderingLodState or from the renderer itself. Reset forgets the State,
 * and the next use records afresh.
 */
#include "rendering/quality/RenderingLodSettings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/log/Log.h"
#include "lua/libs/camera/CameraStaticFunction.h"
#include "platform/device/Console.h"
#include "platform/render/RenderingLodState.h"
#include "platform/render/Shader.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/render/pipeline/PipelineRenderer.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "rendering/pipeline/RenderTextureRequire.h"
#include "ui/UIManager.h"

namespace stalwyn::rendering {

using render::GraphicsSettings;
using render::RenderingLodState;
using render::Shader;

namespace {

struct State {
    CustomAntiAliasingType aaType = CustomAntiAliasingType::None;
    RenderingLodType renderingLodType = RenderingLodType::Custom;
    bool enableDynamicBone = true;
    bool enableFullTextureResolution = false;
    bool enableCloseSpecular = false;
    bool enableRimeLight = false;
    // The transparent mask saved when transparent rendering is switched off; 0 means nothing has
    // been saved yet.
    int oldTranparentLayerMask = 0;
    bool isEnableCopyDepthPass = true;
    bool isEnableCopyColorPass = true;
    // The asset's own two settings as found on first use. Switching a copy pass back on restores
    // these instead of forcing true.
    bool enableCopyDepthInAsset = false;
    bool enableCopyColorInAsset = false;
    bool closeEmissive = false;
};

// An optional, so that Reset can return to the state of never having been used. References
// obtained from S() end with it.
std::optional<State>& Slot() {
    static std::optional<State> state;
    return state;
}

/// The first use reads the pipeline asset's two copy settings, then the two keywords; nothing is
/// applied. Without a pipeline asset the copy settings start off (and the switches that need the
/// asset do nothing until one exists).
State& S() {
    auto& slot = Slot();
    if (!slot) {
        State s;
        if (auto asset = GraphicsSettings::defaultRenderPipeline()) {
            s.enableCopyDepthInAsset = asset->supportsCameraDepthTexture;
            s.enableCopyColorInAsset = asset->supportsCameraOpaqueTexture;
        } else {
            engine::Console::LogError("RenderingLodSettings: no render pipeline asset in the graphics settings");
        }
        s.enableCloseSpecular = Shader::IsKeywordEnabled("_CLOSESPECULAR_ON");
        s.enableRimeLight = Shader::IsKeywordEnabled("_CLOSERIMLIGHT_ON");
        slot = s;
    }
    return *slot;
}

/// The first renderer named "ForwardRenderer" of the current pipeline; logs when there is no
/// pipeline at all.
render::PipelineRenderer* ForwardRenderer() {
    auto asset = GraphicsSettings::currentRenderPipeline();
    if (!asset) {
        engine::Console::LogError("No render pipeline asset found");
        return nullptr;
    }
    // The list may hold empty slots, hence the null check before the name. The returned pointer is
    // not owned by the caller.
    for (auto& renderer : asset->renderers)
        if (renderer && renderer->name() == "ForwardRenderer") return renderer.get();
    return nullptr;
}

}  // namespace

// The subscription functions pass straight through to RenderingLodState and leave the State
// unmade. An id must go back to the remove function that matches its add.
RenderingLodSettings::SubscriptionId RenderingLodSettings::AddEffectLodLevelChanged(std::function<void(int)> handler) {
    return RenderingLodState::AddEffectLodLevelChanged(std::move(handler));
}
void RenderingLodSettings::RemoveEffectLodLevelChanged(SubscriptionId id) { RenderingLodState::RemoveEffectLodLevelChanged(id); }
RenderingLodSettings::SubscriptionId RenderingLodSettings::AddPlannarReflectionEnableStateanged(std::function<void(bool)> handler) {
    return RenderingLodState::AddPlanarReflectionChanged(std::move(handler));
}
void RenderingLodSettings::RemovePlannarReflectionEnableStateanged(SubscriptionId id) {
    RenderingLodState::RemovePlanarReflectionChanged(id);
}

// Only records the chosen type; no other setting follows from it here.
void RenderingLodSettings::SwitchRenderingLodType(int renderingLodType) {
    S().renderingLodType = static_cast<RenderingLodType>(renderingLodType);
}
int RenderingLodSettings::sRenderingLodType() { return static_cast<int>(S().renderingLodType); }

void RenderingLodSettings::SetEffectLodLevel(int effectLodLevel) {
    S();
    // An unchanged level ends here, without a store or a log line.
    if (effectLodLevel == RenderingLodState::effectLodLevel()) return;
    RenderingLodState::setEffectLodLevel(effectLodLevel);
    Log::LogInfoFormat(kTag, "effect lod level set to : {0}", effectLodLevel);
}
int RenderingLodSettings::EffectLodLevel() { return RenderingLodState::effectLodLevel(); }

void RenderingLodSettings::UsePostProcessing(bool usePostProcessing) {
    S();
    // The comparison is with the shared flag, not with the camera's own, so repeating the current
    // value does not touch the camera.
    if (usePostProcessing == RenderingLodState::postProcessingEnabled()) return;
    // During a scene load there may be no main camera: the switch is kept for the next one.
    if (auto camera = CameraStaticFunction::GetMainCamera()) camera->renderPostProcessing = usePostProcessing;
    RenderingLodState::setPostProcessingEnabled(usePostProcessing);
    Log::LogInfoFormat(kTag, "post processing enabled: {0}", usePostProcessing);
}
bool RenderingLodSettings::EnablePostPorcessing() { return RenderingLodState::postProcessingEnabled(); }

// The numbers are those SetAntiAliasing takes: sample counts for MSAA, then 11 to 13 for the other
// kinds. An unlisted number comes back as its digits, so 3 gives "3", which keeps the warning
// useful.
std::string RenderingLodSettings::AntiAliasingName(int type) {
    switch (type) {
        case 0: return "None";
        case 2: return "MSAA_2x";
        case 4: return "MSAA_4x";
        case 8: return "MSAA_8x";
        case 11: return "SMAA";
        case 12: return "FXAA";
        case 13: return "TAA";
        default: return std::to_string(type);
    }
}

void RenderingLodSettings::SetAntiAliasing(int type) {
    S();
    auto asset = GraphicsSettings::defaultRenderPipeline();
    auto camera = CameraStaticFunction::GetMainCamera();
    using Mode = engine::Camera::AntialiasingMode;
    // Sets all three values together, so choosing one kind switches the others off. Type 4, for
    // example, gives no SMAA, 4 samples and camera mode None. Asset and camera are checked
    // separately; when one is absent the other is still set.
    auto apply = [&](bool smaa, int msaa, Mode mode) {
        if (asset) {
            asset->m_UseSMAA = smaa;
            asset->msaaSampleCount = msaa;
        }
        if (camera) camera->antialiasing = mode;
    };
    switch (type) {
        case 0: apply(false, 0, Mode::None); return;
        case 11: apply(true, 0, Mode::SubpixelMorphological); return;
        case 12: apply(false, 0, Mode::FastApproximate); return;
        case 13: Log::LogWarning(kTag, "Unsupported anti-aliasing type : " + AntiAliasingName(type)); return;
        // Only real sample counts reach the asset: another value with one of these bits set
        // would leave the pipeline with a count no device has.
        case 2: case 4: case 8: apply(false, type, Mode::None); return;
        default: Log::LogWarning(kTag, "Unknown anti-aliasing type : " + AntiAliasingName(type)); return;
    }
}

// A limit of 1 drops the largest mip level, so a 1024 texel texture is used at 512; 0 keeps it
// whole. The State starts at false without writing the limit, so the two are only tied together
// from the first call on.
void RenderingLodSettings::UseFullTextureResolution(bool needUse) {
    S().enableFullTextureResolution = needUse;
    render::QualitySettings::globalTextureMipmapLimit = needUse ? 0 : 1;
}
bool RenderingLodSettings::EnableFullFullTextureResolution() { return S().enableFullTextureResolution; }

// The scale is held to 0.1 to 2: 3 becomes 2 and 0.05 becomes 0.1. NaN and infinity become 1, and
// are tested first because a clamp lets NaN through. Without a current pipeline the value is
// dropped, not kept for later.
void RenderingLodSettings::SetRenderScale(float renderScale) {
    S();
    auto asset = GraphicsSettings::currentRenderPipeline();
    if (!asset) return;
    // A script value of any size would otherwise size every camera target by it.
    asset->renderScale = std::isfinite(renderScale) ? std::clamp(renderScale, 0.1f, 2.0f) : 1.0f;
}

void RenderingLodSettings::SetShaderLOD(int value) {
    S();
    Shader::globalMaximumLOD = value;
}

// Mode 1 puts the UI camera on the main camera's stack; mode 2 empties the stack and hands the UI
// camera over through m_UICamera. The mode is checked first, so an unknown one changes nothing,
// and without a main camera neither mode has an effect.
void RenderingLodSettings::SetUICameraMode(int mode) {
    S();
    if (mode != 1 && mode != 2) {
        engine::Console::LogError("RenderingLodSettings.SetUICameraMode: unknown UI camera mode " + std::to_string(mode));
        return;
    }
    auto camera = CameraStaticFunction::GetMainCamera();
    auto ui = UIManager::GetWidgetUICamera();
    if (!camera) return;
    if (mode == 2) {
        camera->cameraStack.clear();
        camera->m_UICamera = ui;
        return;
    }
    // Stack entries are weak, so one holding only destroyed cameras counts as empty and is
    // rebuilt. A single live camera ends the call with the stack and m_UICamera as they were.
    bool empty = std::none_of(camera->cameraStack.begin(), camera->cameraStack.end(),
                              [](const std::weak_ptr<engine::Camera>& c) { return !c.expired(); });
    if (!empty) return;
    camera->cameraStack.clear();
    if (ui) camera->cameraStack.push_back(ui);
    camera->m_UICamera.reset();
}

bool RenderingLodSettings::EnableCloseSpecular() { return S().enableCloseSpecular; }
// The keyword is switched before S() runs. On a first call S() therefore reads the new keyword
// state, and the assignment stores the same value.
void RenderingLodSettings::setEnableCloseSpecular(bool value) {
    if (value) Shader::EnableKeyword("_CLOSESPECULAR_ON");
    else Shader::DisableKeyword("_CLOSESPECULAR_ON");
    S().enableCloseSpecular = value;
}

bool RenderingLodSettings::EnableRimLight() { return S().enableRimeLight; }
// The switch reaches shaders as a global number, 1 or 0, and the State keeps the flag for the
// getter.
void RenderingLodSettings::setEnableRimLight(bool value) {
    Shader::SetGlobalFloat("_RimLight", value ? 1.0f : 0.0f);
    S().enableRimeLight = value;
}

bool RenderingLodSettings::CloseEmissive() { return S().closeEmissive; }
// Works like the rim light switch, but its flag starts at false without consulting any shader
// state.
void RenderingLodSettings::setCloseEmissive(bool value) {
    Shader::SetGlobalFloat("_CloseEmissive", value ? 1.0f : 0.0f);
    S().closeEmissive = value;
}

bool RenderingLodSettings::EnableDynamicBone() { return S().enableDynamicBone; }
// Stores and logs the flag and touches nothing else; it takes effect only where EnableDynamicBone
// is read.
void RenderingLodSettings::setEnableDynamicBone(bool value) {
    S().enableDynamicBone = value;
    Log::LogInfoFormat(kTag, "dynamicbone enabled: {0}", value);
}

bool RenderingLodSettings::EnablePlannarReflection() {
    S();
    return RenderingLodState::planarReflectionEnabled();
}
// The value lives in RenderingLodState alone, with no second copy here that could drift from it.
// Setting the current value again does nothing.
void RenderingLodSettings::setEnablePlannarReflection(bool value) {
    S();
    if (value == RenderingLodState::planarReflectionEnabled()) return;
    RenderingLodState::setPlanarReflectionEnabled(value);
}

// Reads the renderer's mask each time, so a change made elsewhere is seen. Without a matching
// renderer the answer is false.
bool RenderingLodSettings::WillRenderTransparent() {
    S();
    auto* renderer = ForwardRenderer();
    return renderer && renderer->transparentLayerMask != 0;
}

// Switching off saves the mask and zeroes it; switching on puts it back. A mask of 6 is saved as 6
// and becomes 0. A second switch-off finds 0 and skips the save, which would otherwise lose the 6.
// Switching on leaves a nonzero mask alone, and a zero mask stays 0 if none was ever saved.
void RenderingLodSettings::setWillRenderTransparent(bool isEnabled) {
    auto& s = S();
    auto* renderer = ForwardRenderer();
    if (!renderer) return;
    if (isEnabled) {
        if (renderer->transparentLayerMask == 0) renderer->transparentLayerMask = s.oldTranparentLayerMask;
    } else if (renderer->transparentLayerMask != 0) {
        s.oldTranparentLayerMask = renderer->transparentLayerMask;
        renderer->transparentLayerMask = 0;
    }
}

bool RenderingLodSettings::IsEnableCopyDepthPass() { return S().isEnableCopyDepthPass; }
void RenderingLodSettings::setIsEnableCopyDepthPass(bool value) {
    // This must come before the asset is written: on first use S() records the asset's depth
    // setting, and recording it after the write below would keep false as the value to restore.
    auto& s = S();
    auto& manager = RenderTextureRequireManager::Instance();
    auto asset = GraphicsSettings::defaultRenderPipeline();
    if (value) {
        manager.IsInDepthDebugMode = false;
        // Restores the recorded setting: an asset that began with the depth texture off stays off.
        if (asset) asset->supportsCameraDepthTexture = s.enableCopyDepthInAsset;
    } else {
        manager.IsInDepthDebugMode = true;
        // The count starts from zero at each switch-off.
        manager.DebugDepthCount = 0;
        if (asset) asset->supportsCameraDepthTexture = false;
    }
    s.isEnableCopyDepthPass = value;
}

bool RenderingLodSettings::IsEnableCopyColorPass() { return S().isEnableCopyColorPass; }
// The colour counterpart of the depth switch, with the same need to call S() before writing the
// asset. It also changes the main camera, when there is one.
void RenderingLodSettings::setIsEnableCopyColorPass(bool value) {
    auto& s = S();
    auto& manager = RenderTextureRequireManager::Instance();
    auto asset = GraphicsSettings::defaultRenderPipeline();
    if (value) {
        manager.IsInOpaqueDebugMode = false;
        if (asset) asset->supportsCameraOpaqueTexture = s.enableCopyColorInAsset;
    } else {
        manager.IsInOpaqueDebugMode = true;
        manager.DebugOpaqueCount = 0;
        // The camera's depth option, as the game has always switched it; turning the copy back
        // on leaves it off.
        if (auto camera = CameraStaticFunction::GetMainCamera())
            camera->requiresDepthOption = engine::Camera::CameraOverrideOption::Off;
        if (asset) asset->supportsCameraOpaqueTexture = false;
    }
    s.isEnableCopyColorPass = value;
}

CustomAntiAliasingType RenderingLodSettings::aaType() { return S().aaType; }
int RenderingLodSettings::oldTransparentLayerMask() { return S().oldTranparentLayerMask; }

// Asset, camera and shader globals are not put back here. The next use records the asset's copy
// settings as they stand then, so a copy pass still switched off would be recorded as off.
void RenderingLodSettings::Reset() {
    Slot().reset();
    RenderingLodState::Reset();
}

}  // namespace stalwyn::rendering
