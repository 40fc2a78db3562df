/*
 * Stacks, compares and blends sky looks and writes them to the sky, sun and hill materials. A look
 * is made of groups, each a texture with its tint. Tints are interpolated but textures are not, so
 * there are two ways to blend: LerpInto gives one look that takes the nearer side's texture, while
 * the static ApplyParams hands both sides and the percentage to a material whose textures differ.
 * Two textures count as the same when they are the same live object, or when neither is alive.
 */
#include "environment/drivers/SkyBox.h"

#include <algorithm>

#include "environment/drivers/ColorMath.h"

namespace stalwyn::environment {

namespace {
// Treats a dead texture like none, so tests and comparisons go through here and not through the
// raw handle.
const engine::Object* Live(const SkyTexture& t) { return t && t->IsAlive() ? t.get() : nullptr; }

bool SameColor(const Color& a, const Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // The limit is on the squared distance, so it is about 0.00001 as a distance: one channel off
    // by 0.001 gives 0.000001 and counts as different.
    return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}

/// A group whose own texture is none takes x's texture and multiplies its tint by x's.
void CombineGroup(SkyTexture& tex, Color& color, const SkyTexture& xTex, const Color& xColor) {
    // A live texture keeps its own tint as well; without one, a tint of 0.5 over 0.8 becomes 0.4.
    if (Live(tex)) return;
    tex = xTex;
    color = Mul(color, xColor);
}
}  // namespace

bool SameTexture(const SkyTexture& a, const SkyTexture& b) { return Live(a) == Live(b); }

bool SkyBox::NeedBlendSky(const SkyBox& a, const SkyBox& b) {
    // Sky and cloud share one material and one keyword, so a difference in either blends both.
    return !SameTexture(a.m_SkyTex, b.m_SkyTex) || !SameTexture(a.m_CloudTex, b.m_CloudTex);
}
bool SkyBox::NeedBlendSun(const SkyBox& a, const SkyBox& b) { return !SameTexture(a.m_SunTex, b.m_SunTex); }
bool SkyBox::NeedBlendHill(const SkyBox& a, const SkyBox& b) { return !SameTexture(a.m_HillTex, b.m_HillTex); }
bool SkyBox::NeedBlend(const SkyBox& a, const SkyBox& b) {
    return NeedBlendSky(a, b) || NeedBlendSun(a, b) || NeedBlendHill(a, b);
}

bool SkyBox::IsSame(const SkyBox& o) const {
    // The queue takes no part. Sun size and light strength are compared exactly; only tints have a
    // tolerance.
    return SameTexture(m_SkyTex, o.m_SkyTex) && SameTexture(m_CloudTex, o.m_CloudTex) &&
           SameTexture(m_SunTex, o.m_SunTex) && SameTexture(m_HillTex, o.m_HillTex) &&
           SameColor(m_SkyColor, o.m_SkyColor) && SameColor(m_CloudColor, o.m_CloudColor) &&
           SameColor(m_SunColor, o.m_SunColor) && SameColor(m_HillColor, o.m_HillColor) &&
           m_SunSize == o.m_SunSize && m_VolumeLightStrength == o.m_VolumeLightStrength;
}

void SkyBox::CombineWith(const SkyBox& x) {
    m_Queue = std::min(m_Queue, x.m_Queue);
    CombineGroup(m_SkyTex, m_SkyColor, x.m_SkyTex, x.m_SkyColor);
    CombineGroup(m_CloudTex, m_CloudColor, x.m_CloudTex, x.m_CloudColor);
    // Written out because the size goes with the sun's texture: a look with a live sun texture
    // keeps its own size too.
    if (!Live(m_SunTex)) {
        m_SunTex = x.m_SunTex;
        m_SunColor = Mul(m_SunColor, x.m_SunColor);
        m_SunSize *= x.m_SunSize;
    }
    CombineGroup(m_HillTex, m_HillColor, x.m_HillTex, x.m_HillColor);
    m_VolumeLightStrength *= x.m_VolumeLightStrength;
}

void SkyBox::CheckAndCombineQueue(SkyBox& a, SkyBox& b) {
    if (a.m_Queue > b.m_Queue)
        a.CombineWith(b);
    else if (b.m_Queue > a.m_Queue)
        b.CombineWith(a);
}

void SkyBox::AssignFrom(const SkyBox& o) {
    auto tex = [](SkyTexture& dst, const SkyTexture& src) {
        // Compares raw handles, so a dead texture is copied like a live one; only an identical
        // handle is skipped.
        if (dst != src) dst = src;
    };
    // A field added to the record needs its own line here, or a reused target would keep the old
    // value.
    m_Queue = o.m_Queue;
    tex(m_SkyTex, o.m_SkyTex);
    m_SkyColor = o.m_SkyColor;
    tex(m_CloudTex, o.m_CloudTex);
    m_CloudColor = o.m_CloudColor;
    tex(m_SunTex, o.m_SunTex);
    m_SunColor = o.m_SunColor;
    m_SunSize = o.m_SunSize;
    tex(m_HillTex, o.m_HillTex);
    m_HillColor = o.m_HillColor;
    m_VolumeLightStrength = o.m_VolumeLightStrength;
}

SkyBox SkyBox::Lerp(SkyBox a, SkyBox b, float t) {
    SkyBox r;
    LerpInto(a, b, t, r);
    return r;
}

namespace {
/// One texture group of a blend: the shared texture and the interpolated tint, or the nearer
/// look's texture and tint when the textures differ.
inline void LerpGroup(const SkyTexture& ta, const Color& ca, const SkyTexture& tb, const Color& cb, bool nearA, float t,
               SkyTexture& tex, Color& color) {
    if (SameTexture(ta, tb)) {
        if (tex != ta) tex = ta;
        color = LerpColor(ca, cb, t);
    } else {
        // A tint belongs to its texture, so both come from the same side: at t = 0.6 that is b's
        // pair, unmixed.
        const SkyTexture& nt = nearA ? ta : tb;
        if (tex != nt) tex = nt;
        color = nearA ? ca : cb;
    }
}
}  // namespace

void SkyBox::LerpInto(const SkyBox& a, const SkyBox& b, float t, SkyBox& r) {
    // Copies keep the inputs unchanged; once combined, both have the lower queue, so the recursion
    // ends after one step.
    if (a.m_Queue != b.m_Queue) {
        SkyBox ca = a, cb = b;
        CheckAndCombineQueue(ca, cb);
        return LerpInto(ca, cb, t, r);
    }
    if (t <= 0.0f) return r.AssignFrom(a);
    if (t >= 1.0f) return r.AssignFrom(b);
    // Exactly 0.5 still picks a.
    const bool nearA = t <= 0.5f;
    r.m_Queue = a.m_Queue;
    LerpGroup(a.m_SkyTex, a.m_SkyColor, b.m_SkyTex, b.m_SkyColor, nearA, t, r.m_SkyTex, r.m_SkyColor);
    LerpGroup(a.m_CloudTex, a.m_CloudColor, b.m_CloudTex, b.m_CloudColor, nearA, t, r.m_CloudTex, r.m_CloudColor);
    LerpGroup(a.m_SunTex, a.m_SunColor, b.m_SunTex, b.m_SunColor, nearA, t, r.m_SunTex, r.m_SunColor);
    // The sun textures are compared again after r.m_SunTex was written, so r must not be a or b.
    r.m_SunSize = SameTexture(a.m_SunTex, b.m_SunTex) ? environment::Lerp(a.m_SunSize, b.m_SunSize, t)
                                                      : (nearA ? a.m_SunSize : b.m_SunSize);
    LerpGroup(a.m_HillTex, a.m_HillColor, b.m_HillTex, b.m_HillColor, nearA, t, r.m_HillTex, r.m_HillColor);
    r.m_VolumeLightStrength = environment::Lerp(a.m_VolumeLightStrength, b.m_VolumeLightStrength, t);
}

void SkyBox::ApplySkyParamsImpl(render::Material& m) const {
    m.SetTexture(SKY_TEXTURE_PARAMS, m_SkyTex);
    m.SetColor(SKY_COLOR_PARAMS, m_SkyColor);
    m.SetTexture(CLOUD_TEXTURE_PARAMS, m_CloudTex);
    m.SetColor(CLOUD_COLOR_PARAMS, m_CloudColor);
}

void SkyBox::ApplySunParamsImpl(render::Material& m) const {
    m.SetTexture(SUN_TEXTURE_PARAMS, m_SunTex);
    m.SetColor(SUN_COLOR_PARAMS, m_SunColor);
    m.SetFloat(SUN_SIZE_PARAMS, m_SunSize);
}

void SkyBox::ApplyHillParamsImpl(render::Material& m) const {
    m.SetTexture(HILL_TEXTURE_PARAMS, m_HillTex);
    m.SetColor(HILL_COLOR_PARAMS, m_HillColor);
}

void SkyBox::ApplyParams(render::Material* sky, render::Material* sun, render::Material* hill) const {
    if (sky) {
        // A material keeps its keywords between calls, so one left on by an earlier blend has to
        // be turned off.
        sky->DisableKeyword(BLEND_SKY_KEYWORD);
        ApplySkyParamsImpl(*sky);
    }
    if (sun) {
        sun->DisableKeyword(BLEND_SKY_KEYWORD);
        ApplySunParamsImpl(*sun);
    }
    if (hill) {
        hill->DisableKeyword(BLEND_SKY_KEYWORD);
        ApplyHillParamsImpl(*hill);
    }
}

void SkyBox::ApplyParams(render::Material* sky, render::Material* sun, render::Material* hill, const SkyBox& a,
                         const SkyBox& b, float percent) {
    if (!sky && !sun && !hill) return;
    // At either end one look is enough, and the call also turns the blend keyword off.
    if (percent <= 0.0f) return a.ApplyParams(sky, sun, hill);
    if (percent >= 1.0f) return b.ApplyParams(sky, sun, hill);
    SkyBox l;
    LerpInto(a, b, percent, l);
    if (sky) {
        if (NeedBlendSky(a, b)) {
            sky->EnableKeyword(BLEND_SKY_KEYWORD);
            // a fills the first set of slots and b the second. When only the clouds differ, the
            // same sky texture sits in both sets.
            a.ApplySkyParamsImpl(*sky);
            sky->SetTexture(SKY_TEXTURE1_PARAMS, b.m_SkyTex);
            sky->SetColor(SKY_COLOR1_PARAMS, b.m_SkyColor);
            sky->SetTexture(CLOUD_TEXTURE1_PARAMS, b.m_CloudTex);
            sky->SetColor(CLOUD_COLOR1_PARAMS, b.m_CloudColor);
            sky->SetFloat(SKY_BLEND_RATE_PARAMS, percent);
        } else {
            sky->DisableKeyword(BLEND_SKY_KEYWORD);
            // The textures match, so l holds the shared one with its tint already interpolated: a
            // channel going from 0.2 to 0.6 is 0.4 at percent 0.5.
            l.ApplySkyParamsImpl(*sky);
        }
    }
    if (sun) {
        // The sun is decided apart from the sky, so it can receive both sides while the sky gets a
        // finished look, or the other way round.
        if (NeedBlendSun(a, b)) {
            sun->EnableKeyword(BLEND_SKY_KEYWORD);
            a.ApplySunParamsImpl(*sun);
            sun->SetTexture(SUN_TEXTURE1_PARAMS, b.m_SunTex);
            sun->SetColor(SUN_COLOR1_PARAMS, b.m_SunColor);
            sun->SetFloat(SKY_BLEND_RATE_PARAMS, percent);
        } else {
            sun->DisableKeyword(BLEND_SKY_KEYWORD);
            l.ApplySunParamsImpl(*sun);
        }
    }
    if (hill) {
        if (NeedBlendHill(a, b)) {
            hill->EnableKeyword(BLEND_SKY_KEYWORD);
            a.ApplyHillParamsImpl(*hill);
            hill->SetTexture(HILL_TEXTURE1_PARAMS, b.m_HillTex);
            hill->SetColor(HILL_COLOR1_PARAMS, b.m_HillColor);
            // The rate is set on each material that blends, since each holds its own value.
            hill->SetFloat(SKY_BLEND_RATE_PARAMS, percent);
        } else {
            hill->DisableKeyword(BLEND_SKY_KEYWORD);
            l.ApplyHillParamsImpl(*hill);
        }
    }
}

}  // namespace stalwyn::environment
