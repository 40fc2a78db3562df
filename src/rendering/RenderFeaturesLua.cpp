// Script binding of the render features' script-facing parts: the unique-skill stencil marks, the
// shared half-screen target, the camera capture, and the feature classes the debug tools name.
#include <optional>

#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"
#include "platform/render/Renderer.h"
#include "rendering/RegisterRenderingLua.h"
#include "rendering/features/Capture.h"
#include "rendering/features/UICameraBlur.h"
#include "rendering/features/UniqueSkill.h"

namespace stalwyn {

namespace {

using rendering::CameraCapture;
using rendering::RtManager;
using rendering::UniqueSkillHelper;

/// The stencil value a material marks with, or nil when it has no stencil property.
std::optional<int> GetStencil(const std::shared_ptr<render::Material>& material) {
    int value = 0;
    if (!UniqueSkillHelper::GetStencil(material.get(), value)) return std::nullopt;
    return value;
}

/// Scripts hold the half-screen target's texture (the handle is the pipeline's).
std::shared_ptr<engine::RenderTexture> GetCachedRtHalfScreen() { return RtManager::GetCachedRt_HalfScreen()->rt(); }

int CaptureState() { return static_cast<int>(CameraCapture::captureState()); }
void SetCaptureState(int state) {
    if (state >= 0 && state <= 2) CameraCapture::setCaptureState(static_cast<rendering::ECaptureState>(state));
}

}  // namespace

void InstallRenderFeaturesLua(lua_State* L) {
    using U = UniqueSkillHelper;
    lua::LuaClass<U>(L, "UniqueSkillHelper")
        .Function<&U::BeginSetCharacter>("BeginSetCharacter")
        .Function<&U::EndSetCharacter>("EndSetCharacter")
        .Function<&U::EndSetHitEffect>("EndSetHitEffect")
        .Function<&U::BeginSetUniqueSkillEffect>("BeginSetUniqueSkillEffect")
        .Function<&U::EndSetUniqueSkillEffect>("EndSetUniqueSkillEffect")
        .Function<&U::BeginSetHitEffect>("BeginSetHitEffect")
        .Function<&GetStencil>("GetStencil")
        .Function<&U::SetEditorMaterial>("SetEditorMaterial");
    lua::LuaClass<RtManager>(L, "RtManager")
        .Property<&RtManager::NeedRenderScreenBroken, &RtManager::setNeedRenderScreenBroken>("NeedRenderScreenBroken")
        .Function<&GetCachedRtHalfScreen>("GetCachedRt_HalfScreen")
        .Function<&RtManager::CreateCachedRt_HalfScreen>("CreateCachedRt_HalfScreen")
        .Function<&RtManager::ReleaseCachedRt_HalfScreen>("ReleaseCachedRt_HalfScreen");
    lua::LuaClass<CameraCapture>(L, "CameraCapture")
        .Function<&CameraCapture::Capture>("Capture")
        .Function<&CameraCapture::ReleaseCapture>("ReleaseCapture")
        .Property<&CaptureState, &SetCaptureState>("captureState")
        .Property<&CameraCapture::renderTexture>("renderTexture");
    lua::LuaClass<rendering::UICameraBlurRenderFeature>(L, "UICameraBlurRenderFeature");
    lua::LuaClass<rendering::UICameraBlurJustOnceRenderFeature>(L, "UICameraBlurJustOnceRenderFeature");
    lua::LuaClass<rendering::ScreenBrokenCaptureRenderFeature>(L, "ScreenBrokenCaptureRenderFeature");
    lua::LuaClass<rendering::CaptureRendererFeature>(L, "CaptureRendererFeature");
}

}  // namespace stalwyn
