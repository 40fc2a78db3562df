/*
 * Drives the look of a character through its materials: highlight, fade, dissolve, shadows, proxy
 * meshes and material swaps. RefreshMaterial fills m_Materials with one record per skin material
 * that has a blend property, and most setters and the steps run by Update write through these
 * records. A record also keeps the values needed to undo a fade, so it must be reset before it is
 * dropped. OnEnable builds the records; OnDisable resets them, ends the highlight and puts
 * replaced materials back. A count shared by the instances switches the highlight render feature.
 */
#include "character/effects/CharacterEffect.h"

#include <algorithm>
#include <cmath>

#include "assets/pools/MaterialPool.h"
#include "character/effects/CacheUnitState.h"
#include "character/effects/RenderFeatureDynamicActivator.h"
#include "core/easing/CurveAsset.h"
#include "core/log/Log.h"
#include "lua/libs/camera/CameraStaticFunction.h"
#include "platform/device/Console.h"
#include "platform/math/LayerMask.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Shader.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/render/pipeline/PipelineRenderer.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "platform/render/pipeline/RenderPass.h"
#include "platform/render/pipeline/RenderPipeline.h"

namespace stalwyn {
namespace {

using render::Material;
using render::Shader;

// Shader property, keyword and pass ids looked up by name once, so that the per-frame steps work
// with integers. Pass names go through KeywordToID as well.
struct Ids {
    int StencilRef = Shader::PropertyToID("_StencilRef");
    int ClipZOffset = Shader::PropertyToID("_ClipZOffset");
    int GroundOffset = Shader::PropertyToID("_GroundOffset");
    int DissolveMode = Shader::PropertyToID("_DissolveMode");
    int DitherAlpha = Shader::PropertyToID("_DitherAlpha");
    int DissolveFactor = Shader::PropertyToID("_DissolveFactor");
    int OutSideHighlightWidth = Shader::PropertyToID("_OutSideHighlightWidth");
    int OutSideHighlightColor = Shader::PropertyToID("_OutSideHighlightColor");
    int OutSideAdditionalHighlightWidth = Shader::PropertyToID("_OutSideAdditionalHighlightWidth");
    int OutSideAdditionalHighlightColor = Shader::PropertyToID("_OutSideAdditionalHighlightColor");
    int LightDirMirro = Shader::PropertyToID("_LightDirMirro");
    int BlendMode = Shader::PropertyToID("_BlendMode");
    int AngleDirect = Shader::PropertyToID("_AngleDirect");
    int CharacterDarkerPercent = Shader::PropertyToID("_CharacterDarkerPercent");
    int OpacityScale = Shader::PropertyToID("_OpacityScale");
    int SrcBlend = Shader::PropertyToID("_SrcBlend");
    int DstBlend = Shader::PropertyToID("_DstBlend");
    int ZWrite = Shader::PropertyToID("_ZWrite");
    int Root = Shader::PropertyToID("_Root");
    int kwCutoff = Shader::KeywordToID("CUTOFF_ON");
    int kwEnableDissolve = Shader::KeywordToID("_ENABLE_DISSOLVE");
    int kwLegacyDissolve = Shader::KeywordToID("_ENABLEDISSOLVE_ON");
    int kwDissolveOff = Shader::KeywordToID("_DISSOLVEMODE_OFF");
    int kwDissolveDissolve = Shader::KeywordToID("_DISSOLVEMODE_DISSOLVE");
    int kwDissolveDither = Shader::KeywordToID("_DISSOLVEMODE_DITHER");
    int passOutSide = Shader::KeywordToID("OutSideHighlight");
    int passOutSideAdditional = Shader::KeywordToID("OutSideAdditionalHighlight");
    int passOutLine = Shader::KeywordToID("OutLine");
    int passShadowCaster = Shader::KeywordToID("ShadowCaster");
    int passPlanarShadow = Shader::KeywordToID("PlanarShadow");
    int passTranslucentPreDepth = Shader::KeywordToID("TranslucentPreDepth");
};

// The function-local static is built at the first call, so no shader lookup runs during static
// initialisation.
const Ids& Id() {
    static const Ids ids;
    return ids;
}

// Alpha is scaled with the colour: at k = 0.5 an alpha of 1 becomes 0.5.
Color Scale(Color c, float k) { return Color{c.r * k, c.g * k, c.b * k, c.a * k}; }

// The point of the controller's capsule nearest to `point`, in world space.
Vector3 ClosestPointOnCapsule(const physics::CharacterController& controller, Vector3 point) {
    const engine::Node* n = controller.node();
    const Vector3 center = n->position() + n->rotation() * controller.center;
    const Vector3 up = n->rotation() * Vector3(0, 1, 0);
    // Half the length of the capsule's inner axis: height 2 and radius 0.5 give 0.5. A capsule
    // shorter than its diameter would give a negative value, and the clamp below needs its low
    // bound not above its high one, so it becomes 0 and the shape a sphere.
    const float half = std::max(0.0f, controller.height * 0.5f - controller.radius);
    const float along = std::clamp(glm::dot(point - center, up), -half, half);
    const Vector3 axisPoint = center + up * along;
    const Vector3 out = point - axisPoint;
    const float distance = glm::length(out);
    // A point inside the capsule is its own nearest point, so callers measure a distance of 0.
    // This also keeps a point on the axis, with distance 0, away from the division below.
    if (distance <= controller.radius) return point;
    return axisPoint + out * (controller.radius / distance);
}

}  // namespace

// Number of enabled instances: OnEnable adds one and OnDisable takes one away, each followed by
// RefreshRenderFeatureState.
int32_t CharacterEffect::s_ScriptCount = 0;
// These two distances, shared by all instances, set the camera dither range: it begins 0.2 + 0.4 =
// 0.6 beyond the near plane and is complete at 0.2 beyond it.
float CharacterEffect::_ditherDistanceFromClip = 0.4f;
float CharacterEffect::_ditherClipPlane = 0.2f;

CharacterEffect::~CharacterEffect() = default;

void CharacterEffect::ResetScriptCount() {
    s_ScriptCount = 0;
    RefreshRenderFeatureState();
}

// --- life cycle ----------------------------------------------------------------------------------

void CharacterEffect::Awake() {
    ApplyShadowState();
    // With false an existing effect proxy is switched off, but none is created.
    RefreshProxyMeshState(false);
}

void CharacterEffect::OnEnable() {
    RenderFeatureDynamicActivator::RegisterSceneOperatorCallback();
    // Must come before WriteDarkPercent, which writes only to materials that already have a
    // record.
    RefreshMaterial();
    ++s_ScriptCount;
    RefreshRenderFeatureState();
    WriteDarkPercent();
    if (m_MeshRenderers.empty())
        if (engine::Node* self = node())
            for (const auto& renderer : self->GetComponentsInChildren<render::Renderer>(false))
                m_MeshRenderers.push_back(renderer);
}

void CharacterEffect::OnDisable() {
    // The records stay in the list after this. Resetting them again in the next RefreshMaterial
    // does nothing, because their saved blend mode is then -1.
    for (auto& info : m_Materials) ResetRecord(info);
    ResetHighLight();
    // Lowered before the refresh so that the last instance to be disabled turns the feature off.
    --s_ScriptCount;
    RefreshRenderFeatureState();
    StopMaterialAnimation();
    RevertMaterial();
}

void CharacterEffect::Update() {
    HighlightStep();
    MaterialAnimationStep();
    // Without records there is nothing to fade or follow, but the highlight and animation steps
    // above still run.
    if (m_Materials.empty()) return;
    FadeStep();
    NodeFollowingStep();
}

// --- materials -----------------------------------------------------------------------------------

std::vector<std::shared_ptr<render::SkinnedMeshRenderer>> CharacterEffect::SkinRenderers() const {
    std::vector<std::shared_ptr<render::SkinnedMeshRenderer>> out;
    engine::Node* self = node();
    if (self == nullptr) return out;
    auto cache = self->GetComponent<CacheUnitState>();
    // A prepared list wins even if its nodes yield no skinned renderer; the hierarchy search is
    // used only when the cache is missing or its list is empty. That search does not leave out the
    // ignored subtrees.
    if (cache && !cache->skinSceneNodes.empty()) {
        for (const auto& skin : cache->skinSceneNodes)
            if (engine::IsAlive(skin))
                if (auto renderer = skin->GetComponent<render::SkinnedMeshRenderer>()) out.push_back(renderer);
        return out;
    }
    return self->GetComponentsInChildren<render::SkinnedMeshRenderer>(true);
}

void CharacterEffect::RefreshMaterial() {
    // The original blend mode and queue live only in the records, so they are restored before the
    // list is cleared. Otherwise the new records would take the faded values for the originals.
    for (auto& info : m_Materials) ResetRecord(info);
    m_Materials.clear();
    const auto& ids = Id();
    for (const auto& renderer : SkinRenderers()) {
        for (const auto& material : renderer->materials()) {
            if (!material) continue;
            // A material without the blend property gets no record, so fade, dissolve and
            // highlight do not reach it. It still gets the pass defaults at the end of the loop.
            if (material->HasProperty(ids.BlendMode)) {
                MaterialInfo info;
                info.m_Material = material;
                info.m_EnableCasterShadow = material->GetShaderPassEnabled(ids.passShadowCaster);
                if (material->HasProperty(ids.AngleDirect)) {
                    info.m_isHairMaterial = true;
                    // The unscaled direction, kept as the base that NodeFollowingStep multiplies
                    // by the node's scale.
                    info.m_OldHairDir = Vector3(material->GetVector(ids.AngleDirect));
                }
                // Read before any fade changes it; ResetRecord writes this queue back.
                info.m_RenderQueue = material->effectiveRenderQueue();
                // Only shaders with "Character" in their name have a leftover dissolve cleared.
                if (material->shader().find("Character") != std::string::npos) {
                    material->DisableKeyword(ids.kwEnableDissolve);
                    material->SetFloat(ids.DissolveFactor, 0.0f);
                }
                m_Materials.push_back(std::move(info));
            } else {
                engine::Console::LogWarning(
                    "CharacterEffect script does not take effect because material has not blend property!");
            }
            // Starting state without highlight: the ordinary outline is on and both highlight
            // passes are off.
            material->SetShaderPassEnabled(ids.passOutSide, false);
            material->SetShaderPassEnabled(ids.passOutSideAdditional, false);
            material->SetShaderPassEnabled(ids.passOutLine, true);
        }
    }
    // Fade goes first because ApplyBlendMethod sets the ShadowCaster pass from the record; the
    // shadow state then has the last word.
    ApplyFadeSwitch();
    ApplyShadowState();
}

void CharacterEffect::SetOffset(float dis) {
    // The sign is turned round: a dis of 0.1 is written as -0.1.
    for (auto& info : m_Materials) info.m_Material->SetFloat(Id().ClipZOffset, -dis);
}

void CharacterEffect::WriteDarkPercent() {
    for (auto& info : m_Materials) info.m_Material->SetFloat(Id().CharacterDarkerPercent, m_darkstate);
}

void CharacterEffect::setDarkPercent(float value) {
    // The clamped value is kept in the member so that OnEnable can write it again to newly built
    // records; 1.5 is stored as 1.
    m_darkstate = std::clamp(value, 0.0f, 1.0f);
    WriteDarkPercent();
}

void CharacterEffect::SetLightDirMirrorByScaleX(float scaleX) {
    // Only the sign counts: -2 writes 1, while 0 and positive scales write 0.
    for (auto& info : m_Materials)
        if (info.m_Material->HasProperty(Id().LightDirMirro))
            info.m_Material->SetFloat(Id().LightDirMirro, scaleX < 0 ? 1.0f : 0.0f);
}

void CharacterEffect::setMeshActive(bool value) {
    _meshActive = value;
    // Switches the renderers' nodes, not the renderers themselves, so whatever else sits on those
    // nodes is affected too. Renderers that are gone are skipped.
    for (const auto& weak : m_MeshRenderers)
        if (auto renderer = weak.lock(); engine::IsAlive(renderer) && renderer->node())
            renderer->node()->SetActive(value);
}

// --- render feature ------------------------------------------------------------------------------

void CharacterEffect::RefreshRenderFeatureState() {
    // Without a main camera the feature keeps its present state until the next refresh.
    if (!CameraStaticFunction::GetMainCamera()) return;
    auto& renderer = render::RenderPipeline::RendererFor(render::GraphicsSettings::currentRenderPipeline().get());
    // With two characters enabled, disabling one leaves a count of 1 and the feature stays on.
    for (const auto& feature : renderer.rendererFeatures())
        if (feature && feature->name == "HighLightEffect") feature->isActive = s_ScriptCount > 0;
}

// --- highlight -----------------------------------------------------------------------------------

void CharacterEffect::HighlightStep() {
    const auto& ids = Id();
    // Runs once per mode change. Stencil and passes are set here, while widths and colours are
    // written every frame further down.
    if (m_HighlightMode != m_LastHighlightMode) {
        // Restarts the enhancement phase, also when changing from one highlight mode to another.
        m_HighlightStartTime = engine::Time::time();
        const bool on = m_HighlightMode != HighlightMode::_NONE;
        // Double mode includes the single pass and adds a second one on top.
        const bool single = m_HighlightMode == HighlightMode::_SINGLE || m_HighlightMode == HighlightMode::_DOUBLE;
        const bool twice = m_HighlightMode == HighlightMode::_DOUBLE;
        for (auto& info : m_Materials) {
            Material* m = info.m_Material.get();
            if (m->HasProperty(ids.StencilRef)) {
                int stencil = m->GetInt(ids.StencilRef);
                // Touches only the bit with value 2, so other stencil bits survive: 5 becomes 7
                // when switched on and 5 again when switched off.
                stencil = on ? (stencil | 2) : (stencil & ~2);
                m->SetInt(ids.StencilRef, stencil);
            }
            m->SetShaderPassEnabled(ids.passOutSide, single);
            m->SetShaderPassEnabled(ids.passOutSideAdditional, twice);
            // The ordinary outline gives way while a highlight pass draws and comes back when
            // neither does.
            m->SetShaderPassEnabled(ids.passOutLine, !single && !twice);
        }
        m_LastHighlightMode = m_HighlightMode;
    }
    if (m_HighlightMode == HighlightMode::_NONE) return;

    const float t = static_cast<float>(engine::Time::time() - m_HighlightStartTime);
    const float T = m_HighlightEnhancementTime;
    const float I = m_HighlightEnhancementColorIntensity;
    const float w = m_MinHighlightWidth;
    float k = 1;
    float c = 1;
    // After the enhancement time the width pulses with the absolute sine, starting from 0. An
    // enhancement time of 0 comes here at once, so nothing is divided by it.
    if (t >= T) {
        k = static_cast<float>(std::fabs(std::sin(static_cast<double>(t - T) * m_HighlightSpeed)));
    } else if (T != 0) {
        // Full width for the first half, then a straight fall to w. With T = 1 and w = 0.2, t =
        // 0.75 gives 0.5 * (0.2 - 1) + 1 = 0.6.
        k = t <= T / 2 ? 1.0f : (t / (T / 2) - 1) * (w - 1) + 1;
        const float first = I + (t / T) * (1 - I);
        const float second = 1 + (t / T) * (I - 1);
        // std::min would hand back a NaN first argument, so that case takes the second line
        // directly.
        c = std::isnan(first) ? second : std::min(first, second);
    }
    const bool twice = m_HighlightMode == HighlightMode::_DOUBLE;
    for (auto& info : m_Materials) {
        Material* m = info.m_Material.get();
        // Keeps the width from dropping under the minimum when the pulse passes through 0.
        m->SetFloat(ids.OutSideHighlightWidth, std::max(k * m_OutSideHighlightWidth, w));
        m->SetColor(ids.OutSideHighlightColor, Scale(m_OutSideHighlightColor, c));
        if (twice) {
            m->SetFloat(ids.OutSideAdditionalHighlightWidth, std::max(k * m_OutSideAdditionalHighlightWidth, w));
            m->SetColor(ids.OutSideAdditionalHighlightColor, Scale(m_OutSideAdditionalHighlightColor, c));
        }
    }
}

void CharacterEffect::ResetHighLight() {
    if (m_HighlightMode == HighlightMode::_NONE) return;
    // m_HighlightMode itself is left alone, so after the component is enabled again HighlightStep
    // sees a change and switches the highlight back on.
    m_LastHighlightMode = HighlightMode::_NONE;
    const auto& ids = Id();
    for (auto& info : m_Materials) {
        Material* m = info.m_Material.get();
        if (m->HasProperty(ids.StencilRef)) m->SetInt(ids.StencilRef, m->GetInt(ids.StencilRef) & ~2);
        m->SetShaderPassEnabled(ids.passOutSide, false);
        m->SetShaderPassEnabled(ids.passOutSideAdditional, false);
        m->SetShaderPassEnabled(ids.passOutLine, true);
    }
}

// --- fade and blend modes ------------------------------------------------------------------------

void CharacterEffect::setEnableOpacity(bool value) {
    // Setting the same value again must not restart the fade clock in ApplyFadeSwitch.
    if (value == m_EnableOpacity) return;
    m_EnableOpacity = value;
    ApplyFadeSwitch();
}

void CharacterEffect::ApplyFadeSwitch() {
    // Zero point of the opacity curve; RefreshMaterial also comes through here and so restarts a
    // running fade.
    m_OpacityStartTime = engine::Time::time();
    for (auto& info : m_Materials) {
        if (m_EnableOpacity)
            SwitchToAlphaBlend(info);
        else
            ResetRecord(info);
    }
}

void CharacterEffect::SwitchToAlphaBlend(MaterialInfo& info) {
    // Expects a record that is not switched yet, because the material's present mode is taken as
    // the one to restore. A material in mode 0 gets 0 saved here and is then set to mode 1.
    const int32_t current = info.m_Material->GetInt(Id().BlendMode);
    if (current == info.m_LastBlendMode) return;
    info.m_LastBlendMode = current;
    ApplyBlendMethod(info, 1, false);
}

void CharacterEffect::ResetRecord(MaterialInfo& info) {
    // -1 marks a record that was not switched, so there is nothing to undo.
    if (info.m_LastBlendMode == -1) return;
    const auto& ids = Id();
    info.m_Material->SetFloat(ids.OpacityScale, 1.0f);
    // Must run before the saved mode is set to -1. Passing true also puts back the recorded queue
    // in place of the one worked out from the table.
    ApplyBlendMethod(info, info.m_LastBlendMode, true);
    info.m_LastBlendMode = -1;
    info.m_Material->SetFloat(ids.CharacterDarkerPercent, 0.0f);
}

void CharacterEffect::ApplyBlendMethod(MaterialInfo& info, int32_t method, bool resetQueue) {
    struct Row {
        int src, dst, zwrite;
        bool cutoff;
        int queueBase;
    };
    // Indexed by method, 0 to 5. A method outside that range leaves blend factors, depth write and
    // cutoff untouched, but the mode, shadow pass and queue steps below still run.
    static constexpr Row kRows[] = {{1, 0, 1, false, 2000}, {5, 10, 0, false, 3000}, {5, 1, 0, false, 3000},
                                    {2, 0, 0, false, 3000}, {2, 3, 0, false, 3000}, {1, 0, 1, true, 2500}};
    const auto& ids = Id();
    Material* m = info.m_Material.get();
    if (method >= 0 && method < 6) {
        const Row& row = kRows[method];
        const int q = m->effectiveRenderQueue();
        m->SetFloat(ids.SrcBlend, static_cast<float>(row.src));
        m->SetFloat(ids.DstBlend, static_cast<float>(row.dst));
        m->SetFloat(ids.ZWrite, static_cast<float>(row.zwrite));
        m->SetKeyword(ids.kwCutoff, row.cutoff);
        // The last two digits of the queue are kept, so materials stay in order within their new
        // base: 2050 moved to method 1 becomes 3000 + 50 = 3050.
        m->renderQueue = row.queueBase + q % 100;
    }
    if (m->HasProperty(ids.BlendMode)) m->SetFloat(ids.BlendMode, static_cast<float>(method));
    // Returns the pass to the state found when the record was made, whatever the fade did to it.
    m->SetShaderPassEnabled(ids.passShadowCaster, info.m_EnableCasterShadow);
    // Comes last so that it overrides the queue set from the table.
    if (resetQueue) m->renderQueue = info.m_RenderQueue;
}

void CharacterEffect::FadeStep() {
    if (!m_EnableOpacity) return;
    // A curve takes precedence over the fixed m_Opacity. It runs at half speed: one second after
    // the start it is read at 0.5, so a curve of length 1 lasts two seconds.
    const float opacity = m_OpacityCurve
                              ? m_OpacityCurve->m_Curve.Evaluate(
                                    static_cast<float>((engine::Time::time() - m_OpacityStartTime) * 0.5))
                              : m_Opacity;
    const auto& ids = Id();
    for (auto& info : m_Materials) {
        Material* m = info.m_Material.get();
        m->SetFloat(ids.OpacityScale, opacity);
        m->SetShaderPassEnabled(ids.passTranslucentPreDepth, opacity > 0.05f);
        // Written every frame while the fade is on, so it wins over what ApplyShadowState set. The
        // comparison is strict: an opacity of exactly 0.5 casts no shadow.
        m->SetShaderPassEnabled(ids.passShadowCaster, opacity > 0.5f);
    }
}

// --- dissolve and dither -------------------------------------------------------------------------

void CharacterEffect::setEnableDissolve(bool value) {
    m_EnableDissolve = value;
    // Switching on selects the dither mode, with its strength from the DitherAlpha member;
    // switching off selects Off and writes an alpha of 1.
    ApplyDissolveMode(value ? DissolveMode::Dither : DissolveMode::Off);
    const auto& ids = Id();
    for (auto& info : m_Materials) {
        if (value) {
            info.m_Material->SetFloat(ids.DissolveFactor, 0.0f);
            info.m_Material->SetFloat(ids.DitherAlpha, DitherAlpha);
        } else {
            info.m_Material->SetFloat(ids.DitherAlpha, 1.0f);
        }
    }
}

void CharacterEffect::setM_Dissolve(float value) {
    // Stored first because GetAutoDissolveMode reads it to choose between Dissolve and Off.
    dissolve = value;
    float dither = 1;
    const DissolveMode mode = GetAutoDissolveMode(dither);
    ApplyDissolveMode(mode);
    // In Off mode the factor is not written and the material keeps its earlier one. In Dither mode
    // it is written although the camera distance chose the mode.
    if (mode != DissolveMode::Off)
        for (auto& info : m_Materials) info.m_Material->SetFloat(Id().DissolveFactor, value);
}

// Being close to the camera comes before dissolving. The test needs a main camera, a
// CharacterController and one of three layers; if one is lacking, dither keeps the caller's value
// and the dissolve amount alone decides.
CharacterEffect::DissolveMode CharacterEffect::GetAutoDissolveMode(float& dither) const {
    const engine::Node* self = node();
    auto camera = CameraStaticFunction::GetMainCamera();
    if (self != nullptr && camera && camera->node()) {
        auto controller = self->GetComponent<physics::CharacterController>();
        const int layer = self->layer();
        const bool layerFits = layer == engine::LayerMask::NameToLayer("Player") ||
                               layer == engine::LayerMask::NameToLayer("Npc") ||
                               layer == engine::LayerMask::NameToLayer("Default");
        if (controller && layerFits) {
            const Vector3 eye = camera->node()->position();
            const float d = glm::length(eye - ClosestPointOnCapsule(*controller, eye));
            const float n = camera->nearClipPlane;
            // With a near plane of 0.1, a distance of 0.5 gives (0.5 - 0.2 - 0.1) / 0.4 = 0.5. At
            // 0.3 or closer it is 0; at 0.7 it reaches 1 and the test below no longer picks
            // Dither.
            dither = std::clamp((d - _ditherClipPlane - n) / _ditherDistanceFromClip, 0.0f, 1.0f);
            if (d < n + _ditherClipPlane + _ditherDistanceFromClip) return DissolveMode::Dither;
        }
    }
    return dissolve > 0 ? DissolveMode::Dissolve : DissolveMode::Off;
}

void CharacterEffect::ApplyDissolveMode(Material* m, DissolveMode mode) {
    if (m == nullptr) return;
    const auto& ids = Id();
    // All mode keywords are cleared before one is enabled, so exactly one of the three is on
    // afterwards and the legacy one stays off.
    m->DisableKeyword(ids.kwLegacyDissolve);
    m->DisableKeyword(ids.kwDissolveOff);
    m->DisableKeyword(ids.kwDissolveDissolve);
    m->DisableKeyword(ids.kwDissolveDither);
    m->EnableKeyword(mode == DissolveMode::Dissolve ? ids.kwDissolveDissolve
                     : mode == DissolveMode::Dither ? ids.kwDissolveDither
                                                    : ids.kwDissolveOff);
    if (m->HasProperty(ids.DissolveMode)) m->SetFloat(ids.DissolveMode, static_cast<float>(mode));
}

void CharacterEffect::ApplyDissolveMode(DissolveMode mode) {
    for (auto& info : m_Materials) ApplyDissolveMode(info.m_Material.get(), mode);
}

// Applies the mode for the current camera distance and tells whether an effect is active. The
// caller should set dither beforehand, since it is written only when the camera test applies.
bool CharacterEffect::CheckAndChangeDissolveKeyWord(float& dither) {
    const DissolveMode mode = GetAutoDissolveMode(dither);
    ApplyDissolveMode(mode);
    return mode != DissolveMode::Off;
}

void CharacterEffect::UpdateDither() {
    float factor = 1;
    const DissolveMode mode = GetAutoDissolveMode(factor);
    ApplyDissolveMode(mode);
    if (mode == DissolveMode::Dither) {
        // Skips the material writes for changes too small to matter: after 0.5, a factor of 0.5004
        // is not written.
        if (std::fabs(_lastUpdateDitherFactor - factor) > 0.001f) {
            for (auto& info : m_Materials) info.m_Material->SetFloat(Id().DitherAlpha, factor);
            _lastUpdateDitherFactor = factor;
        }
    } else if (std::fabs(_lastUpdateDitherFactor) > 0.001f) {
        // Leaving the dither range writes 0 once; the remembered factor then becomes 0 and later
        // calls skip this branch.
        for (auto& info : m_Materials) info.m_Material->SetFloat(Id().DitherAlpha, 0.0f);
        _lastUpdateDitherFactor = 0;
    }
}

// --- shadows and proxies -------------------------------------------------------------------------

void CharacterEffect::SetShadowState(ShadowState state) {
    _shadowState = state;
    ApplyShadowState();
}

void CharacterEffect::ApplyShadowState() {
    int mode = static_cast<int>(_shadowState);
    // A stored value outside 0 to 3 is treated as ShadowOff.
    if (mode < 0 || mode > 3) mode = static_cast<int>(ShadowState::ShadowOff);
    // In mode 0 the proxy casts for the skin as a shadow-only mesh. Mode 1 uses the planar pass
    // with the proxy visible, and mode 3 lets the skin renderers cast themselves with the proxy
    // off. Mode 2 turns all of these off.
    const bool caster = mode == 0 || mode == 3;
    const bool planar = mode == 1;
    const auto& ids = Id();
    for (auto& info : m_Materials) {
        info.m_Material->SetShaderPassEnabled(ids.passShadowCaster, caster);
        info.m_Material->SetShaderPassEnabled(ids.passPlanarShadow, planar);
    }
    using render::ShadowCastingMode;
    for (const auto& renderer : SkinRenderers())
        renderer->shadowCastingMode = mode == 3 ? ShadowCastingMode::On : ShadowCastingMode::Off;
    if (auto proxy = GetProxyMeshRenderer()) {
        proxy->setEnabled(mode == 0 || mode == 1);
        proxy->shadowCastingMode = mode == 0   ? ShadowCastingMode::ShadowsOnly
                                   : mode == 1 ? ShadowCastingMode::On
                                               : ShadowCastingMode::Off;
    }
}

std::shared_ptr<render::SkinnedMeshRenderer> CharacterEffect::GetProxyMeshRenderer() {
    // Only a found renderer is cached, so a missing proxy is looked for again on each call. A
    // missing node is accepted silently, while a node without a skinned renderer is logged.
    if (auto cached = _proxyMeshRenderer.lock(); engine::IsAlive(cached)) return cached;
    engine::Node* self = node();
    if (self == nullptr) return nullptr;
    auto proxy = self->Find(ProxyMeshNodeName);
    if (!proxy) return nullptr;
    auto renderer = proxy->GetComponentInChildren<render::SkinnedMeshRenderer>(true);
    if (!renderer) {
        Log::LogError("CharacterEffect", self->name() + "'s ProxyMesh SkinnedMeshRenderer is missing");
        return nullptr;
    }
    _proxyMeshRenderer = renderer;
    return renderer;
}

std::shared_ptr<render::SkinnedMeshRenderer> CharacterEffect::GetEffectProxyMeshRenderer(bool createWhenMissing) {
    if (auto cached = _effectProxyMeshRenderer.lock(); engine::IsAlive(cached)) return cached;
    engine::Node* self = node();
    if (self == nullptr) return nullptr;
    // A node that already exists under this name is used as it is, even if it has no skinned
    // renderer and the result is null.
    if (auto effectProxy = self->Find(EffectProxyMeshNodeName)) {
        auto renderer = effectProxy->GetComponentInChildren<render::SkinnedMeshRenderer>(true);
        _effectProxyMeshRenderer = renderer;
        return renderer;
    }
    // Callers that only switch off or clear pass false, so they do not build a proxy just to
    // change it.
    if (!createWhenMissing) return nullptr;
    auto proxyNode = self->Find(ProxyMeshNodeName);
    auto source = GetProxyMeshRenderer();
    if (!proxyNode || !source) return nullptr;
    // A copy of the proxy: its placement and its skinned mesh, bound to the same bones.
    auto copy = engine::Node::Create(EffectProxyMeshNodeName, nodeShared());
    copy->setLocalPosition(proxyNode->localPosition());
    copy->setLocalRotation(proxyNode->localRotation());
    copy->setLocalScale(proxyNode->localScale());
    copy->setLayer(proxyNode->layer());
    auto renderer = copy->AddComponent<render::SkinnedMeshRenderer>();
    renderer->setSharedMesh(source->sharedMesh());
    renderer->localBounds = source->localBounds;
    renderer->bones = source->bones;
    renderer->rootBone = source->rootBone;
    // The copy starts without a material and disabled: SetProxyMeshMaterial supplies the one and
    // RefreshProxyMeshState turns on the other.
    renderer->setSharedMaterial(nullptr);
    renderer->setEnabled(false);
    renderer->shadowCastingMode = render::ShadowCastingMode::Off;
    _effectProxyMeshRenderer = renderer;
    return renderer;
}

void CharacterEffect::RefreshProxyMeshState(bool enable) {
    // The flag also decides on creation: enabling builds the effect proxy if needed, disabling
    // touches only an existing one.
    if (auto proxy = GetEffectProxyMeshRenderer(enable)) {
        proxy->setEnabled(enable);
        proxy->shadowCastingMode = enable ? render::ShadowCastingMode::On : render::ShadowCastingMode::Off;
    }
}

void CharacterEffect::SetProxyMeshMaterial(const std::string& materialPath) {
    // Gives the earlier pooled material back before another is taken; an empty path therefore just
    // clears.
    ClearProxyMeshMaterial();
    if (materialPath.empty()) return;
    auto material = MaterialPool::Get(materialPath);
    auto proxy = GetEffectProxyMeshRenderer(true);
    if (!material) return;
    if (!proxy) {
        // With no proxy to carry it, the material goes straight back to the pool, otherwise it
        // would stay taken with nobody to return it.
        MaterialPool::Return(material);
        return;
    }
    proxy->setSharedMaterial(material);
    // Remembered so that ClearProxyMeshMaterial can return it to the pool.
    _proxyMeshMaterial = material;
}

// A material passed in directly stays the caller's: it is not remembered here and so is not
// returned to the pool.
void CharacterEffect::SetProxyMeshMaterial(const std::shared_ptr<Material>& material) {
    ClearProxyMeshMaterial();
    if (auto proxy = GetEffectProxyMeshRenderer(true)) proxy->setSharedMaterial(material);
}

void CharacterEffect::ClearProxyMeshMaterial() {
    // Taken off the renderer before it goes back to the pool, so the proxy does not go on drawing
    // with a material that may be handed out again.
    if (auto proxy = GetEffectProxyMeshRenderer(false)) proxy->setSharedMaterial(nullptr);
    if (_proxyMeshMaterial) {
        MaterialPool::Return(_proxyMeshMaterial);
        _proxyMeshMaterial.reset();
    }
}

void CharacterEffect::SetGroundOffset(float groundOffset) {
    // Works on the proxy's own materials rather than on the records; without a proxy it does
    // nothing.
    if (auto proxy = GetProxyMeshRenderer())
        for (const auto& material : proxy->materials())
            if (material) material->SetFloat(Id().GroundOffset, groundOffset);
}

// --- material replacement ------------------------------------------------------------------------

void CharacterEffect::OverrideMaterial(const std::vector<MaterialOverrideParams>& paramsArray) {
    engine::Node* self = node();
    if (self == nullptr) return;
    for (const auto& params : paramsArray) {
        auto target = self->Find(params.NodePath);
        if (!target) continue;
        auto renderer = target->GetComponent<render::Renderer>();
        // A wrong slot or missing renderer skips just this entry: with two slots, only indices 0
        // and 1 pass.
        if (!renderer || params.Index < 0 || static_cast<size_t>(params.Index) >= renderer->sharedMaterials.size())
            continue;
        // Saved only at the first override of a renderer. If slot 0 and later slot 1 of {A, B} are
        // replaced, the saved list is still {A, B} and not one with a replacement in it.
        if (!_originalMaterials.count(renderer.get()))
            _originalMaterials[renderer.get()] = {renderer, renderer->sharedMaterials};
        auto material = MaterialPool::Get(params.MatPath);
        auto shared = renderer->sharedMaterials;
        // A null from the pool still replaces the slot, but is not listed for return.
        shared[static_cast<size_t>(params.Index)] = material;
        if (material) _replacedMaterial.push_back(material);
        renderer->sharedMaterials = std::move(shared);
    }
}

void CharacterEffect::RevertMaterial() {
    // The originals go back before the replacements are returned, so live renderers no longer hold
    // a pooled material. The weak pointer, not the raw key, tells whether the renderer still
    // exists.
    for (auto& [key, saved] : _originalMaterials)
        if (auto renderer = saved.first.lock(); engine::IsAlive(renderer)) renderer->sharedMaterials = saved.second;
    for (const auto& material : _replacedMaterial) MaterialPool::Return(material);
    // Emptying both lists makes a second call harmless and lets the next override save the
    // originals anew.
    _originalMaterials.clear();
    _replacedMaterial.clear();
}

// --- node-following values -----------------------------------------------------------------------

void CharacterEffect::NodeFollowingStep() {
    engine::Node* self = node();
    if (self == nullptr) return;
    const auto& ids = Id();
    const Vector3 scale = self->localScale();
    const Vector3 diff = scale - LastScale;
    // The limit is on the squared length, about 1e-10, so scale changes shorter than about 1e-5
    // are ignored.
    if (glm::dot(diff, diff) >= 9.99999944e-11f) {
        LastScale = scale;
        for (auto& info : m_Materials)
            if (info.m_isHairMaterial)
                info.m_Material->SetVector(ids.AngleDirect, Vector4(scale * info.m_OldHairDir, 0));
    }
    const float height = self->position().y;
    // An exact comparison is enough here, as it only saves the writes while the node's world
    // height stays the same.
    if (height != LastLocationHoriz) {
        LastLocationHoriz = height;
        for (auto& info : m_Materials) info.m_Material->SetFloat(ids.Root, height);
    }
}

}  // namespace stalwyn
