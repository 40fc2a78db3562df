/*
 * Computes eased values as pure functions and maps an EasingType to one of them through a table.
 * Each curve turns t / d into a progress, shapes it, scales it by c and adds b. The Out forms
 * mostly work on w = t / d - 1, which runs from -1 to 0, and the InOut forms on v = t / (d / 2),
 * which runs from 0 to 2 and switches halves at 1. The curves expect t within 0 to d and a nonzero
 * d, and do not clamp.
 */
#include "core/easing/EasingFunctions.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace stalwyn {

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
// Sets how far the Back curves overshoot. kBackPlusOne must stay exactly 1 larger, so that BackIn
// ends at c * (2.70158 - 1.70158) = c.
constexpr float kBack = 1.70158f;
constexpr float kBackPlusOne = 2.70158f;
constexpr float kBackInOut = 2.5949094f;  // kBack * 1.525
constexpr float kBackInOutPlusOne = 3.5949094f;

float Pow2(float x) {
    return std::pow(2.0f, x);
}

}  // namespace

EasingFunc EasingFunctions::Get(EasingType type) {
    // Indexed by the enum's number, so the order must match EasingType: 7 has to be ExponentialIn.
    // A swapped pair would still compile and silently return the wrong curve.
    static const std::array<EasingFunc, 28> table = {
        &Linear,     &QuadraticIn,  &QuadraticOut,  &QuadraticInOut, &SinIn,
        &SinOut,     &SinInOut,     &ExponentialIn, &ExponentialOut, &ExponentialInOut,
        &CircularIn, &CircularOut,  &CircularInOut, &CubicIn,        &CubicOut,
        &CubicInOut, &QuarticIn,    &QuarticOut,    &QuarticInOut,   &QuinticIn,
        &QuinticOut, &QuinticInOut, &BackIn,        &BackOut,        &BackInOut,
        &BounceIn,   &BounceOut,    &BounceInOut,
    };
    const auto index = static_cast<int32_t>(type);
    // The check runs on the signed value, so a negative number is caught before the cast to
    // size_t.
    if (index < 0 || index >= static_cast<int32_t>(table.size())) {
        throw std::out_of_range("The given key '" + std::to_string(index) +
                                "' was not present in the dictionary.");
    }
    return table[static_cast<size_t>(index)];
}

float EasingFunctions::Linear(float t, float b, float c, float d) {
    return c * (t / d) + b;
}

float EasingFunctions::QuadraticIn(float t, float b, float c, float d) {
    const float u = t / d;
    return c * u * u + b;
}

float EasingFunctions::QuadraticOut(float t, float b, float c, float d) {
    const float u = t / d;
    return -c * u * (u - 2.0f) + b;
}

float EasingFunctions::QuadraticInOut(float t, float b, float c, float d) {
    const float v = t / (d / 2.0f);
    if (v < 1.0f) return c / 2.0f * v * v + b;
    // Meets the first half at v = 1, where the bracket is -1 and gives c / 2; at v = 2 it is -2
    // and gives c.
    return -c / 2.0f * ((v - 1.0f) * (v - 3.0f) - 1.0f) + b;
}

float EasingFunctions::SinIn(float t, float b, float c, float d) {
    return c - c * std::cos(t / d * kHalfPi) + b;
}

float EasingFunctions::SinOut(float t, float b, float c, float d) {
    return c * std::sin(t / d * kHalfPi) + b;
}

float EasingFunctions::SinInOut(float t, float b, float c, float d) {
    return -c / 2.0f * (std::cos(kPi * t / d) - 1.0f) + b;
}

float EasingFunctions::ExponentialIn(float t, float b, float c, float d) {
    // The power never reaches zero: at t = 0 it would leave c / 1024 above b. The end needs no
    // such case, since 2^0 is exactly 1.
    if (t == 0.0f) return b;
    return c * Pow2(10.0f * (t / d - 1.0f)) + b;
}

float EasingFunctions::ExponentialOut(float t, float b, float c, float d) {
    // The formula stops at 1023/1024 of c when t = d. The tolerance is in the units of t, not a
    // share of d.
    if (std::fabs(t - d) < 0.001f) return b + c;
    return c * (1.0f - Pow2(-10.0f * (t / d))) + b;
}

float EasingFunctions::ExponentialInOut(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    if (std::fabs(t - d) < 0.001f) return b + c;
    const float v = t / (d / 2.0f);
    if (v < 1.0f) return c / 2.0f * Pow2(10.0f * (v - 1.0f)) + b;
    return c / 2.0f * (2.0f - Pow2(-10.0f * (v - 1.0f))) + b;
}

float EasingFunctions::CircularIn(float t, float b, float c, float d) {
    const float u = t / d;
    // With u from 0 to 1 the root's operand stays at zero or above.
    return -c * (std::sqrt(1.0f - u * u) - 1.0f) + b;
}

float EasingFunctions::CircularOut(float t, float b, float c, float d) {
    const float w = t / d - 1.0f;
    return c * std::sqrt(1.0f - w * w) + b;
}

float EasingFunctions::CircularInOut(float t, float b, float c, float d) {
    const float v = t / (d / 2.0f);
    if (v < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - v * v) - 1.0f) + b;
    const float w = v - 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - w * w) + 1.0f) + b;
}

float EasingFunctions::CubicIn(float t, float b, float c, float d) {
    const float u = t / d;
    return c * u * u * u + b;
}

float EasingFunctions::CubicOut(float t, float b, float c, float d) {
    const float w = t / d - 1.0f;
    return c * (w * w * w + 1.0f) + b;
}

float EasingFunctions::CubicInOut(float t, float b, float c, float d) {
    const float v = t / (d / 2.0f);
    if (v < 1.0f) return c / 2.0f * v * v * v + b;
    const float w = v - 2.0f;
    return c / 2.0f * (w * w * w + 2.0f) + b;
}

float EasingFunctions::QuarticIn(float t, float b, float c, float d) {
    const float u = t / d;
    return c * u * u * u * u + b;
}

float EasingFunctions::QuarticOut(float t, float b, float c, float d) {
    const float w = t / d - 1.0f;
    // An even power loses the sign of w, hence the negated form: w = -1 gives 0 and w = 0 gives c.
    // The odd powers in CubicOut and QuinticOut add 1 instead.
    return -c * (w * w * w * w - 1.0f) + b;
}

float EasingFunctions::QuarticInOut(float t, float b, float c, float d) {
    const float v = t / (d / 2.0f);
    if (v < 1.0f) return c / 2.0f * v * v * v * v + b;
    const float w = v - 2.0f;
    return -c / 2.0f * (w * w * w * w - 2.0f) + b;
}

float EasingFunctions::QuinticIn(float t, float b, float c, float d) {
    const float u = t / d;
    return c * u * u * u * u * u + b;
}

float EasingFunctions::QuinticOut(float t, float b, float c, float d) {
    const float w = t / d - 1.0f;
    return c * (w * w * w * w * w + 1.0f) + b;
}

float EasingFunctions::QuinticInOut(float t, float b, float c, float d) {
    const float v = t / (d / 2.0f);
    if (v < 1.0f) return c / 2.0f * v * v * v * v * v + b;
    const float w = v - 2.0f;
    return c / 2.0f * (w * w * w * w * w + 2.0f) + b;
}

float EasingFunctions::BackIn(float t, float b, float c, float d) {
    const float u = t / d;
    // Dips below the start before rising: at u = 0.5 the factor is 0.25 * (1.35079 - 1.70158),
    // about -0.088.
    return c * u * u * (kBackPlusOne * u - kBack) + b;
}

float EasingFunctions::BackOut(float t, float b, float c, float d) {
    const float w = t / d - 1.0f;
    return c * (w * w * (kBackPlusOne * w + kBack) + 1.0f) + b;
}

float EasingFunctions::BackInOut(float t, float b, float c, float d) {
    const float v = t / (d / 2.0f);
    if (v < 1.0f) return c / 2.0f * (v * v * (kBackInOutPlusOne * v - kBackInOut)) + b;
    const float w = v - 2.0f;
    // At v = 1, w is -1 and the bracket is -1 + 2 = 1, so both halves meet at c / 2.
    return c / 2.0f * (w * w * (kBackInOutPlusOne * w + kBackInOut) + 2.0f) + b;
}

float EasingFunctions::BounceIn(float t, float b, float c, float d) {
    // BounceOut run backwards in time and flipped in value. It gets a start of 0 because b is
    // added once, here.
    return c - BounceOut(d - t, 0.0f, c, d) + b;
}

float EasingFunctions::BounceOut(float t, float b, float c, float d) {
    float u = t / d;
    // 7.5625 is 2.75 squared, so this parabola reaches exactly c at u = 1 / 2.75, where the next
    // arc begins.
    if (u < 1.0f / 2.75f) return c * (7.5625f * u * u) + b;
    if (u < 2.0f / 2.75f) {
        // Centres the arc on its lowest point, 0.75 of c. At either edge u is 0.5 / 2.75 away,
        // adding 0.25 and touching c again; the later arcs do the same from 0.9375 and 0.984375.
        u -= 1.5f / 2.75f;
        return c * (7.5625f * u * u + 0.75f) + b;
    }
    if (u < 2.5f / 2.75f) {
        u -= 2.25f / 2.75f;
        return c * (7.5625f * u * u + 0.9375f) + b;
    }
    u -= 2.625f / 2.75f;
    return c * (7.5625f * u * u + 0.984375f) + b;
}

float EasingFunctions::BounceInOut(float t, float b, float c, float d) {
    // Each half runs a full bounce at double speed and half height. At t = d / 4, BounceIn gets d
    // / 2 and returns 0.234375 * c, so the result is about 0.117 * c + b.
    if (t < d / 2.0f) return BounceIn(t * 2.0f, 0.0f, c, d) * 0.5f + b;
    return BounceOut(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}

}  // namespace stalwyn
