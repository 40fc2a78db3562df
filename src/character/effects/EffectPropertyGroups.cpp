/*
 * Moves effect settings between plain records and a render material, and registers those records
 * with the reflection system. SetupMaterial pushes a record's fields to the material once Gate
 * accepts the flag mask. BackupProperty goes the other way and overwrites the record's fields with
 * what the material holds, so it has to run before an effect is applied if the earlier look is to
 * be kept. Some groups test HasProperty before touching a value, while others address their
 * properties directly. Property and keyword handles come from one shared ShaderIDs table; FX
 * lighting also publishes arrays that are global to the shaders rather than owned by one material.
 */
#include "character/effects/EffectPropertyGroups.h"

#include "platform/reflect/EnumBuilder.h"
#include "platform/reflect/RecordBuilder.h"

#include <cmath>
#include <string>

#include "character/effects/FXLight.h"
#include "character/effects/ShaderIDs.h"
#include "platform/device/Console.h"
#include "platform/render/Shader.h"

namespace stalwyn::effects {
namespace {

// Returns a reference to the shared table, so the methods below can bind it to a local without
// copying it.
const ShaderIDs& Id() { return ShaderIDs::Get(); }
// Shader switches are stored as floats in many groups; this fixes the written values at exactly 1
// and 0, which the "> 0" and "> 0.5" tests in the backup methods turn back into the same bool.
float B(bool on) { return on ? 1.0f : 0.0f; }

}  // namespace

// --- Coat ----------------------------------------------------------------------------------------

void CoatPropertyData::SetupMaterial(uint32_t flag, Material* m) const {
    // When Gate refuses, the material keeps what it had; nothing is reset. The lines below
    // dereference m with no null test of their own, so this call has to stay first. The same holds
    // for the other SetupMaterial methods that open with it.
    if (!Gate(flag, m, PropCtrlFlags::Coat)) return;
    const auto& s = Id();
    // The switch lives in two places, a keyword and a float. BackupProperty reads the float alone,
    // so the two must be written together or a later backup would record a state that differs from
    // the keyword. The keyword is set even when the material lacks the float property.
    m->SetKeyword(s.kwUseCoatTex, useCoat);
    if (m->HasProperty(s.UseCoatTex)) m->SetFloat(s.UseCoatTex, B(useCoat));
    if (m->HasProperty(s.CoatColor)) m->SetColor(s.CoatColor, coatColor);
    if (m->HasProperty(s.BuffTex)) m->SetTexture(s.BuffTex, buffTex);
    if (m->HasProperty(s.BuffTex_ST)) m->SetVector(s.BuffTex_ST, bufferTex_ST);
    // The direction is a two-component value in a four-component slot, so the last two components
    // are written as zero; BackupProperty narrows it back to two.
    if (m->HasProperty(s.BuffFlowDir)) m->SetVector(s.BuffFlowDir, Vector4(buffFlowDir, 0, 0));
}

// Fields whose property is absent from the material keep their previous value, so a record reused
// for several materials can carry values over from an earlier one. Start from a fresh record if
// that matters. A null material leaves the whole record as it was.
void CoatPropertyData::BackupProperty(const Material* m) {
    if (m == nullptr) return;
    const auto& s = Id();
    // Decided by the float and not by the keyword: 1 gives true, 0 or a negative value gives
    // false.
    if (m->HasProperty(s.UseCoatTex)) useCoat = m->GetFloat(s.UseCoatTex) > 0;
    if (m->HasProperty(s.CoatColor)) coatColor = m->GetColor(s.CoatColor);
    if (m->HasProperty(s.BuffTex)) buffTex = m->GetTexture(s.BuffTex);
    if (m->HasProperty(s.BuffTex_ST)) bufferTex_ST = m->GetVector(s.BuffTex_ST);
    if (m->HasProperty(s.BuffFlowDir)) buffFlowDir = Vector2(m->GetVector(s.BuffFlowDir));
    // From here down the values are captured without a matching write in SetupMaterial. Applying
    // this record therefore leaves these properties of the material as they are.
    if (m->HasProperty(s.CoatDissolveST)) bufferDissolveST = m->GetVector(s.CoatDissolveST);
    if (m->HasProperty(s.CoatBaseSaturation)) coatBaseSaturation = m->GetFloat(s.CoatBaseSaturation);
    if (m->HasProperty(s.BuffNoiseIntensity)) buffNoiseIntensity = m->GetFloat(s.BuffNoiseIntensity);
    if (m->HasProperty(s.CoatColor2)) coatColor2 = m->GetColor(s.CoatColor2);
    if (m->HasProperty(s.ScreenFlowTex)) screenFlowTex = m->GetTexture(s.ScreenFlowTex);
    if (m->HasProperty(s.ScreenFireFlowDir)) screenFireFlowDir = Vector2(m->GetVector(s.ScreenFireFlowDir));
    if (m->HasProperty(s.CoatDissolveEdgeColor)) coatDissolveEdgeColor = m->GetColor(s.CoatDissolveEdgeColor);
    if (m->HasProperty(s.CoatDissolveEdgeWidth)) coatDissolveEdgeWidth = m->GetFloat(s.CoatDissolveEdgeWidth);
    if (m->HasProperty(s.CoatDissolveIntensity)) coatDissolveIntensity = m->GetFloat(s.CoatDissolveIntensity);
    if (m->HasProperty(s.CoatDissolveFactor)) coatDissolveFactor = m->GetFloat(s.CoatDissolveFactor);
}

// --- Fresnel -------------------------------------------------------------------------------------

void FresnelProperyData::SetupMaterial(uint32_t flag, Material* m) const {
    if (!Gate(flag, m, PropCtrlFlags::Fresnel)) return;
    const auto& s = Id();
    // The blend mode travels as a float holding the enumerator's number, and BackupProperty casts
    // it back. Changing the enumerators' numbers changes what the shader receives.
    m->SetFloat(s.FresnelBlendMode, static_cast<float>(blendMode));
    // This switch goes through the integer accessors, unlike the coat switch. BackupProperty must
    // use GetInt on the same property to match.
    m->SetInt(s.UseFresnelLightPropertyID, useFresnelLight ? 1 : 0);
    m->SetFloat(s.FresnelPower, fresnelPower);
    m->SetColor(s.FresnelColor, fresnelColor);
    m->SetFloat(s.FresnelIntensity, fresnelIntensity);
}

// Unlike the coat backup, this one reads with no HasProperty test, so every field listed here is
// overwritten with whatever the getter returns, even on a material whose shader does not declare
// the property.
void FresnelProperyData::BackupProperty(const Material* m) {
    if (m == nullptr) return;
    const auto& s = Id();
    // The inner cast drops a fraction, so 1.9 becomes 1, and the result is not checked against the
    // declared enumerators.
    blendMode = static_cast<BlendMode>(static_cast<int32_t>(m->GetFloat(s.FresnelBlendMode)));
    // Compares with 1 exactly, so a stored 2 reads as off, whereas a "> 0" test would read it as
    // on.
    useFresnelLight = m->GetInt(s.UseFresnelLightPropertyID) == 1;
    fresnelPower = m->GetFloat(s.FresnelPower);
    fresnelIntensity = m->GetFloat(s.FresnelIntensity);
    fresnelColor = m->GetColor(s.FresnelColor);
}

// --- Dissolve ------------------------------------------------------------------------------------

DissolvePropertyData::DissolveMode DissolvePropertyData::ReadDissolveMode(const Material* m) {
    // A null material is reported as Off, so callers may ask without testing first.
    if (m == nullptr) return DissolveMode::Off;
    const auto& s = Id();
    // The mode property has priority. When it exists, the separate enable and dither switches
    // further down are not consulted, even if they disagree with it.
    if (m->HasProperty(s.DissolveMode)) {
        const float value = m->GetFloat(s.DissolveMode);
        // NaN fails both range tests below and would fall through to Dissolve, so it is turned
        // into Off here.
        if (std::isnan(value)) return DissolveMode::Off;
        // Worked values under the default rounding mode: 0.4 and 0.5 give 0, hence Off; 0.6 and
        // 1.4 give 1, hence Dissolve; 1.5 gives 2, hence Dither. Negative numbers and numbers
        // above 2 fall into the outer cases, so no float yields an undefined enumerator.
        const float rounded = std::nearbyint(value);  // halfway goes to the even neighbour
        if (rounded <= 0) return DissolveMode::Off;
        if (rounded >= 2) return DissolveMode::Dither;
        return DissolveMode::Dissolve;
    }
    // Fallback for materials without the mode property: two switches are combined, and an absent
    // one counts as off.
    const bool enabled = m->HasProperty(s.EnableDissolve) && m->GetFloat(s.EnableDissolve) > 0;
    const bool dither = m->HasProperty(s.DitherOn) && m->GetFloat(s.DitherOn) > 0;
    // Dither needs both switches. Dither on with dissolve off ends as Off, which agrees with the
    // way SetupMaterial picks its mode.
    if (enabled && dither) return DissolveMode::Dither;
    return enabled ? DissolveMode::Dissolve : DissolveMode::Off;
}

// Puts the material into exactly one of the three modes by clearing the dissolve keywords first
// and then enabling a single one. It does not look at flags, so a caller that has to respect them
// must test them beforehand, as SetupMaterial does.
void DissolvePropertyData::ApplyDissolveMode(Material* m, DissolveMode mode) {
    if (m == nullptr) return;
    const auto& s = Id();
    // Clearing comes before enabling because keywords are independent switches: without it, going
    // from Dissolve to Dither would leave both active. kwEnableDissolve is cleared too and is not
    // turned on again by any branch below.
    m->DisableKeyword(s.kwEnableDissolve);
    m->DisableKeyword(s.kwDissolveOff);
    m->DisableKeyword(s.kwDissolveDissolve);
    m->DisableKeyword(s.kwDissolveDither);
    // The final else also takes a mode value outside the known enumerators, so such a value ends
    // with the Off keyword instead of no keyword.
    if (mode == DissolveMode::Dissolve)
        m->EnableKeyword(s.kwDissolveDissolve);
    else if (mode == DissolveMode::Dither)
        m->EnableKeyword(s.kwDissolveDither);
    else
        m->EnableKeyword(s.kwDissolveOff);
    // Keeps the stored number in step with the keyword, since ReadDissolveMode looks at this
    // property and not at keywords. The round trip depends on Off, Dissolve and Dither being
    // numbered 0, 1 and 2.
    if (m->HasProperty(s.DissolveMode)) m->SetFloat(s.DissolveMode, static_cast<float>(mode));
}

void DissolvePropertyData::SetupMaterial(uint32_t flag, Material* m) const {
    if (!Gate(flag, m, PropCtrlFlags::Dissolve)) return;
    const auto& s = Id();
    // enableDissolve outranks ditherOn: false with true gives Off, true with true gives Dither,
    // true with false gives Dissolve. The parameters below are written in all three cases, so
    // values for a disabled effect still reach the material.
    ApplyDissolveMode(m, !enableDissolve ? DissolveMode::Off
                         : ditherOn      ? DissolveMode::Dither
                                         : DissolveMode::Dissolve);
    if (m->HasProperty(s.DissolveFactorID)) m->SetFloat(s.DissolveFactorID, dissolveFactor);
    if (m->HasProperty(s.DissolveEdgeWidth)) m->SetFloat(s.DissolveEdgeWidth, dissolveEdgeWidth);
    if (m->HasProperty(s.DissolveMaskTex)) {
        // Tiling and offset are set by texture name, while the texture itself is set by ID, hence
        // the string. Being static, it is built once, on the first call that reaches this block,
        // and then reused.
        static const std::string maskName = DissolveMaskTexName;
        m->SetTexture(s.DissolveMaskTex, dissolveMaskTex);
        m->SetTextureScale(maskName, dissolveMaskTiling);
        m->SetTextureOffset(maskName, dissolveMaskOffset);
    }
    if (m->HasProperty(s.DissolveNoiseSpeed)) m->SetFloat(s.DissolveNoiseSpeed, dissolveNoiseSpeed);
    if (m->HasProperty(s.DissolveUVSet)) m->SetFloat(s.DissolveUVSet, B(dissolveUVSet));
    if (m->HasProperty(s.DissolveRampTex)) m->SetTexture(s.DissolveRampTex, dissolveRampTex);
    if (m->HasProperty(s.DissolveMultiply)) m->SetFloat(s.DissolveMultiply, dissolveMultiply);
    if (m->HasProperty(s.DitherAlpha)) m->SetFloat(s.DitherAlpha, ditherAlpha);
    if (m->HasProperty(s.DissolveDir)) m->SetVector(s.DissolveDir, dissolveDir);
    if (m->HasProperty(s.DissolvePosScale)) m->SetFloat(s.DissolvePosScale, dissolvePosScale);
    if (m->HasProperty(s.DissolveMaskIntensity)) m->SetFloat(s.DissolveMaskIntensity, dissolveMaskIntensity);
    if (m->HasProperty(s.DirectionDissolveIntensity))
        m->SetFloat(s.DirectionDissolveIntensity, directionDissolveIntensity);
}

// Captures the mode and then the parameters the material exposes. Parameters that are absent keep
// their old value, but the two switches are replaced on every call with a non-null material.
void DissolvePropertyData::BackupProperty(const Material* m) {
    if (m == nullptr) return;
    const auto& s = Id();
    const DissolveMode mode = ReadDissolveMode(m);
    // Splits the single mode back into two bools: Off gives false and false, Dissolve gives true
    // and false, Dither gives true and true. SetupMaterial maps these pairs to the same modes
    // again, so the mode survives a backup and restore.
    enableDissolve = mode != DissolveMode::Off;
    ditherOn = mode == DissolveMode::Dither;
    if (m->HasProperty(s.DissolveFactorID)) dissolveFactor = m->GetFloat(s.DissolveFactorID);
    if (m->HasProperty(s.DissolveEdgeWidth)) dissolveEdgeWidth = m->GetFloat(s.DissolveEdgeWidth);
    if (m->HasProperty(s.DissolveMaskTex)) {
        // The name is needed here as well, because scale and offset are read by name; both belong
        // to the mask texture and are skipped along with it if the property is absent.
        static const std::string maskName = DissolveMaskTexName;
        dissolveMaskTex = m->GetTexture(s.DissolveMaskTex);
        dissolveMaskTiling = m->GetTextureScale(maskName);
        dissolveMaskOffset = m->GetTextureOffset(maskName);
    }
    if (m->HasProperty(s.DissolveNoiseSpeed)) dissolveNoiseSpeed = m->GetFloat(s.DissolveNoiseSpeed);
    // The UV set is handled as a two-way switch: a positive number becomes true and is written
    // back as 1, so a stored 2 would return as 1.
    if (m->HasProperty(s.DissolveUVSet)) dissolveUVSet = m->GetFloat(s.DissolveUVSet) > 0;
    if (m->HasProperty(s.DissolveRampTex)) dissolveRampTex = m->GetTexture(s.DissolveRampTex);
    if (m->HasProperty(s.DissolveMultiply)) dissolveMultiply = m->GetFloat(s.DissolveMultiply);
    if (m->HasProperty(s.DitherAlpha)) ditherAlpha = m->GetFloat(s.DitherAlpha);
    if (m->HasProperty(s.DissolveDir)) dissolveDir = m->GetVector(s.DissolveDir);
    if (m->HasProperty(s.DissolvePosScale)) dissolvePosScale = m->GetFloat(s.DissolvePosScale);
    if (m->HasProperty(s.DissolveMaskIntensity)) dissolveMaskIntensity = m->GetFloat(s.DissolveMaskIntensity);
    if (m->HasProperty(s.DirectionDissolveIntensity))
        directionDissolveIntensity = m->GetFloat(s.DirectionDissolveIntensity);
}

// --- Toon FX -------------------------------------------------------------------------------------

void ToonFXData::SetupMaterial(uint32_t flag, Material* m, const std::string& returnShader) const {
    if (!Gate(flag, m, PropCtrlFlags::ToonFX)) return;
    // Remembered before either branch may assign a shader and written back afterwards, so the
    // material keeps its place in the draw order whatever a shader assignment does to the queue.
    const int queue = m->renderQueue;
    if (!useToonFX) {
        // Switching off means going back to the shader named by the caller. An empty name leaves
        // the current shader alone, and an equal one skips a needless assignment. The record's own
        // oldShader is not read here, so the caller has to supply the name.
        if (!returnShader.empty() && m->shader() != returnShader) m->setShader(returnShader);
        m->renderQueue = queue;
        return;
    }
    // A record switched on without a toon shader keeps the material's own shader.
    if (!ToonFXShader.empty()) m->setShader(ToonFXShader);
    // Must follow the shader assignment; restoring the queue earlier would let the assignment have
    // the last word. The property writes also come after it, so they land on the material while it
    // has the toon shader.
    m->renderQueue = queue;
    const auto& s = Id();
    // These writes have no HasProperty tests, and they run even when ToonFXShader is empty and the
    // material stayed on its own shader.
    m->SetColor(s.ToonLightColor, ToonLightColor);
    m->SetColor(s.ToonDarkColor, ToonDarkColor);
    m->SetFloat(s.ShadowLineOffset, ShadowLineOffset);
    m->SetTexture(s.ToonMainTex, ToonMainTex);
    m->SetVector(s.ToonMainTex_ST, ToonMainTexST);
    m->SetVector(s.ToonRange, ToonRange);
    m->SetFloat(s.UseCameraSpaceLight, B(UseCameraSpaceLight));
    m->SetVector(s.vsLightDir, vsLightDir);
    // Keyword and float carry the same switch and are written as a pair; the shadow line mask
    // below follows the same pattern. RevertMask is a float alone.
    m->SetKeyword(s.kwToonFresnel, ToonFresnel);
    m->SetFloat(s.ToonFresnel, B(ToonFresnel));
    m->SetColor(s.FresnelMainColor, FresnelMainColor);
    m->SetColor(s.FresnelLightColor, FresnelLightColor);
    m->SetColor(s.FresnelDarkColor, FresnelDarkColor);
    m->SetTexture(s.FresnelMainTex, FresnelMainTex);
    m->SetVector(s.FresnelMainTex_ST, FresnelMainTexST);
    m->SetFloat(s.FresnelRange, FresnelRange);
    m->SetFloat(s.FresnelDarkPower, FresnelDarkPower);
    m->SetFloat(s.FresnelDarkOffset, FresnelDarkOffset);
    m->SetKeyword(s.kwShadowLineMask, ShadowLineMask);
    m->SetFloat(s.ShadowLineMask, B(ShadowLineMask));
    m->SetFloat(s.RevertMask, B(RevertMask));
    m->SetTexture(s.ShadowLineMaskTex, ShadowLineMaskTex);
    m->SetVector(s.ShadowLineMaskTex_ST, ShadowLineMaskTexST);
    m->SetFloat(s.ShadowSharpness, ShadowSharpness);
    m->SetFloat(s.ShadowMaskStep, ShadowMaskStep);
    // A two-component flow padded with zeros to fill the vector property.
    m->SetVector(s.ShadowMaskFlow, Vector4(ShadowMaskFlow, 0, 0));
}

// Records the shader alone. Colours, textures and ranges are not read from the material, so after
// this call they still hold the record's configured values. With a null material, oldShader keeps
// its former content.
void ToonFXData::BackupProperty(const Material* m) {
    if (m != nullptr) oldShader = m->shader();
}

// --- Stencil -------------------------------------------------------------------------------------

void StencilPropertyData::SetupMaterial(uint32_t flag, Material* m) const {
    // OverrideStencil is an extra switch on top of the flag mask. When it is false the stencil
    // values are left as they are, not reset, so a record used to restore them needs it set to
    // true.
    if (!OverrideStencil || !Gate(flag, m, PropCtrlFlags::Stencil)) return;
    const auto& s = Id();
    m->SetFloat(s.StencilID, static_cast<float>(stencilID));
    m->SetFloat(s.StencilComp, static_cast<float>(StencilComp));
    m->SetFloat(s.StencilOp, static_cast<float>(StencilOp));
}

// Kept apart from SetupMaterial because it obeys neither the flag mask, whose parameter is unnamed
// here, nor OverrideStencil: on a non-null material the queue is overwritten. Callers must decide
// for themselves whether that is wanted.
void StencilPropertyData::SetupMaterialRenderQueue(uint32_t, Material* m) const {
    if (m != nullptr) m->renderQueue = RenderQueueValue;
}

// Collects the values that both setters write, including the render queue. OverrideStencil is not
// derived from the material and keeps its present setting.
void StencilPropertyData::BackupProperty(const Material* m) {
    if (m == nullptr) return;
    const auto& s = Id();
    // The stencil values are integers kept in float properties. The cast truncates toward zero,
    // which is exact for whole numbers of the size written by SetupMaterial's casts as long as
    // they stay within 24 bits.
    stencilID = static_cast<int32_t>(m->GetFloat(s.StencilID));
    StencilComp = static_cast<int32_t>(m->GetFloat(s.StencilComp));
    StencilOp = static_cast<int32_t>(m->GetFloat(s.StencilOp));
    RenderQueueValue = m->renderQueue;
}

// --- Bathing fire and circle colour ------------------------------------------------------------

void BathingFireProperyData::SetupMaterial(uint32_t flag, Material* m) const {
    if (!Gate(flag, m, PropCtrlFlags::BathingFire)) return;
    const auto& s = Id();
    // The switch is written as an integer, and the colours and ramp follow even when it is 0, so
    // turning the effect off still replaces those values.
    m->SetInt(s.UseBathingFire, useBathingFire ? 1 : 0);
    m->SetColor(s.BathingFireColor, bathingFireColor);
    m->SetColor(s.BathingFireColorDark, bathingFireColorDark);
    m->SetTexture(s.BathingFireRamp, rampTex);
    // Unlike the properties above, the light direction offset is treated as optional, and
    // BackupProperty makes the same test. The three-component offset gets 0 as its fourth
    // component.
    if (m->HasProperty(s.BathingFireLightDirOffset))
        m->SetVector(s.BathingFireLightDirOffset, Vector4(lightDirOffset, 0));
}

void BathingFireProperyData::BackupProperty(const Material* m) {
    if (m == nullptr) return;
    const auto& s = Id();
    // Only an exact 1 counts as on, matching the 1 or 0 that SetupMaterial writes.
    useBathingFire = m->GetInt(s.UseBathingFire) == 1;
    bathingFireColor = m->GetColor(s.BathingFireColor);
    bathingFireColorDark = m->GetColor(s.BathingFireColorDark);
    rampTex = m->GetTexture(s.BathingFireRamp);
    // Without this property lightDirOffset keeps its earlier value, while the four fields above
    // are replaced regardless.
    if (m->HasProperty(s.BathingFireLightDirOffset))
        lightDirOffset = Vector3(m->GetVector(s.BathingFireLightDirOffset));
}

void CircleColorProperyData::SetupMaterial(uint32_t flag, Material* m) const {
    if (!Gate(flag, m, PropCtrlFlags::CircleColor)) return;
    const auto& s = Id();
    // Integer switch, like the bathing fire one; BackupProperty reads it with GetInt and compares
    // with 1. The remaining values are written whether the switch is on or off.
    m->SetInt(s.UseCircleColor, useBathingFireCircle ? 1 : 0);
    m->SetColor(s.CircleColorLight, circleFireColor);
    m->SetColor(s.CircleColorDark, circleFireDarkColor);
    m->SetColor(s.CircleColorEdge, circleFireEdgeColor);
    m->SetFloat(s.CircleFresnelScale, m_CircleFresnelScale);
    m->SetFloat(s.CircleFresnelPower, m_CircleFresnelPower);
    m->SetFloat(s.CircleFresnelSpeed, m_CircleFresnelSpeed);
    m->SetFloat(s.CircleColorLerp, m_CircleLerp);
    m->SetFloat(s.CircleColorOffset, m_CircleColorOffset);
}

// Mirrors SetupMaterial property for property, so a record filled here and applied again writes
// back the same nine properties. A property added to one method needs its partner in the other.
void CircleColorProperyData::BackupProperty(const Material* m) {
    if (m == nullptr) return;
    const auto& s = Id();
    useBathingFireCircle = m->GetInt(s.UseCircleColor) == 1;
    circleFireColor = m->GetColor(s.CircleColorLight);
    circleFireDarkColor = m->GetColor(s.CircleColorDark);
    circleFireEdgeColor = m->GetColor(s.CircleColorEdge);
    m_CircleFresnelScale = m->GetFloat(s.CircleFresnelScale);
    m_CircleFresnelPower = m->GetFloat(s.CircleFresnelPower);
    m_CircleFresnelSpeed = m->GetFloat(s.CircleFresnelSpeed);
    m_CircleLerp = m->GetFloat(s.CircleColorLerp);
    m_CircleColorOffset = m->GetFloat(s.CircleColorOffset);
}

// --- Volume dissolve -----------------------------------------------------------------------------

void VolumeDissolveData::SetupMaterial(uint32_t flag, Material* m) const {
    if (!Gate(flag, m, PropCtrlFlags::VolumeDissolve)) return;
    const auto& s = Id();
    // Record and property names do not line up in this group, so follow the pairs rather than the
    // names: volumeDissolveEdgeWidth goes to DissolveWidth, dissolveLenth to DissolveLerpID, and
    // dissolveWidth to DissolveLength.
    m->SetFloat(s.UseVolumeDissolve, B(enableVolumeDissolve));
    m->SetFloat(s.DissolveWidth, volumeDissolveEdgeWidth);
    m->SetColor(s.VolumeDissolveEdgeColor, volumeDissolveEdgeColor);
    m->SetFloat(s.ReverseDissolve, B(reverseVolumeDissolve));
    m->SetFloat(s.DissolveTexScale, dissolveTexScale);
    m->SetVector(s.PosOffset, dissolvePosOffset);
    m->SetTexture(s.DissolveTex, volumeDissolveTex);
    m->SetFloat(s.DissolveLenthScale, dissolveLenthScale);
    m->SetFloat(s.DissolveLerpID, dissolveLenth);
    m->SetFloat(s.DissolveLength, dissolveWidth);
}

// Uses the same crossed pairs as SetupMaterial. Pairing by similar names in just one of the two
// methods would swap widths and lengths on restore.
void VolumeDissolveData::BackupProperty(const Material* m) {
    if (m == nullptr) return;
    const auto& s = Id();
    enableVolumeDissolve = m->GetFloat(s.UseVolumeDissolve) > 0;
    volumeDissolveEdgeWidth = m->GetFloat(s.DissolveWidth);
    volumeDissolveEdgeColor = m->GetColor(s.VolumeDissolveEdgeColor);
    // The threshold differs from the enable switch above: a stored 0.3 reads as not reversed here
    // but as enabled there. For the 0 and 1 that SetupMaterial writes, both tests give the
    // expected bool.
    reverseVolumeDissolve = m->GetFloat(s.ReverseDissolve) > 0.5f;
    dissolveTexScale = m->GetFloat(s.DissolveTexScale);
    dissolvePosOffset = m->GetVector(s.PosOffset);
    volumeDissolveTex = m->GetTexture(s.DissolveTex);
    dissolveLenthScale = m->GetFloat(s.DissolveLenthScale);
    dissolveLenth = m->GetFloat(s.DissolveLerpID);
    dissolveWidth = m->GetFloat(s.DissolveLength);
}

// --- Feature normal ------------------------------------------------------------------------------

void FeatureNormalData::SetupMaterial(uint32_t flag, Material* m) const {
    if (!Gate(flag, m, PropCtrlFlags::FeatureNormal)) return;
    const auto& s = Id();
    // One property stands for the whole group. If it is absent, neither the keyword nor the four
    // parts are touched, so a shader that declares it is expected to have the part properties as
    // well.
    if (!m->HasProperty(s.FeatureNormal)) return;
    // Keyword and float are set together because BackupProperty recovers the switch from the
    // float.
    m->SetKeyword(s.kwFeatureNormal, EnableFeatureNormal);
    m->SetFloat(s.FeatureNormal, B(EnableFeatureNormal));
    m->SetFloat(s.FeatureNormalPart1, part1);
    m->SetFloat(s.FeatureNormalPart2, part2);
    m->SetFloat(s.FeatureNormalPart3, part3);
    m->SetFloat(s.FeatureNormalPart4, part4);
}

void FeatureNormalData::BackupProperty(const Material* m) {
    if (m == nullptr) return;
    const auto& s = Id();
    // Same single test as in SetupMaterial; a material without the feature leaves the record
    // unchanged, including EnableFeatureNormal.
    if (!m->HasProperty(s.FeatureNormal)) return;
    EnableFeatureNormal = m->GetFloat(s.FeatureNormal) > 0;
    part1 = m->GetFloat(s.FeatureNormalPart1);
    part2 = m->GetFloat(s.FeatureNormalPart2);
    part3 = m->GetFloat(s.FeatureNormalPart3);
    part4 = m->GetFloat(s.FeatureNormalPart4);
}

// --- FX lighting ---------------------------------------------------------------------------------

void FXLightingPropertyData::SetupMaterial(uint32_t flag, Material* m) {
    // Not const, unlike the other groups' SetupMaterial: the light data is gathered in the
    // record's own posArray and colorArray before being published.
    if (!Gate(flag, m, PropCtrlFlags::FXLight)) return;
    const auto& s = Id();
    // Turning off affects this material's keyword and float. The global light arrays are left as
    // they are, since other materials may still be reading them.
    if (!enableFXLighting) {
        m->DisableKeyword(s.kwFXAdditionalLight);
        m->SetFloat(s.FXLightingEnableKeyword, 0.0f);
        return;
    }
    m->EnableKeyword(s.kwFXAdditionalLight);
    m->SetFloat(s.FXLightingEnableKeyword, 1.0f);
    const auto& lights = FXLight::lights();
    // Fills three fixed slots from the registered lights. With one light, slot 0 gets its data and
    // slots 1 and 2 become zero; with five, the last two are ignored. A null entry gives a zero
    // slot and later lights do not move up. Both arrays need room for at least three entries.
    for (size_t i = 0; i < 3; ++i) {
        if (i < lights.size() && lights[i] != nullptr) {
            lights[i]->SetDataArray(posArray, colorArray, i);
        } else {
            // The arrays outlive the call, so an empty slot has to be cleared or it would keep
            // sending the data of a light that is no longer there.
            posArray[i] = Vector4(0.0f);
            colorArray[i] = Vector4(0.0f);
        }
    }
    // These are global, so the last enabled record to run decides the values for all shaders that
    // read them, not just for m. Both arrays are sent on each enabled call, which keeps positions
    // and colours from the same pass over the lights.
    render::Shader::SetGlobalVectorArray(s.FXLightPosWS, posArray.data(), posArray.size());
    render::Shader::SetGlobalVectorArray(s.FXLightColor, colorArray.data(), colorArray.size());
}

void FXLightingPropertyData::BackupProperty(const Material* m) {
    // Does not inspect the material: the backup state of this group is defined as off. Applying
    // such a record disables the keyword and writes 0 to the float.
    if (m != nullptr) enableFXLighting = false;
}

// Logs, for one material, the things FX lighting depends on: the flag mask, the keyword, the
// float, the three light slots and the two global arrays. It reads state and changes none, so it
// can be called between setups without affecting the result.
void FXLightingPropertyData::DebugCheckSingleMaterial(const Material* m, uint32_t flags) {
    using engine::Console;
    if (m == nullptr) {
        Console::LogError("材质为空！");
        return;
    }
    const auto& s = Id();
    // An empty mask counts as permission for the group; a nonzero mask has to contain the FXLight
    // bit.
    const bool allows = flags == 0 || (flags & Bits(PropCtrlFlags::FXLight)) != 0;
    Console::Log("当前 PropCtrlFlags: " + PropCtrlFlagsText(flags) + "  → " +
                 (allows ? "允许 FXLight" : "不包含 FXLight"));
    Console::Log(std::string("材质关键字 _FXADDITIONALLIGHT_ON: ") +
                 (m->IsKeywordEnabled(s.kwFXAdditionalLight) ? "True" : "False"));
    // An absent property is logged as -1, which keeps it apart from the 0 and 1 that SetupMaterial
    // writes.
    const float enable = m->HasProperty(s.FXLightingEnableKeyword) ? m->GetFloat(s.FXLightingEnableKeyword) : -1.0f;
    Console::Log("材质浮点 ShaderIDs.FXLightingEnableKeyword: " + FormatNumber(enable));
    const auto& lights = FXLight::lights();
    // Applies the same bounds and null test as SetupMaterial, so a slot reported as missing here
    // is one that would be filled with zeros there.
    for (size_t i = 0; i < 3; ++i) {
        if (i < lights.size() && lights[i] != nullptr)
            Console::Log("Light[" + std::to_string(i) + "] 有效");
        else
            Console::LogWarning("Light[" + std::to_string(i) + "] 缺失或为空");
    }
    // Gives -1 when no array is returned for the ID, so that case can be told from an array of
    // length 0.
    auto length = [](int id) {
        const auto* array = render::Shader::GetGlobalVectorArray(id);
        return array ? static_cast<long>(array->size()) : -1L;
    };
    Console::Log("全局 FXLightPosWS 长度: " + std::to_string(length(s.FXLightPosWS)));
    Console::Log("全局 FXLightColor 长度: " + std::to_string(length(s.FXLightColor)));
}

// --- Damaged, depth fog, emission ----------------------------------------------------------------

void DamagedData::SetupMaterial(uint32_t flag, Material* m) const {
    if (!Gate(flag, m, PropCtrlFlags::Damaged)) return;
    static const std::string useDamagedColor = "_UseDamagedColor";  // addressed by name
    // When off, the switch is cleared and the intensity is left alone, so the material keeps the
    // last intensity it was given.
    if (!UseDamagedColor) {
        m->SetFloat(useDamagedColor, 0.0f);
        return;
    }
    m->SetFloat(useDamagedColor, 1.0f);
    const auto& s = Id();
    if (m->HasProperty(s.DamagedIntensity)) m->SetFloat(s.DamagedIntensity, DamagedIntensity);
}

// Reads the intensity and nothing else. UseDamagedColor stays as the record has it, so whoever
// fills a record for restoring must set that switch deliberately.
void DamagedData::BackupProperty(const Material* m) {
    if (m == nullptr) return;
    const auto& s = Id();
    if (m->HasProperty(s.DamagedIntensity)) DamagedIntensity = m->GetFloat(s.DamagedIntensity);
}

void DepthFogPropertyData::SetupMaterial(uint32_t flag, Material* m) const {
    if (!Gate(flag, m, PropCtrlFlags::DepthFog)) return;
    // This group consists of a single keyword with no float beside it; the false case disables the
    // keyword, so applying a record with the effect off undoes an earlier one.
    m->SetKeyword(Id().kwDepthFog, enableDepthFog);
}

void EmissionPropertyData::SetupMaterial(uint32_t flag, Material* m) const {
    if (!Gate(flag, m, PropCtrlFlags::Emission)) return;
    const auto& s = Id();
    // Each emission property is optional and tested separately, so a shader that supports emission
    // without breathing still receives the values it has. No keyword is involved.
    if (m->HasProperty(s.UseEmissive)) m->SetFloat(s.UseEmissive, B(useEmissive));
    if (m->HasProperty(s.UseBreath)) m->SetFloat(s.UseBreath, B(useBreath));
    if (m->HasProperty(s.EmissiveColor)) m->SetColor(s.EmissiveColor, emissiveColor);
    if (m->HasProperty(s.EnvEmissionIntensity)) m->SetFloat(s.EnvEmissionIntensity, envEmissionIntensity);
    if (m->HasProperty(s.BreathSpeed)) m->SetFloat(s.BreathSpeed, breathSpeed);
    if (m->HasProperty(s.RandomRange)) m->SetVector(s.RandomRange, randomRange);
    if (m->HasProperty(s.MinDark)) m->SetFloat(s.MinDark, minDark);
    if (m->HasProperty(s.EmissiveBlendMode))
        m->SetFloat(s.EmissiveBlendMode, static_cast<float>(emissiveBlendMode));
}

// Repeats the per-property tests of SetupMaterial, so an absent property leaves its field alone.
// The two switches accept a positive number as on.
void EmissionPropertyData::BackupProperty(const Material* m) {
    if (m == nullptr) return;
    const auto& s = Id();
    if (m->HasProperty(s.UseEmissive)) useEmissive = m->GetFloat(s.UseEmissive) > 0;
    if (m->HasProperty(s.UseBreath)) useBreath = m->GetFloat(s.UseBreath) > 0;
    if (m->HasProperty(s.EmissiveColor)) emissiveColor = m->GetColor(s.EmissiveColor);
    if (m->HasProperty(s.EnvEmissionIntensity)) envEmissionIntensity = m->GetFloat(s.EnvEmissionIntensity);
    if (m->HasProperty(s.BreathSpeed)) breathSpeed = m->GetFloat(s.BreathSpeed);
    if (m->HasProperty(s.RandomRange)) randomRange = m->GetVector(s.RandomRange);
    if (m->HasProperty(s.MinDark)) minDark = m->GetFloat(s.MinDark);
    // Stored as a float and cut to an integer before the enum cast; the number is not checked, so
    // an unexpected value in the material passes into the record and is written back unchanged if
    // it is whole.
    if (m->HasProperty(s.EmissiveBlendMode))
        emissiveBlendMode = static_cast<EmissiveBlendMode>(static_cast<int32_t>(m->GetFloat(s.EmissiveBlendMode)));
}

// Binds field names to members so that content can address them. The names are string literals:
// renaming a C++ member leaves the registered name as it was, while changing a literal changes the
// name content has to use. A new field stays unknown to reflection until it is added here.
void RegisterEffectPropertyGroupTypes() {
    reflect::Record<CoatPropertyData>("CoatPropertyData")
        .Field("useCoat", &CoatPropertyData::useCoat)
        .Field("coatColor", &CoatPropertyData::coatColor)
        .Field("buffTex", &CoatPropertyData::buffTex)
        .Field("bufferTex_ST", &CoatPropertyData::bufferTex_ST)
        .Field("coatBaseSaturation", &CoatPropertyData::coatBaseSaturation)
        .Field("buffFlowDir", &CoatPropertyData::buffFlowDir)
        .Field("buffNoiseIntensity", &CoatPropertyData::buffNoiseIntensity)
        .Field("coatColor2", &CoatPropertyData::coatColor2)
        .Field("bufferDissolveST", &CoatPropertyData::bufferDissolveST)
        .Field("screenFlowTex", &CoatPropertyData::screenFlowTex)
        .Field("screenFireFlowDir", &CoatPropertyData::screenFireFlowDir)
        .Field("coatDissolveEdgeColor", &CoatPropertyData::coatDissolveEdgeColor)
        .Field("coatDissolveEdgeWidth", &CoatPropertyData::coatDissolveEdgeWidth)
        .Field("coatDissolveIntensity", &CoatPropertyData::coatDissolveIntensity)
        .Field("coatDissolveFactor", &CoatPropertyData::coatDissolveFactor);
    // The enum is registered ahead of the record with the blendMode field; the dissolve and
    // emission groups keep the same order.
    reflect::Enum<FresnelProperyData::BlendMode>("FresnelProperyData.BlendMode")
        .Value("Additive", FresnelProperyData::BlendMode::Additive)
        .Value("AlphaBlend", FresnelProperyData::BlendMode::AlphaBlend);
    reflect::Record<FresnelProperyData>("FresnelProperyData")
        .Field("useFresnelLight", &FresnelProperyData::useFresnelLight)
        .Field("fresnelPower", &FresnelProperyData::fresnelPower)
        .Field("fresnelIntensity", &FresnelProperyData::fresnelIntensity)
        .Field("fresnelColor", &FresnelProperyData::fresnelColor)
        .Field("blendMode", &FresnelProperyData::blendMode);
    reflect::Enum<DissolvePropertyData::DissolveType>("DissolvePropertyData.DissolveType")
        .Value("Dissolve", DissolvePropertyData::DissolveType::Dissolve)
        .Value("Cutoff", DissolvePropertyData::DissolveType::Cutoff);
    // DissolveMode is registered as a type, but the record below exposes the mode through
    // enableDissolve and ditherOn, the pair SetupMaterial combines.
    reflect::Enum<DissolvePropertyData::DissolveMode>("DissolvePropertyData.DissolveMode")
        .Value("Off", DissolvePropertyData::DissolveMode::Off)
        .Value("Dissolve", DissolvePropertyData::DissolveMode::Dissolve)
        .Value("Dither", DissolvePropertyData::DissolveMode::Dither);
    reflect::Record<DissolvePropertyData>("DissolvePropertyData")
        .Field("enableDissolve", &DissolvePropertyData::enableDissolve)
        .Field("cutType", &DissolvePropertyData::cutType)
        .Field("cutoff", &DissolvePropertyData::cutoff)
        .Field("dissolveFactor", &DissolvePropertyData::dissolveFactor)
        .Field("dissolveEdgeWidth", &DissolvePropertyData::dissolveEdgeWidth)
        .Field("dissolveMaskTex", &DissolvePropertyData::dissolveMaskTex)
        .Field("dissolveMaskTiling", &DissolvePropertyData::dissolveMaskTiling)
        .Field("dissolveMaskOffset", &DissolvePropertyData::dissolveMaskOffset)
        .Field("dissolveNoiseSpeed", &DissolvePropertyData::dissolveNoiseSpeed)
        .Field("dissolveUVSet", &DissolvePropertyData::dissolveUVSet)
        .Field("dissolveRampTex", &DissolvePropertyData::dissolveRampTex)
        .Field("dissolveMultiply", &DissolvePropertyData::dissolveMultiply)
        .Field("ditherOn", &DissolvePropertyData::ditherOn)
        .Field("ditherAlpha", &DissolvePropertyData::ditherAlpha)
        .Field("dissolveDir", &DissolvePropertyData::dissolveDir)
        .Field("dissolvePosScale", &DissolvePropertyData::dissolvePosScale)
        .Field("dissolveMaskIntensity", &DissolvePropertyData::dissolveMaskIntensity)
        .Field("directionDissolveIntensity", &DissolvePropertyData::directionDissolveIntensity);
    // oldShader is included at the end of this list, so the shader name stored by BackupProperty
    // is visible to reflection along with the configured values.
    reflect::Record<ToonFXData>("ToonFXData")
        .Field("useToonFX", &ToonFXData::useToonFX)
        .Field("ToonFXShader", &ToonFXData::ToonFXShader)
        .Field("ToonLightColor", &ToonFXData::ToonLightColor)
        .Field("ToonDarkColor", &ToonFXData::ToonDarkColor)
        .Field("ShadowLineOffset", &ToonFXData::ShadowLineOffset)
        .Field("ToonMainTex", &ToonFXData::ToonMainTex)
        .Field("ToonMainTexST", &ToonFXData::ToonMainTexST)
        .Field("ToonRange", &ToonFXData::ToonRange)
        .Field("UseCameraSpaceLight", &ToonFXData::UseCameraSpaceLight)
        .Field("vsLightDir", &ToonFXData::vsLightDir)
        .Field("ToonFresnel", &ToonFXData::ToonFresnel)
        .Field("FresnelMainColor", &ToonFXData::FresnelMainColor)
        .Field("FresnelLightColor", &ToonFXData::FresnelLightColor)
        .Field("FresnelDarkColor", &ToonFXData::FresnelDarkColor)
        .Field("FresnelMainTex", &ToonFXData::FresnelMainTex)
        .Field("FresnelMainTexST", &ToonFXData::FresnelMainTexST)
        .Field("FresnelRange", &ToonFXData::FresnelRange)
        .Field("FresnelDarkPower", &ToonFXData::FresnelDarkPower)
        .Field("FresnelDarkOffset", &ToonFXData::FresnelDarkOffset)
        .Field("ShadowLineMask", &ToonFXData::ShadowLineMask)
        .Field("RevertMask", &ToonFXData::RevertMask)
        .Field("ShadowLineMaskTex", &ToonFXData::ShadowLineMaskTex)
        .Field("ShadowLineMaskTexST", &ToonFXData::ShadowLineMaskTexST)
        .Field("ShadowSharpness", &ToonFXData::ShadowSharpness)
        .Field("ShadowMaskStep", &ToonFXData::ShadowMaskStep)
        .Field("ShadowMaskFlow", &ToonFXData::ShadowMaskFlow)
        .Field("oldShader", &ToonFXData::oldShader);
    reflect::Record<StencilPropertyData>("StencilPropertyData")
        .Field("OverrideStencil", &StencilPropertyData::OverrideStencil)
        .Field("stencilID", &StencilPropertyData::stencilID)
        .Field("StencilComp", &StencilPropertyData::StencilComp)
        .Field("StencilOp", &StencilPropertyData::StencilOp)
        .Field("RenderQueueValue", &StencilPropertyData::RenderQueueValue);
    reflect::Record<BathingFireProperyData>("BathingFireProperyData")
        .Field("useBathingFire", &BathingFireProperyData::useBathingFire)
        .Field("bathingFireColor", &BathingFireProperyData::bathingFireColor)
        .Field("bathingFireColorDark", &BathingFireProperyData::bathingFireColorDark)
        .Field("rampTex", &BathingFireProperyData::rampTex)
        .Field("lightDirOffset", &BathingFireProperyData::lightDirOffset);
    reflect::Record<CircleColorProperyData>("CircleColorProperyData")
        .Field("useBathingFireCircle", &CircleColorProperyData::useBathingFireCircle)
        .Field("circleFireColor", &CircleColorProperyData::circleFireColor)
        .Field("circleFireDarkColor", &CircleColorProperyData::circleFireDarkColor)
        .Field("circleFireEdgeColor", &CircleColorProperyData::circleFireEdgeColor)
        .Field("m_CircleFresnelScale", &CircleColorProperyData::m_CircleFresnelScale)
        .Field("m_CircleFresnelPower", &CircleColorProperyData::m_CircleFresnelPower)
        .Field("m_CircleFresnelSpeed", &CircleColorProperyData::m_CircleFresnelSpeed)
        .Field("m_CircleLerp", &CircleColorProperyData::m_CircleLerp)
        .Field("m_CircleColorOffset", &CircleColorProperyData::m_CircleColorOffset);
    // The registered names follow the record's members and not the shader properties, so the
    // crossed width and length pairs used in SetupMaterial do not show here.
    reflect::Record<VolumeDissolveData>("VolumeDissolveData")
        .Field("enableVolumeDissolve", &VolumeDissolveData::enableVolumeDissolve)
        .Field("volumeDissolveEdgeWidth", &VolumeDissolveData::volumeDissolveEdgeWidth)
        .Field("volumeDissolveEdgeColor", &VolumeDissolveData::volumeDissolveEdgeColor)
        .Field("reverseVolumeDissolve", &VolumeDissolveData::reverseVolumeDissolve)
        .Field("dissolveTexScale", &VolumeDissolveData::dissolveTexScale)
        .Field("dissolvePosOffset", &VolumeDissolveData::dissolvePosOffset)
        .Field("volumeDissolveTex", &VolumeDissolveData::volumeDissolveTex)
        .Field("dissolveLenthScale", &VolumeDissolveData::dissolveLenthScale)
        .Field("dissolveLenth", &VolumeDissolveData::dissolveLenth)
        .Field("dissolveWidth", &VolumeDissolveData::dissolveWidth);
    reflect::Record<FeatureNormalData>("FeatureNormalData")
        .Field("EnableFeatureNormal", &FeatureNormalData::EnableFeatureNormal)
        .Field("part1", &FeatureNormalData::part1)
        .Field("part2", &FeatureNormalData::part2)
        .Field("part3", &FeatureNormalData::part3)
        .Field("part4", &FeatureNormalData::part4);
    // Exposes just the switch. posArray and colorArray are working storage refilled on each
    // enabled setup, so values set from content would be overwritten.
    reflect::Record<FXLightingPropertyData>("FXLightingPropertyData")
        .Field("enableFXLighting", &FXLightingPropertyData::enableFXLighting);
    reflect::Record<DamagedData>("DamagedData")
        .Field("UseDamagedColor", &DamagedData::UseDamagedColor)
        .Field("DamagedIntensity", &DamagedData::DamagedIntensity);
    reflect::Record<DepthFogPropertyData>("DepthFogPropertyData")
        .Field("enableDepthFog", &DepthFogPropertyData::enableDepthFog);
    reflect::Enum<EmissionPropertyData::EmissiveBlendMode>("EmissionPropertyData.EmissiveBlendMode")
        .Value("Emissive", EmissionPropertyData::EmissiveBlendMode::Emissive)
        .Value("Blend", EmissionPropertyData::EmissiveBlendMode::Blend);
    reflect::Record<EmissionPropertyData>("EmissionPropertyData")
        .Field("useEmissive", &EmissionPropertyData::useEmissive)
        .Field("useBreath", &EmissionPropertyData::useBreath)
        .Field("emissiveColor", &EmissionPropertyData::emissiveColor)
        .Field("envEmissionIntensity", &EmissionPropertyData::envEmissionIntensity)
        .Field("breathSpeed", &EmissionPropertyData::breathSpeed)
        .Field("randomRange", &EmissionPropertyData::randomRange)
        .Field("minDark", &EmissionPropertyData::minDark)
        .Field("emissiveBlendMode", &EmissionPropertyData::emissiveBlendMode);
}

}  // namespace stalwyn::effects
