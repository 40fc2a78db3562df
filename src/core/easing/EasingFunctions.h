#pragma once
// The Penner easing curves in single precision, in the (t, b, c, d) form: elapsed time, start
// value, change (end minus start) and duration. The exponential curves snap to their end values
// (b at t = 0, b + c within 0.001 of d) so that a tween ending on a slightly inexact time still
// lands exactly on its target.
#include "core/easing/EasingType.h"

namespace stalwyn {

using EasingFunc = float (*)(float t, float b, float c, float d);

class EasingFunctions {
public:
    /// The curve stored for type; a value outside the enumeration raises std::out_of_range.
    static EasingFunc Get(EasingType type);

    static float Linear(float t, float b, float c, float d);
    static float QuadraticIn(float t, float b, float c, float d);
    static float QuadraticOut(float t, float b, float c, float d);
    static float QuadraticInOut(float t, float b, float c, float d);
    static float SinIn(float t, float b, float c, float d);
    static float SinOut(float t, float b, float c, float d);
    static float SinInOut(float t, float b, float c, float d);
    static float ExponentialIn(float t, float b, float c, float d);
    static float ExponentialOut(float t, float b, float c, float d);
    static float ExponentialInOut(float t, float b, float c, float d);
    static float CircularIn(float t, float b, float c, float d);
    static float CircularOut(float t, float b, float c, float d);
    static float CircularInOut(float t, float b, float c, float d);
    static float CubicIn(float t, float b, float c, float d);
    static float CubicOut(float t, float b, float c, float d);
    static float CubicInOut(float t, float b, float c, float d);
    static float QuarticIn(float t, float b, float c, float d);
    static float QuarticOut(float t, float b, float c, float d);
    static float QuarticInOut(float t, float b, float c, float d);
    static float QuinticIn(float t, float b, float c, float d);
    static float QuinticOut(float t, float b, float c, float d);
    static float QuinticInOut(float t, float b, float c, float d);
    static float BackIn(float t, float b, float c, float d);
    static float BackOut(float t, float b, float c, float d);
    static float BackInOut(float t, float b, float c, float d);
    static float BounceIn(float t, float b, float c, float d);
    static float BounceOut(float t, float b, float c, float d);
    static float BounceInOut(float t, float b, float c, float d);

    EasingFunctions() = delete;
};

}  // namespace stalwyn
