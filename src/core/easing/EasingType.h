#pragma once
#include <cstdint>

namespace stalwyn {

/// The classic easing curves, numbered as the scripts and stored data know them. Not to be confused
/// with the battle camera's EasingFunctionEnum.
enum class EasingType : int32_t {
    Linear = 0,
    QuadraticIn = 1,
    QuadraticOut = 2,
    QuadraticInOut = 3,
    SinIn = 4,
    SinOut = 5,
    SinInOut = 6,
    ExponentialIn = 7,
    ExponentialOut = 8,
    ExponentialInOut = 9,
    CircularIn = 10,
    CircularOut = 11,
    CircularInOut = 12,
    CubicIn = 13,
    CubicOut = 14,
    CubicInOut = 15,
    QuarticIn = 16,
    QuarticOut = 17,
    QuarticInOut = 18,
    QuinticIn = 19,
    QuinticOut = 20,
    QuinticInOut = 21,
    BackIn = 22,
    BackOut = 23,
    BackInOut = 24,
    BounceIn = 25,
    BounceOut = 26,
    BounceInOut = 27,
};

}  // namespace stalwyn
