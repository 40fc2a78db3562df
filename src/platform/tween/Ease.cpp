/*
 * Maps the progress of a tween, 0 to 1, to an eased fraction. Evaluate clamps the input and picks
 * a formula; the bounce, elastic and flash families have helpers, while the others are computed in
 * place. In-out curves run their in form over the first half and their out form over the second,
 * each scaled by a half so that they meet at 0.5. The functions keep no state, so the same
 * arguments give the same result. Back and elastic curves can return values outside 0 to 1, and
 * callers must not assume otherwise.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace stalwyn::tween {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas with the same curvature, where 7.5625 is 2.75 squared. Each shift centres an arc
// and each added constant is its lowest point, chosen so that neighbouring arcs meet at 1. At the
// end of the second arc t is 0.5/2.75 past its centre, giving 0.25 + 0.75 = 1. For t = 0.5 the
// result is 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
// The out curve turned around in both time and value: at 0.5 it gives 1 - 0.765625 = 0.234375.
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

/// Phase shift of the elastic curves for an amplitude of at least 1.
float ElasticShift(float a, float p) { return a <= 1.0f ? p / 4.0f : p / kTwoPi * std::asin(1.0f / a); }

// A sine wave whose height doubles with each tenth of t. The shift makes the sine term equal 1/a
// at the end, so the curve arrives at 1 for whatever amplitude: with a = 2 and p = 0.3 the shift
// is 0.025 and 2 * sin(30 degrees) = 1.
float InElastic(float t, const EaseParams& e) {
    // The formula does not reach 0 by itself: with the default parameters it gives about -0.0005
    // at t = 0.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float p = e.period > 0.0f ? e.period : 0.3f;
    // An amplitude below 1 could not reach the end value, so it is raised to 1.
    const float a = std::max(1.0f, e.amplitude);
    const float s = ElasticShift(a, p);
    const float u = t - 1.0f;
    return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / p));
}
// The decaying counterpart of InElastic. Its wave term starts at -1, which the added 1 turns into
// 0, and then swings around 1 with shrinking height.
float OutElastic(float t, const EaseParams& e) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float p = e.period > 0.0f ? e.period : 0.3f;
    const float a = std::max(1.0f, e.amplitude);
    const float s = ElasticShift(a, p);
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}
float InOutElastic(float t, const EaseParams& e) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float p = e.period > 0.0f ? e.period : 0.45f;
    const float a = std::max(1.0f, e.amplitude);
    const float s = ElasticShift(a, p);
    // u runs from -1 to 1 and the sign picks the half. At u = 0 both branches give 0.5, so there
    // is no jump in the middle.
    const float u = 2.0f * t - 1.0f;
    if (u < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / p));
    return a * std::pow(2.0f, -10.0f * u) * std::sin((u - s) * kTwoPi / p) * 0.5f + 1.0f;
}

/// Flash curves: `overshoot` flashes between the start (0) and the end (1), each flash shaped by
/// `shape` (linear, in, out or in-out quad). An odd count ends at 1, an even count back at 0.
float FlashCurve(float t, const EaseParams& e, int shape) {
    // The default overshoot of 1.70158 rounds to 2, so a flash ease without its own parameters
    // rises to 1 and returns to 0.
    const int flashes = std::max(1, static_cast<int>(std::lround(e.overshoot)));
    if (t >= 1.0f) return flashes % 2 == 1 ? 1.0f : 0.0f;
    const float scaled = t * static_cast<float>(flashes);
    // The whole part numbers the flash and the rest is the progress inside it. With 3 flashes and
    // t = 0.4, scaled is 1.2: flash 1 at 0.2, which for the linear shape gives 1 - 0.2 = 0.8
    // because odd flashes run back.
    const int index = static_cast<int>(scaled);
    float local = scaled - static_cast<float>(index);
    switch (shape) {
        case 1: local = local * local; break;
        case 2: local = -local * (local - 2.0f); break;
        case 3:
            local = local < 0.5f ? 2.0f * local * local
                                 : -0.5f * ((2.0f * local - 1.0f) * (2.0f * local - 3.0f) - 1.0f);
            break;
        default: break;
    }
    return index % 2 == 0 ? local : 1.0f - local;
}

}  // namespace

Ease EaseFromNumber(int64_t number) {
    // The range is tested on the 64-bit value before the cast, so a huge number cannot wrap into a
    // valid ease.
    if (number <= 0 || number > static_cast<int64_t>(Ease::InternalCustom)) return Ease::OutQuad;
    return static_cast<Ease>(number);
}

float Evaluate(Ease ease, float t, const EaseParams& e) {
    // The clamp also protects the formulas below: the circular curves would take the root of a
    // negative number past 1, and the exponential ones compare t with exactly 0 and 1.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
        case Ease::InternalCustom: return t;
        // Gives the end value at every t, 0 included.
        case Ease::InternalZero: return 1.0f;
        case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad: return t * t;
        case Ease::Unset:
        case Ease::OutQuad: return -t * (t - 2.0f);
        case Ease::InOutQuad: {
            const float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * u * u;
            // Continues the first half from 0.5: for t = 0.75, u is 1.5 and the result is -0.5 *
            // (-0.75 - 1) = 0.875.
            return -0.5f * ((u - 1.0f) * (u - 3.0f) - 1.0f);
        }
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * u * u * u;
            // Moves the second half to -1..0, so the power term fades to nothing at the end. For t
            // = 0.75, u becomes -0.5 and the result is 0.5 * (-0.125 + 2) = 0.9375.
            u -= 2.0f;
            return 0.5f * (u * u * u + 2.0f);
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1.0f;
            // u is negative or zero here. An even power loses that sign, so it is subtracted from
            // 1, while the cubic and quintic forms add theirs.
            return -(u * u * u * u - 1.0f);
        }
        case Ease::InOutQuart: {
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * u * u * u * u;
            u -= 2.0f;
            return -0.5f * (u * u * u * u - 2.0f);
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * u * u * u * u * u;
            u -= 2.0f;
            return 0.5f * (u * u * u * u * u + 2.0f);
        }
        // The power alone would start at 2^-10, about 0.001, so 0 is returned explicitly. The out
        // and in-out forms pin their ends for the same reason.
        case Ease::InExpo: return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo: return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo: {
            if (t == 0.0f) return 0.0f;
            if (t == 1.0f) return 1.0f;
            const float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (u - 1.0f));
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (u - 1.0f)));
        }
        case Ease::InCirc: return -(std::sqrt(1.0f - t * t) - 1.0f);
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            float u = 2.0f * t;
            if (u < 1.0f) return -0.5f * (std::sqrt(1.0f - u * u) - 1.0f);
            u -= 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
        case Ease::InElastic: return InElastic(t, e);
        case Ease::OutElastic: return OutElastic(t, e);
        case Ease::InOutElastic: return InOutElastic(t, e);
        case Ease::InBack: {
            const float s = e.overshoot;
            // Negative until t passes s / (s + 1), about 0.63 for the default overshoot, so the
            // value first backs away from its target. At t = 0.4 it is about -0.099.
            return t * t * ((s + 1.0f) * t - s);
        }
        case Ease::OutBack: {
            const float s = e.overshoot;
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is scaled by 0.5, which would also shrink the overshoot. The factor makes
            // up for it: with the default, the dip stays at about 0.1.
            const float s = e.overshoot * 1.525f;
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
            u -= 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? InBounce(t * 2.0f) * 0.5f : OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
        case Ease::Flash: return FlashCurve(t, e, 0);
        case Ease::InFlash: return FlashCurve(t, e, 1);
        case Ease::OutFlash: return FlashCurve(t, e, 2);
        case Ease::InOutFlash: return FlashCurve(t, e, 3);
    }
    // Reached only by a value that matches no enumerator, such as an unchecked cast; it eases as
    // OutQuad.
    return -t * (t - 2.0f);
}

}  // namespace stalwyn::tween
