#pragma once
// The bit of each material effect group. A flag word selects groups; 0x3ffff is all eighteen.
#include <cstdint>
#include <string>

namespace stalwyn::effects {

enum class PropCtrlFlags : uint32_t {
    Default = 0,
    Coat = 1,
    Fresnel = 2,
    Dissolve = 4,
    ToonFX = 8,
    Stencil = 16,
    BathingFire = 32,
    CircleColor = 64,
    VolumeDissolve = 128,
    FeatureNormal = 256,
    FXLight = 512,
    Pbr = 1024,
    CustomRim = 2048,
    CustomLighting = 4096,
    RimDiffuseCorrect = 8192,
    FresnelLine = 16384,
    Damaged = 32768,
    DepthFog = 65536,
    Emission = 131072,
};

/// Every group: what a new container and a normal renderer start with.
inline constexpr uint32_t kAllGroups = 0x3ffff;
/// FX lighting, damaged colour and depth fog: all a blacklisted renderer takes.
inline constexpr uint32_t kBlacklistedGroups = 0x18200;

inline constexpr uint32_t Bits(PropCtrlFlags flag) { return static_cast<uint32_t>(flag); }

/// The flag word as member names joined by ", " ("Default" for 0; a bit outside the eighteen
/// turns the whole word into its number).
std::string PropCtrlFlagsText(uint32_t flags);
/// A float as the debug console shows it: no trailing zeros ("1", "0.5", "-1").
std::string FormatNumber(float value);

}  // namespace stalwyn::effects
