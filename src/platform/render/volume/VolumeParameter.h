#pragma once
// One overridable value of a volume component. `overrideState` says whether a volume's profile
// takes part in blending this value; the blended result lives in the stack's copy.
#include <cmath>

#include "platform/engine/MathTypes.h"

namespace stalwyn::render {

class VolumeParameterBase {
public:
    virtual ~VolumeParameterBase() = default;

    bool overrideState = false;

    /// Sets this value to the blend from `from` towards `to` by t in [0, 1]; both are parameters
    /// of the same type as this one.
    virtual void Interp(const VolumeParameterBase& from, const VolumeParameterBase& to,
                        float t) = 0;
    /// Takes over the other parameter's value (not its override state).
    virtual void SetValue(const VolumeParameterBase& other) = 0;
};

namespace detail {
inline float Blend(float a, float b, float t) {
    return a + (b - a) * t;
}
inline int Blend(int a, int b, float t) {
    return static_cast<int>(std::lround(static_cast<float>(a) + static_cast<float>(b - a) * t));
}
// A switch cannot be half on: any contribution of the target turns it over.
inline bool Blend(bool a, bool b, float t) {
    return t > 0.0f ? b : a;
}
inline Color Blend(Color a, Color b, float t) {
    return Color{Blend(a.r, b.r, t), Blend(a.g, b.g, t), Blend(a.b, b.b, t), Blend(a.a, b.a, t)};
}
inline Vector4 Blend(Vector4 a, Vector4 b, float t) {
    return a + (b - a) * t;
}
}  // namespace detail

template <class T>
class VolumeParameter final : public VolumeParameterBase {
public:
    explicit VolumeParameter(T initial = T{}, bool overridden = false) : value(initial) {
        overrideState = overridden;
    }

    T value;

    /// Sets the value and marks it overridden.
    void Override(T v) {
        overrideState = true;
        value = v;
    }

    void Interp(const VolumeParameterBase& from, const VolumeParameterBase& to, float t) override {
        value = detail::Blend(static_cast<const VolumeParameter&>(from).value,
                              static_cast<const VolumeParameter&>(to).value, t);
    }
    void SetValue(const VolumeParameterBase& other) override {
        value = static_cast<const VolumeParameter&>(other).value;
    }
};

using FloatParameter = VolumeParameter<float>;
using IntParameter = VolumeParameter<int>;
using BoolParameter = VolumeParameter<bool>;
using ColorParameter = VolumeParameter<Color>;
using Vector4Parameter = VolumeParameter<Vector4>;

}  // namespace stalwyn::render
