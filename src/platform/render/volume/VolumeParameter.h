#pragma once
// One overridable value of a volume component. `overrideState` says whether a volume's profile
// takes part in blending this value; the blended result lives in the stack's copy.
#include <cmath>
#include <type_traits>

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

/// A number kept inside [min, max]. A value that is not a number is refused (the old value
/// stays), so a broken curve or profile cannot reach a shader through it.
template <class T>
class ClampedParameter final : public VolumeParameterBase {
public:
    ClampedParameter(T initial, T min, T max, bool overridden = false) : value(initial), min(min), max(max) {
        overrideState = overridden;
    }

    T value;
    const T min, max;

    void Override(T v) {
        overrideState = true;
        Set(v);
    }
    void Set(T v) {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(v)) return;
        }
        value = v < min ? min : (v > max ? max : v);
    }

    void Interp(const VolumeParameterBase& from, const VolumeParameterBase& to, float t) override {
        Set(detail::Blend(static_cast<const ClampedParameter&>(from).value, static_cast<const ClampedParameter&>(to).value, t));
    }
    void SetValue(const VolumeParameterBase& other) override { value = static_cast<const ClampedParameter&>(other).value; }
};

using ClampedFloatParameter = ClampedParameter<float>;
using ClampedIntParameter = ClampedParameter<int>;
/// An enumeration kept as its integer value (blends switch over like integers round).
using EnumParameter = VolumeParameter<int>;
using FloatParameter = VolumeParameter<float>;
using IntParameter = VolumeParameter<int>;
using BoolParameter = VolumeParameter<bool>;
using ColorParameter = VolumeParameter<Color>;
using Vector4Parameter = VolumeParameter<Vector4>;

}  // namespace stalwyn::render
