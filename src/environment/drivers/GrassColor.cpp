/*
 * Resets, stacks and blends grass tints, among them an array of eight noise colours that may be
 * absent. Copies of a record point to the same array, so code that writes it in place reaches each
 * of them. Lerp first folds the look with the higher queue onto the lower one, then mixes the two.
 */
#include "environment/drivers/GrassColor.h"

#include <algorithm>

#include "environment/drivers/ColorMath.h"

namespace stalwyn::environment {

void GrassColor::SetDefaultNoiseColor() {
    if (!m_GrassNoiseColor) m_GrassNoiseColor = std::make_shared<std::array<Color, NOISECOUNT>>();
    // An array already there is refilled in place, which shows in each copy that holds it.
    m_GrassNoiseColor->fill(Color{0, 0, 0, 1});
}

void GrassColor::ResetToDefaultBase() {
    m_GrassLightColor = {1, 1, 1, 1};
    m_GrassSpecColor = {1.0f, 0.92156863f, 0.015686275f, 1.0f};
    SetDefaultNoiseColor();
}

void GrassColor::ResetToDefaultInQueue(int queue) {
    ResetToDefaultBase();
    m_Queue = queue;
}

GrassColor GrassColor::DefaultBase() { return DefaultQueue(0); }

GrassColor GrassColor::DefaultQueue(int queue) {
    GrassColor g;
    g.ResetToDefaultInQueue(queue);
    return g;
}

void GrassColor::CombineWith(const GrassColor& x) {
    m_Queue = std::min(m_Queue, x.m_Queue);
    m_GrassLightColor = Mul(m_GrassLightColor, x.m_GrassLightColor);
    m_GrassSpecColor = Mul(m_GrassSpecColor, x.m_GrassSpecColor);
    // If either look has no array, this one's noise colours stay as they are.
    if (m_GrassNoiseColor && x.m_GrassNoiseColor)
        for (int i = 0; i < NOISECOUNT; ++i) (*m_GrassNoiseColor)[i] = Mul((*m_GrassNoiseColor)[i], (*x.m_GrassNoiseColor)[i]);
}

void GrassColor::CheckAndCombineQueue(GrassColor& a, GrassColor& b) {
    if (a.m_Queue > b.m_Queue)
        a.CombineWith(b);
    else if (b.m_Queue > a.m_Queue)
        b.CombineWith(a);
}

GrassColor GrassColor::Lerp(GrassColor a, GrassColor b, float t) {
    CheckAndCombineQueue(a, b);
    // Tested after the queues are combined, so an overlay at t = 0 comes back already folded onto
    // the other look.
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    GrassColor r;
    r.m_Queue = a.m_Queue;
    r.m_GrassLightColor = LerpColor(a.m_GrassLightColor, b.m_GrassLightColor, t);
    r.m_GrassSpecColor = LerpColor(a.m_GrassSpecColor, b.m_GrassSpecColor, t);
    r.m_GrassNoiseColor = a.m_GrassNoiseColor;
    if (a.m_GrassNoiseColor && b.m_GrassNoiseColor) {
        // r still points to a's array here, so the mix needs a new one to avoid overwriting it.
        r.m_GrassNoiseColor = std::make_shared<std::array<Color, NOISECOUNT>>();
        for (int i = 0; i < NOISECOUNT; ++i)
            (*r.m_GrassNoiseColor)[i] = LerpColor((*a.m_GrassNoiseColor)[i], (*b.m_GrassNoiseColor)[i], t);
    }
    return r;
}

}  // namespace stalwyn::environment
