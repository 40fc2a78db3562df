#pragma once
// A baked light-probe set: probe positions and the light (spherical harmonics) baked at each.
// Which set the scene uses is installed in LightmapSettings.
#include <string>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/render/lighting/SphericalHarmonicsL2.h"

namespace stalwyn::render {

class LightProbes : public engine::Object {
public:
    explicit LightProbes(std::string name = "LightProbes") : Object(std::move(name)) {}

    /// One entry of bakedProbes per position; extra entries of either list are ignored.
    std::vector<Vector3> positions;
    std::vector<SphericalHarmonicsL2> bakedProbes;

    /// The light at `position` from the installed set: a probe at the position gives its own
    /// light, otherwise the probes blend weighted by inverse squared distance. Zero without an
    /// installed set or probes.
    static SphericalHarmonicsL2 GetInterpolatedProbe(Vector3 position);
    /// The same from this set.
    SphericalHarmonicsL2 Interpolate(Vector3 position) const;
};

}  // namespace stalwyn::render
