#pragma once
// A diagnostic surface for examples and consoles: the particle systems of an effect instance,
// read back — the first system's time, the particles alive, and a digest of where they are, so
// a script can tell that a replay shows the same particles — and the editor's scrub of a
// sequence to a time.
#include <memory>

struct lua_State;

namespace stalwyn::engine {
class Node;
}

namespace stalwyn {

class EffectClipDebug {
public:
    using NodePtr = std::shared_ptr<engine::Node>;
    /// Seconds into the cycle of the first particle system on `node` or below; -1 without one.
    static float ParticleTime(const NodePtr& node);
    /// Particles alive in the systems on `node` and below; -1 without a system.
    static int ParticleCount(const NodePtr& node);
    /// The sum of x + 2y + 3z over every particle of those systems; 0 without one.
    static double ParticleDigest(const NodePtr& node);
    /// Shows the sequence of the director on `node` at `seconds`, as scrubbing in the editor
    /// does (a playing director goes on playing from there); false without a director.
    static bool Scrub(const NodePtr& node, double seconds);
};

void InstallEffectClipDebugLua(lua_State* L);

}  // namespace stalwyn
