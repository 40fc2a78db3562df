/*
 * Turns effect group flag words and floats into short text for display.
 */
#include "character/effects/PropCtrlFlags.h"

#include <cstdio>
#include <utility>

namespace stalwyn::effects {

std::string PropCtrlFlagsText(uint32_t flags) {
    // Ascending bit order fixes the order of the names in the text: 5 gives "Coat, Dissolve".
    static constexpr std::pair<uint32_t, const char*> kNames[] = {
        {1, "Coat"}, {2, "Fresnel"}, {4, "Dissolve"}, {8, "ToonFX"}, {16, "Stencil"},
        {32, "BathingFire"}, {64, "CircleColor"}, {128, "VolumeDissolve"}, {256, "FeatureNormal"},
        {512, "FXLight"}, {1024, "Pbr"}, {2048, "CustomRim"}, {4096, "CustomLighting"},
        {8192, "RimDiffuseCorrect"}, {16384, "FresnelLine"}, {32768, "Damaged"},
        {65536, "DepthFog"}, {131072, "Emission"}};
    if (flags == 0) return "Default";
    // One unknown bit is enough: 0x40001 gives "262145", not "Coat".
    if ((flags & ~kAllGroups) != 0) return std::to_string(flags);
    std::string text;
    for (const auto& [bit, name] : kNames) {
        if ((flags & bit) == 0) continue;
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text;
}

std::string FormatNumber(float value) {
    char buffer[32];
    // %g keeps six significant digits, so 0.1234567 becomes "0.123457"; its longest output fits
    // the buffer easily.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

}  // namespace stalwyn::effects
