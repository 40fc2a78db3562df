#pragma once
// The ease table of the tween library, numbered as scripts pass it: 1 to 31 are the standard
// (Penner) easing equations, 32 to 35 the flash curves, 36 and 37 internal values; 0 ("unset")
// and every number outside 0..37 evaluate as out-quad.
#include <cstdint>

namespace stalwyn::tween {

enum class Ease : int32_t {
    Unset = 0,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
    InternalZero,    // 36: jumps to the end value at once
    InternalCustom,  // 37: a custom curve; without one it is linear
};

/// The ease a script number selects (0, negatives and numbers above 37 give OutQuad).
Ease EaseFromNumber(int64_t number);

/// Curve shape parameters. `overshoot` is the back curves' overshoot and the flash curves' number
/// of flashes (rounded, at least 1); elastic curves use `amplitude` (at least 1) and `period`
/// (0 takes the standard 0.3, or 0.45 for in-out).
struct EaseParams {
    float overshoot = 1.70158f;
    float amplitude = 1.0f;
    float period = 0.0f;
};

/// The eased fraction at `t` in [0, 1] (values outside are clamped). 0 maps to 0 and 1 to 1 for
/// every curve except the even-count flashes, which end where they began.
float Evaluate(Ease ease, float t, const EaseParams& params = {});

}  // namespace stalwyn::tween
