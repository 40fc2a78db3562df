/*
 * Turns the tonemapping component's settings into the film curve's constants and publishes them as
 * global shader values. Each setting is first brought to a finite value and, where it has a range,
 * clamped; the colour matrix, the curve and the shadow tint are then derived from the results.
 * Within the curve the straight section comes first, because the toe and the shoulder are fitted
 * to its two ends. The maths runs in double and is narrowed to float when the vectors are packed.
 * Between calls only the shader ids are kept, so a changed setting shows at the next update.
 */
#include "rendering/pipeline/FilmTonemapping.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/Shader.h"
#include "platform/render/pipeline/PipelineRenderer.h"

namespace stalwyn::rendering {

namespace {
struct V3 {
    double x, y, z;
    V3 operator+(V3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    V3 operator-(V3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    V3 operator*(double s) const { return {x * s, y * s, z * s}; }
    V3 operator/(double s) const { return {x / s, y / s, z / s}; }
    double Dot(V3 o) const { return x * o.x + y * o.y + z * o.z; }
};

// Two to the power of minus 21: added to colours and mixer rows before they are normalised, and
// too small to lift a black input over the thresholds tested there.
constexpr double kE = 1.0 / 2097152.0;
constexpr V3 kLuma{0.2126, 0.7152, 0.0722};

double Num(float v, double fallback) { return std::isfinite(v) ? static_cast<double>(v) : fallback; }
// One bad channel discards the whole colour, so a fallback never mixes with the channels that were
// finite.
V3 Rgb(Color c, V3 fallback) {
    if (!std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b)) return fallback;
    return {c.r, c.g, c.b};
}
Vector4 F4(V3 v, double w) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z), static_cast<float>(w)};
}
Vector4 F4(double a, double b, double c, double d) {
    return {static_cast<float>(a), static_cast<float>(b), static_cast<float>(c), static_cast<float>(d)};
}
/// A mixer row with e added on its own channel, over its sum; a row without a positive sum
/// stands for its unit row.
V3 MixerRow(V3 row, int channel) {
    (channel == 0 ? row.x : channel == 1 ? row.y : row.z) += kE;
    // A row of (2, 1, 1) becomes about (0.5, 0.25, 0.25). An all-zero row sums to kE alone, which
    // is under 1e-4, and so yields the unit row.
    const double sum = row.x + row.y + row.z;
    if (!(sum > 1e-4)) return channel == 0 ? V3{1, 0, 0} : channel == 1 ? V3{0, 1, 0} : V3{0, 0, 1};
    return row / sum;
}
/// A white point scaled to luma 1; one without positive luma is white.
V3 LumaNormalised(V3 w) {
    // The luma weights add up to 1, so a black input raised by kE has a luma near 4.8e-7, below
    // the limit, and comes out white instead of being scaled up enormously.
    const double l = w.Dot(kLuma);
    return l > 1e-6 ? w / l : V3{1, 1, 1};
}
}  // namespace

FilmConstants ComputeFilmConstants(const Tonemapping& t, bool postProcessEnabled) {
    const V3 W = Rgb(t.filmWhitePoint.value, {1, 1, 1});
    const V3 T = Rgb(t.filmShadowTint.value, {1, 1, 1});
    const double sat = std::clamp(Num(t.filmSaturation.value, 1.0), 0.0, 2.0);
    // Contrast becomes the slope of the straight section, from 1 to 2.
    const double C = std::clamp(Num(t.filmContrast.value, 0.03), 0.0, 1.0) + 1.0;
    // The setting counts in stops: 1 to 4 give an input maximum of 2 to 16.
    const double DR = std::pow(2.0, std::clamp(Num(t.filmDynamicRange.value, 4.0), 1.0, 4.0));
    // Output level where the toe ends. Amount 1 gives 0.0225, and amount 0 gives 0.18, clamped to
    // 0.16875.
    const double toe = std::clamp((1.0 - std::clamp(Num(t.filmToeAmount.value, 1.0), 0.0, 1.0)) * 0.18, 0.0225, 0.16875);
    // Output level where the shoulder starts: 0.974375 at amount 1 and 0.18 at amount 0. It
    // therefore stays above the highest toe level of 0.16875, which keeps the divisor of the slope
    // above zero.
    const double heal = 1.0 - 0.82 * std::max(1.0 / 32.0, 1.0 - std::clamp(Num(t.filmHealAmount.value, 1.0), 0.0, 1.0));
    const double blend = std::clamp(Num(t.filmShadowTintBlend.value, 0.5), 0.0, 1.0) * 64.0;
    const double amount = std::clamp(Num(t.filmShadowTintAmount.value, 0.0), 0.0, 1.0);

    // White point.
    const V3 Wn = LumaNormalised(W + V3{kE, kE, kE});
    // Channel mixer, its grey, saturation.
    const V3 R = MixerRow(Rgb(t.filmChannelMixerRed.value, {1, 0, 0}), 0);
    const V3 G = MixerRow(Rgb(t.filmChannelMixerGreen.value, {0, 1, 0}), 1);
    const V3 B = MixerRow(Rgb(t.filmChannelMixerBlue.value, {0, 0, 1}), 2);
    // Every row sums to 1, and so does their mean. Moving the rows away from or towards the mean
    // keeps that sum, so greys stay grey at any saturation; at 0 all three rows equal the mean and
    // the image is monochrome.
    const V3 M = (R + G + B) * (1.0 / 3.0);
    const V3 outR = M + (R - M) * sat, outG = M + (G - M) * sat, outB = M + (B - M) * sat;
    // Linear section.
    const double offset = 0.18 - 0.18 * C;
    // The line y = C * x + offset passes through (0.18, 0.18) for every contrast, so middle grey
    // holds still. x0 and x1 are the inputs where it reaches 0 and 1; at contrast 0.03 they are
    // about 0.0052 and 0.976.
    const double x0 = -offset / C, x1 = (1.0 - offset) / C, xs = x1 - x0;
    const double hiX = x0 + heal * xs, loX = x0 + toe * xs;
    const double hiY = C * hiX + offset, loY = C * loX + offset;
    const double slope = (hiY - loY) / (hiX - loX);
    // Toe.
    const double loG = (slope * loX - loY) / (slope * loX);
    // At contrast 0 the line runs through the origin, loG is 0 and the divisions below can't be
    // done. These starting values then stand for a toe that adds nothing.
    double cd1 = 0, cm0 = 0, cd0 = 1, cd3cm3 = 0;
    if (loG != 0.0) {
        cd1 = -loY / loG;
        cm0 = loX;
        cd0 = loY / (slope * loG);
        cd3cm3 = loY - slope * loX;
    }
    const double cm2 = slope;
    // Shoulder.
    const double H = DR - hiX, hiYS = 1.0 - hiY;
    const double hiG = (slope * H - hiYS) / (slope * H);
    const double ch1 = hiYS / hiG, ch2 = -(hiYS / hiG) * hiX, ch3 = hiYS / (slope * hiG) - hiX;
    // Shadow tint.
    const V3 Tn = LumaNormalised(W + (T - W) * amount + V3{kE, kE, kE});

    FilmConstants f;
    f.filmInPixelShader = postProcessEnabled ? 0.0f : 1.0f;
    f.preExposure = std::isfinite(t.preExposure.value) ? t.preExposure.value : 1.0f;
    f.matrixR_Cd1 = F4(outR, cd1);
    f.matrixG_Cd3Cm3 = F4(outG, cd3cm3);
    f.matrixB_Cm2 = F4(outB, cm2);
    f.curve_Cm0Cd0_Cd2_Ch0Cm1_Ch3 = F4(cm0, cd0, hiX, ch3);
    f.curve_Ch1_Ch2 = F4(ch1, ch2, 0, 0);
    f.shadowLuma = F4(kLuma * blend, 0);
    f.shadowTint1 = F4(Wn, 0);
    f.shadowTint2 = F4(Tn - Wn, 0);
    return f;
}

void UpdateFilmUniforms(render::CommandBuffer& cmd, const Tonemapping& t, bool, bool, bool) {
    // Only the path with all three parts on exists; the switches are kept for the callers' form.
    static const std::string names[] = {"FilmInPixelShader",
                                        "PreExposure",
                                        "ColorMatrixR_ColorCurveCd1",
                                        "ColorMatrixG_ColorCurveCd3Cm3",
                                        "ColorMatrixB_ColorCurveCm2",
                                        "ColorCurve_Cm0Cd0_Cd2_Ch0Cm1_Ch3",
                                        "ColorCurve_Ch1_Ch2",
                                        "ColorShadow_Luma",
                                        "ColorShadow_Tint1",
                                        "ColorShadow_Tint2"};
    // The ids follow the order of the names: two floats first, then eight vectors. The loop below
    // relies on this with its offset of 2, so a new name needs its value at the same place.
    static const int ids[] = {render::PipelineId(names[0]), render::PipelineId(names[1]), render::PipelineId(names[2]),
                              render::PipelineId(names[3]), render::PipelineId(names[4]), render::PipelineId(names[5]),
                              render::PipelineId(names[6]), render::PipelineId(names[7]), render::PipelineId(names[8]),
                              render::PipelineId(names[9])};
    static const int props[] = {
        render::Shader::PropertyToID(names[0]), render::Shader::PropertyToID(names[1]),
        render::Shader::PropertyToID(names[2]), render::Shader::PropertyToID(names[3]),
        render::Shader::PropertyToID(names[4]), render::Shader::PropertyToID(names[5]),
        render::Shader::PropertyToID(names[6]), render::Shader::PropertyToID(names[7]),
        render::Shader::PropertyToID(names[8]), render::Shader::PropertyToID(names[9])};
    const FilmConstants f = ComputeFilmConstants(t, render::PipelineRenderer::postProcessEnabled);
    cmd.SetGlobalFloat(ids[0], f.filmInPixelShader);
    cmd.SetGlobalFloat(ids[1], f.preExposure);
    render::Shader::SetGlobalFloat(props[0], f.filmInPixelShader);
    render::Shader::SetGlobalFloat(props[1], f.preExposure);
    const Vector4 vectors[] = {f.matrixR_Cd1,   f.matrixG_Cd3Cm3, f.matrixB_Cm2,   f.curve_Cm0Cd0_Cd2_Ch0Cm1_Ch3,
                               f.curve_Ch1_Ch2, f.shadowLuma,     f.shadowTint1, f.shadowTint2};
    for (int i = 0; i < 8; ++i) {
        cmd.SetGlobalVector(ids[i + 2], vectors[i]);
        render::Shader::SetGlobalVector(props[i + 2], vectors[i]);
    }
}

}  // namespace stalwyn::rendering
