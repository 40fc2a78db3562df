/*
 * Turns a blend style and a time into the incoming camera's weight, using the time itself when a
 * custom curve is absent, empty or gives a non-finite value.
 */
#include "platform/vcam/Blend.h"

#include <algorithm>
#include <cmath>

namespace stalwyn::vcam {

float BlendDefinition::Weight(float t) const {
    if (!(t == t)) t = 1.0f;  // NaN: the blend is over
    t = std::clamp(t, 0.0f, 1.0f);
    switch (m_Style) {
        case BlendStyle::Cut: return 1.0f;
        case BlendStyle::Linear: return t;
        // At t = 0.25 this is 0.0625 * 2.5 = 0.15625, behind the linear 0.25.
        case BlendStyle::EaseInOut: return t * t * (3.0f - 2.0f * t);
        case BlendStyle::EaseIn: return t * t * (2.0f - t);
        case BlendStyle::EaseOut: return t + t * t - t * t * t;
        case BlendStyle::HardIn: return t * t;
        case BlendStyle::HardOut: return t * (2.0f - t);
        case BlendStyle::Custom: {
            if (!m_CustomCurve || m_CustomCurve->length() == 0) return t;
            const float w = m_CustomCurve->Evaluate(t);
            return std::isfinite(w) ? std::clamp(w, 0.0f, 1.0f) : t;
        }
    }
    return t;
}

}  // namespace stalwyn::vcam
