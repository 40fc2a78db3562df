#pragma once
// One overridable value of a volume component. `overrideState` says whether a volume's profile
// takes part in blending this value; the blended result lives in the stack's copy.
//
// Every parameter carries its lane: the kind of value it holds (a plain or clamped number, a
// switch, a colour, a vector). Blending and resetting a stack walk the lanes and do the arithmetic
// inline (BlendLane, CopyLane), so a volume evaluation makes no call per parameter; the virtual
// Interp and SetValue remain for kinds without a lane of their own.
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "platform/math/MathTypes.h"

namespace stalwyn::render {

enum class ParameterLane : uint8_t { Other, Float, Int, Bool, Color, Vector4, ClampedFloat, ClampedInt };

class VolumeParameterBase {
public:
    virtual ~VolumeParameterBase() = default;

    bool overrideState = false;
    ParameterLane lane() const { return lane_; }

    /// Sets this value to the blend from `from` towards `to` by t in [0, 1]; both are parameters
    /// of the same type as this one.
    virtual void Interp(const VolumeParameterBase& from, const VolumeParameterBase& to,
                        float t) = 0;
    /// Takes over the other parameter's value (not its override state).
    virtual void SetValue(const VolumeParameterBase& other) = 0;

protected:
    ParameterLane lane_ = ParameterLane::Other;
};

namespace detail {
inline float Blend(float a, float b, float t) {
    return a + (b - a) * t;
}
/// Rounds half away from zero, inline (what lround does, for values in the int range).
inline int RoundHalfAway(float x) {
    const double d = x;
    return static_cast<int>(d < 0.0 ? d - 0.5 : d + 0.5);
}
inline int Blend(int a, int b, float t) {
    return RoundHalfAway(static_cast<float>(a) + static_cast<float>(b - a) * t);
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
inline Vector2 Blend(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
}  // namespace detail

template <class T>
constexpr ParameterLane LaneOf() {
    if constexpr (std::is_same_v<T, float>) return ParameterLane::Float;
    else if constexpr (std::is_same_v<T, int>) return ParameterLane::Int;
    else if constexpr (std::is_same_v<T, bool>) return ParameterLane::Bool;
    else if constexpr (std::is_same_v<T, Color>) return ParameterLane::Color;
    else if constexpr (std::is_same_v<T, Vector4>) return ParameterLane::Vector4;
    else return ParameterLane::Other;
}

template <class T>
class VolumeParameter final : public VolumeParameterBase {
public:
    explicit VolumeParameter(T initial = T{}, bool overridden = false) : value(initial) {
        overrideState = overridden;
        lane_ = LaneOf<T>();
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
        if constexpr (std::is_same_v<T, float>) lane_ = ParameterLane::ClampedFloat;
        else if constexpr (std::is_same_v<T, int>) lane_ = ParameterLane::ClampedInt;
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

/// Sets `into` to the blend from its own value towards `to`'s by t; both are of one type.
inline void BlendLane(VolumeParameterBase& into, const VolumeParameterBase& to, float t) {
    switch (into.lane()) {
        case ParameterLane::Float: {
            auto& a = static_cast<VolumeParameter<float>&>(into);
            a.value = detail::Blend(a.value, static_cast<const VolumeParameter<float>&>(to).value, t);
            return;
        }
        case ParameterLane::Int: {
            auto& a = static_cast<VolumeParameter<int>&>(into);
            a.value = detail::Blend(a.value, static_cast<const VolumeParameter<int>&>(to).value, t);
            return;
        }
        case ParameterLane::Bool: {
            auto& a = static_cast<VolumeParameter<bool>&>(into);
            a.value = detail::Blend(a.value, static_cast<const VolumeParameter<bool>&>(to).value, t);
            return;
        }
        case ParameterLane::Color: {
            auto& a = static_cast<VolumeParameter<Color>&>(into);
            a.value = detail::Blend(a.value, static_cast<const VolumeParameter<Color>&>(to).value, t);
            return;
        }
        case ParameterLane::Vector4: {
            auto& a = static_cast<VolumeParameter<Vector4>&>(into);
            a.value = detail::Blend(a.value, static_cast<const VolumeParameter<Vector4>&>(to).value, t);
            return;
        }
        case ParameterLane::ClampedFloat: {
            auto& a = static_cast<ClampedParameter<float>&>(into);
            a.Set(detail::Blend(a.value, static_cast<const ClampedParameter<float>&>(to).value, t));
            return;
        }
        case ParameterLane::ClampedInt: {
            auto& a = static_cast<ClampedParameter<int>&>(into);
            a.Set(detail::Blend(a.value, static_cast<const ClampedParameter<int>&>(to).value, t));
            return;
        }
        case ParameterLane::Other: into.Interp(into, to, t); return;
    }
}

/// Takes over `from`'s value (not its override state); both are of one type.
inline void CopyLane(VolumeParameterBase& into, const VolumeParameterBase& from) {
    switch (into.lane()) {
        case ParameterLane::Float:
            static_cast<VolumeParameter<float>&>(into).value = static_cast<const VolumeParameter<float>&>(from).value;
            return;
        case ParameterLane::Int:
            static_cast<VolumeParameter<int>&>(into).value = static_cast<const VolumeParameter<int>&>(from).value;
            return;
        case ParameterLane::Bool:
            static_cast<VolumeParameter<bool>&>(into).value = static_cast<const VolumeParameter<bool>&>(from).value;
            return;
        case ParameterLane::Color:
            static_cast<VolumeParameter<Color>&>(into).value = static_cast<const VolumeParameter<Color>&>(from).value;
            return;
        case ParameterLane::Vector4:
            static_cast<VolumeParameter<Vector4>&>(into).value = static_cast<const VolumeParameter<Vector4>&>(from).value;
            return;
        case ParameterLane::ClampedFloat:
            static_cast<ClampedParameter<float>&>(into).value = static_cast<const ClampedParameter<float>&>(from).value;
            return;
        case ParameterLane::ClampedInt:
            static_cast<ClampedParameter<int>&>(into).value = static_cast<const ClampedParameter<int>&>(from).value;
            return;
        case ParameterLane::Other: into.SetValue(from); return;
    }
}

using ClampedFloatParameter = ClampedParameter<float>;
using ClampedIntParameter = ClampedParameter<int>;
/// An enumeration kept as its integer value (blends switch over like integers round).
using EnumParameter = VolumeParameter<int>;
using FloatParameter = VolumeParameter<float>;
using IntParameter = VolumeParameter<int>;
using BoolParameter = VolumeParameter<bool>;
using ColorParameter = VolumeParameter<Color>;
using Vector4Parameter = VolumeParameter<Vector4>;
/// A 2-vector (a screen position); it blends through Interp, having no lane of its own.
using Vector2Parameter = VolumeParameter<Vector2>;

}  // namespace stalwyn::render
