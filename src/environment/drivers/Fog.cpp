/*
 * Turns fog looks into three global shader vectors, and stacks or blends looks before that. A look
 * with a higher queue is an overlay, and CombineWith folds it onto the lower one; LerpInto does
 * this first whenever two queues differ, so the blend itself sees looks of one queue. Distances
 * stay exposures until CalculateRangeParams clamps them and turns them into rates. ApplyParams
 * expects a look already in the base queue and folds in a base itself when given an overlay.
 */
#include "environment/drivers/Fog.h"

#include <algorithm>
#include <cmath>

#include "environment/drivers/ColorMath.h"
#include "platform/device/Console.h"

namespace stalwyn::environment {

// Being off, this look takes over the other look's fog in CombineWith.
Fog Fog::DefaultQueue(int queue) {
    Fog f;
    f.m_Queue = queue;
    f.m_Enabled = false;
    f.m_Start = 0.0f;
    f.m_HeightEnabled = false;
    f.m_FogColor = {1, 1, 1, 1};
    return f;
}

Fog Fog::DefaultDisable() {
    Fog f;
    f.m_Enabled = false;
    f.m_HeightEnabled = false;
    return f;
}

float Fog::DistanceEV() const {
    if (m_Enabled) return m_DistanceEV;
    return m_Queue <= 0 ? MaxEV : 0.0f;
}

float Fog::HeightDistanceEV() const {
    if (m_Enabled && m_HeightEnabled) return m_HeightDistanceEV;
    return m_Queue <= 0 ? MaxEV : 0.0f;
}

float Fog::ClampEV(float ev) { return std::clamp(ev, MinEV, MaxEV); }
float Fog::EVToDistanceRate(float ev) { return std::exp2(ClampEV(ev)); }
// The reciprocal rate: exposure 1 gives 0.5 here and 2 above. The clamp keeps both between 1/512
// and 512.
float Fog::EVToDistanceRate_1(float ev) { return std::exp2(-ClampEV(ev)); }

Vector4 Fog::CalculateRangeParams() const {
    if (!m_Enabled) return Vector4(0.0f);
    // With the default start 20 and exposure 0, r is 0.004, so x is -0.004 and z is 0.08; x times
    // 20 plus z is 0.
    const float r = EVToDistanceRate_1(m_DistanceEV) * BaseDistance_1;
    Vector4 p(-r, 0.0f, m_Start * r, 0.0f);
    if (m_HeightEnabled) {
        const float h = EVToDistanceRate_1(m_HeightDistanceEV) * BaseHeightDistance_1;
        p.y = h;
        p.w = -0.5f * m_HeightBase * h - 0.528766f;
    }
    return p;
}

Vector4 Fog::GetColorParam() const { return m_Enabled ? ToVector(m_FogColor) : Vector4(0.0f); }

void Fog::CombineWith(const Fog& x) {
    m_Queue = std::min(m_Queue, x.m_Queue);
    if (!x.m_Enabled) {
        // A base that is off switches the overlay off too; its other fields stay as they were.
        m_Enabled = false;
        return;
    }
    if (m_Enabled) {
        // Needs this look's exposure before the next line adds to it: start 5 at exposure 1 over a
        // base start of 20 gives 5 + 20 × 2 = 45.
        m_Start = m_Start + x.m_Start * EVToDistanceRate(m_DistanceEV);
        m_DistanceEV += x.m_DistanceEV;
        m_FogColor = Mul(m_FogColor, x.m_FogColor);
        if (x.m_HeightEnabled) {
            if (m_HeightEnabled) {
                m_HeightBase += x.m_HeightBase;
                m_HeightDistanceEV += x.m_HeightDistanceEV;
            } else {
                m_HeightEnabled = true;
                m_HeightBase = x.m_HeightBase;
                m_HeightDistanceEV = x.m_HeightDistanceEV;
            }
        } else {
            m_HeightEnabled = false;
        }
        return;
    }
    m_Enabled = x.m_Enabled;
    m_Start = x.m_Start;
    m_DistanceEV = x.m_DistanceEV;
    m_HeightEnabled = x.m_HeightEnabled;
    m_HeightBase = x.m_HeightBase;
    m_HeightDistanceEV = x.m_HeightDistanceEV;
    m_FogColor = x.m_FogColor;
}

void Fog::CheckAndCombineQueue(Fog& a, Fog& b) {
    if (a.m_Queue > b.m_Queue)
        a.CombineWith(b);
    else if (b.m_Queue > a.m_Queue)
        b.CombineWith(a);
}

Fog Fog::Lerp(Fog a, Fog b, float t) {
    Fog r;
    LerpInto(a, b, t, r);
    return r;
}

void Fog::LerpInto(const Fog& a, const Fog& b, float t, Fog& r) {
    // Works on copies so the caller's looks stay unchanged. Once combined, both carry the lower
    // queue, so this recurses once.
    if (a.m_Queue != b.m_Queue) {
        Fog ca = a, cb = b;
        CheckAndCombineQueue(ca, cb);
        return LerpInto(ca, cb, t, r);
    }
    if (t <= 0.0f) return void(r = a);
    if (t >= 1.0f) return void(r = b);
    const float s = Clamp01(t);
    if (!a.m_Enabled && !b.m_Enabled) {
        r = DefaultBase();
        r.m_Enabled = false;
        r.m_Queue = a.m_Queue;
        return;
    }
    // The output must not be a or b: this write comes before their own flags are read.
    r.m_Enabled = true;
    r.m_Queue = a.m_Queue;
    const float startA = a.m_Enabled ? a.m_Start : b.m_Start;
    const float startB = b.m_Enabled ? b.m_Start : a.m_Start;
    r.m_Start = environment::Lerp(startA, startB, t);
    // A side that is off counts as exposure 9 in the base queue, so halfway from exposure 0 the
    // result is 4.5 and the fog thins out gradually.
    r.m_DistanceEV = environment::Lerp(a.DistanceEV(), b.DistanceEV(), s);
    const bool hA = a.m_Enabled && a.m_HeightEnabled;
    const bool hB = b.m_Enabled && b.m_HeightEnabled;
    r.m_HeightEnabled = hA || hB;
    if (r.m_HeightEnabled) {
        r.m_HeightBase = environment::Lerp(hA ? a.m_HeightBase : b.m_HeightBase, hB ? b.m_HeightBase : a.m_HeightBase, s);
        r.m_HeightDistanceEV = environment::Lerp(a.HeightDistanceEV(), b.HeightDistanceEV(), s);
    } else {
        // The output may be a reused record, so old height values are cleared.
        r.m_HeightBase = 0.0f;
        r.m_HeightDistanceEV = 0.0f;
    }
    r.m_FogColor = LerpColor(a.m_FogColor, b.m_FogColor, s);
}

void Fog::ApplyParams(render::CommandBuffer& cmd) const { ApplyParams(cmd, DefaultBase()); }

void Fog::ApplyParams(render::CommandBuffer& cmd, const Fog& baseFog) const {
    ApplyParams(cmd, baseFog, m_FarFogDisRate, m_FarFogHeightDis);
}

void Fog::ApplyParams(render::CommandBuffer& cmd, const Fog& baseFog, float farFogDisRate,
                      float farFogHeightDis) const {
    static const int params = render::PipelineId(GLOBAL_FOG_PARAMS);
    static const int color = render::PipelineId(GLOBAL_FOG_COLOR);
    static const int farFog = render::PipelineId(GLOBAL_FAR_FOG_PARAMS);
    const Fog* fog = this;
    Fog base;
    if (m_Queue > 0) {
        engine::Console::LogError("Apply fog by not base data!");
        base = *this;
        base.CombineWith(baseFog);
        fog = &base;
    }
    cmd.SetGlobalVector(params, fog->CalculateRangeParams());
    cmd.SetGlobalVector(color, fog->GetColorParam());
    // Both far fog arguments are divisors and must not be 0. The defaults 0.125 and 50 give (-8,
    // 8, 0.02, 0).
    cmd.SetGlobalVector(farFog, fog->m_Enabled
                                    ? Vector4(-1.0f / farFogDisRate, 1.0f / farFogDisRate, 1.0f / farFogHeightDis, 0.0f)
                                    : Vector4(0.0f, 1.0f, 0.0f, 0.0f));
}

}  // namespace stalwyn::environment
