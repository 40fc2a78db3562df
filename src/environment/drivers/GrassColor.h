#pragma once
// Grass tints of a look. No composite value carries them and applying writes nothing; the record
// keeps the operations every blendable value has.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/math/MathTypes.h"

namespace stalwyn::environment {

struct GrassColor {
    static constexpr int NOISECOUNT = 8;
    using NoiseColors = std::shared_ptr<std::array<Color, NOISECOUNT>>;

    int32_t m_Queue = 0;
    Color m_GrassLightColor{1, 1, 1, 1};
    Color m_GrassSpecColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    /// Shared by copies, as the record's noise colours always were.
    NoiseColors m_GrassNoiseColor;

    void SetDefaultNoiseColor();
    void ResetToDefaultBase();
    void ResetToDefaultInQueue(int queue);
    static GrassColor DefaultBase();
    static GrassColor Default() { return DefaultBase(); }
    static GrassColor DefaultQueue(int queue);

    void CombineWith(const GrassColor& other);
    static void CheckAndCombineQueue(GrassColor& a, GrassColor& b);
    /// The result has its own noise colours; neither input's shared array is written.
    static GrassColor Lerp(GrassColor a, GrassColor b, float t);
    void ApplyParams() const {}
};

}  // namespace stalwyn::environment
