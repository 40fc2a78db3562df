// The environment's per-frame blend tree.
//
// BlendTree: one frame of the weather driver with 8 looks pushed, as four day/night pairs (two
// weather-default and two weather pushes): each look is combined with its day or night base, the
// pairs join by the day-to-night percentage and the pushes by the main-weather fade, and the root
// goes to the output drivers. A look carries 45 blended floats (colours, light tints, fog, sky
// tints and sizes) besides its queues, fog switches and sky textures. Reported with the heap
// allocations per frame after warm-up (goal: none).
//
// WeightedSum: its reference. The same 8 looks as flat arrays, each combined with its base every
// frame by the same arithmetic, summed with the weights the tree's shape gives them for the same
// percentages into one output of the same 45 floats: the plain arithmetic of the blend (goal:
// the tree within 2x). Both runs check once that they give the same values.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "environment/drivers/EnvironmentPresets.h"
#include "environment/drivers/EnvironmentType.h"
#include "environment/drivers/WeatherDriver.h"
#include "support/CountAllocations.h"

namespace {

using namespace stalwyn;
using namespace stalwyn::environment;

constexpr int kSources = 8;
constexpr int kFloats = 45;

/// Eight looks of queue 0 to 2 with fog and height fog on and no sky textures, so every blended
/// value interpolates linearly.
std::array<ComEnvir, kSources> Sources() {
    std::array<ComEnvir, kSources> out;
    for (int i = 0; i < kSources; ++i) {
        ComEnvir e = i % 3 == 0 ? ComEnvir::DefaultBase() : ComEnvir::DefaultQueue(i % 3);
        const float k = 0.1f * static_cast<float>(i + 1);
        e.m_EnvColor.m_SceneColor = {1 - k * 0.5f, 0.9f - k * 0.3f, 0.8f, 1};
        e.m_EnvColor.m_CharacterIntensity = 1 + k;
        e.m_LightColor.m_MainLightIntensity = 1 - k * 0.4f;
        e.m_LightColor.m_FillLightColor = {k, 1, 1 - k, 1};
        e.m_Fog.m_Enabled = true;
        e.m_Fog.m_HeightEnabled = true;
        e.m_Fog.m_Start = 2 * k;
        e.m_Fog.m_DistanceEV = -k;
        e.m_Fog.m_HeightBase = 10 * k;
        e.m_Fog.m_FogColor = {0.5f + k * 0.2f, 0.6f, 0.7f, 1};
        e.m_SkyBox.m_SkyColor = {k, k, k, 1};
        e.m_SkyBox.m_SunSize = 1 + k;
        out[static_cast<size_t>(i)] = e;
    }
    return out;
}

void Flatten(const ComEnvir& e, float* v) {
    int n = 0;
    auto c = [&](const Color& x) {
        v[n++] = x.r;
        v[n++] = x.g;
        v[n++] = x.b;
        v[n++] = x.a;
    };
    c(e.m_EnvColor.m_SceneColor);
    v[n++] = e.m_EnvColor.m_CharacterIntensity;
    v[n++] = e.m_EnvColor.m_CharacterSaturate;
    v[n++] = e.m_EnvColor.m_SkinSaturate;
    c(e.m_LightColor.m_MainLightColor);
    v[n++] = e.m_LightColor.m_MainLightIntensity;
    v[n++] = e.m_LightColor.m_CharacterIntensity;
    v[n++] = e.m_LightColor.m_SkinIntensity;
    c(e.m_LightColor.m_FillLightColor);
    v[n++] = e.m_LightColor.m_FillLightIntensity;
    v[n++] = e.m_Fog.m_Start;
    v[n++] = e.m_Fog.m_DistanceEV;
    v[n++] = e.m_Fog.m_HeightBase;
    v[n++] = e.m_Fog.m_HeightDistanceEV;
    c(e.m_Fog.m_FogColor);
    c(e.m_SkyBox.m_SkyColor);
    c(e.m_SkyBox.m_CloudColor);
    c(e.m_SkyBox.m_SunColor);
    v[n++] = e.m_SkyBox.m_SunSize;
    c(e.m_SkyBox.m_HillColor);
    v[n++] = e.m_SkyBox.m_VolumeLightStrength;
    if (n != kFloats) std::abort();
}

/// The weights the tree gives each look: pairs by d, pushes by f (left, right, left, right).
std::array<float, kSources> Weights(float d, float f) {
    const float p[4] = {(1 - f) * f * (1 - f), (1 - f) * f * f, (1 - f) * (1 - f), f};  // N1, N2, N3, N4
    std::array<float, kSources> w{};
    for (int i = 0; i < 4; ++i) {
        w[static_cast<size_t>(2 * i)] = p[i] * (1 - d);
        w[static_cast<size_t>(2 * i + 1)] = p[i] * d;
    }
    return w;
}

struct Frame {
    float d, f;
};
Frame FrameAt(int64_t i) {
    const float t = static_cast<float>(i % 1000) * 0.0005f;
    return {0.2f + t, 0.4f + t};
}

void Push(WeatherDriver& driver, const std::array<ComEnvir, kSources>& s, Frame fr) {
    EnvironmentGlobals::Day2NightPercentage = fr.d;
    EnvironmentGlobals::MainWeatherFadePercentage = fr.f;
    driver.PreUpdate();
    driver.SetWeatherDefaultEnvir(s[0], s[1]);
    driver.SetWeatherEnvir(s[2], s[3]);
    driver.SetWeatherDefaultEnvir(s[4], s[5]);
    driver.SetWeatherEnvir(s[6], s[7]);
}

/// The reference: the looks and their bases as flat arrays; every frame each look is combined
/// with its base the way the tree combines them (products, and the fog's start moved by the
/// base's start at the look's exposure), then the weighted sum.
struct Reference {
    // Indices of the fog values in a flattened look.
    static constexpr int kStart = 19, kEV = 20, kHeightBase = 21, kHeightEV = 22;
    std::array<std::array<float, kFloats>, kSources> values{};
    std::array<float, kFloats> base{};
    explicit Reference(const std::array<ComEnvir, kSources>& s) {
        for (int i = 0; i < kSources; ++i) Flatten(s[static_cast<size_t>(i)], values[static_cast<size_t>(i)].data());
        Flatten(ComEnvir::DefaultBase(), base.data());
    }
    void Sum(Frame fr, float* out) const {
        const auto w = Weights(fr.d, fr.f);
        for (int k = 0; k < kFloats; ++k) out[k] = 0.0f;
        float combined[kFloats];
        for (int i = 0; i < kSources; ++i) {
            const float* v = values[static_cast<size_t>(i)].data();
            for (int k = 0; k < kFloats; ++k) combined[k] = v[k] * base[k];
            combined[kStart] = v[kStart] + base[kStart] * std::exp2(std::clamp(v[kEV], -9.0f, 9.0f));
            combined[kEV] = v[kEV] + base[kEV];
            combined[kHeightBase] = v[kHeightBase] + base[kHeightBase];
            combined[kHeightEV] = v[kHeightEV] + base[kHeightEV];
            const float wi = w[static_cast<size_t>(i)];
            for (int k = 0; k < kFloats; ++k) out[k] += wi * combined[k];
        }
    }
};

/// Both ways give the same values (within float rounding).
void CheckSame() {
    static bool checked = false;
    if (checked) return;
    checked = true;
    const auto s = Sources();
    WeatherDriver driver;
    const Frame fr = FrameAt(123);
    Push(driver, s, fr);
    float tree[kFloats], sum[kFloats];
    Flatten(driver.m_EnvMgr.Root()->m_Envir, tree);
    Reference(s).Sum(fr, sum);
    for (int k = 0; k < kFloats; ++k)
        if (std::fabs(tree[k] - sum[k]) > 1e-4f * (1 + std::fabs(sum[k]))) {
            std::fprintf(stderr, "value %d: tree %g, sum %g\n", k, tree[k], sum[k]);
            std::abort();
        }
}

void BlendTree(benchmark::State& state) {
    CheckSame();
    const auto s = Sources();
    WeatherDriver driver;
    driver.Enable(true);
    for (int i = 0; i < 4; ++i) {  // warm-up: the extra nodes of a 15-node frame are made once
        Push(driver, s, FrameAt(i));
        driver.PostUpdate();
    }
    int64_t frame = 0;
    const int64_t before = bench::AllocationCount();
    for (auto _ : state) {
        Push(driver, s, FrameAt(frame++));
        driver.PostUpdate();
        benchmark::DoNotOptimize(driver.m_BrightnessDriver.m_CurEnvColor.m_SceneColor.r);
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(std::max<int64_t>(frame, 1));
    state.counters["extra_nodes"] = static_cast<double>(driver.m_EnvMgr.extraCount());
}
BENCHMARK(BlendTree);

void WeightedSum(benchmark::State& state) {
    CheckSame();
    const Reference ref(Sources());
    float out[kFloats];
    int64_t frame = 0;
    for (auto _ : state) {
        ref.Sum(FrameAt(frame++), out);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(WeightedSum);

}  // namespace

BENCHMARK_MAIN();
