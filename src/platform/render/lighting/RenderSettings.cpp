/*
 * Keeps the process-wide fog and ambient light settings in one static struct, created with its
 * defaults on first use, which the accessors read and write directly. Values last until they are
 * set again, and switching fog off leaves its colour, mode and distances in place.
 */
#include "platform/render/lighting/RenderSettings.h"

#include <algorithm>

namespace stalwyn::render {

namespace {

struct Fog {
    bool on = false;
    Color color{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode mode = FogMode::ExponentialSquared;
    float density = 0.01f;
    float start = 0.0f;
    float end = 300.0f;
    // Shares the struct with the fog but does not depend on `on`.
    Color ambient{0.212f, 0.227f, 0.259f, 1.0f};
};

Fog& F() {
    static Fog fog;
    return fog;
}

}  // namespace

bool RenderSettings::fog() {
    return F().on;
}
void RenderSettings::setFog(bool on) {
    F().on = on;
}
Color RenderSettings::fogColor() {
    return F().color;
}
void RenderSettings::setFogColor(Color color) {
    F().color = color;
}
FogMode RenderSettings::fogMode() {
    return F().mode;
}
void RenderSettings::setFogMode(FogMode mode) {
    F().mode = mode;
}
float RenderSettings::fogDensity() {
    return F().density;
}
void RenderSettings::setFogDensity(float density) {
    // Density never goes below zero: -0.5 is stored as 0. NaN becomes 0 too, because std::max
    // returns its first argument when the comparison fails.
    F().density = std::max(0.0f, density);
}
float RenderSettings::fogStartDistance() {
    return F().start;
}
void RenderSettings::setFogStartDistance(float distance) {
    F().start = distance;
}
float RenderSettings::fogEndDistance() {
    return F().end;
}
void RenderSettings::setFogEndDistance(float distance) {
    F().end = distance;
}

Color RenderSettings::ambientLight() {
    return F().ambient;
}
void RenderSettings::setAmbientLight(Color color) {
    F().ambient = color;
}

}  // namespace stalwyn::render
