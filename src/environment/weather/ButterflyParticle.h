#pragma once
// A butterfly swarm: every frame the live particles of a particle system go to a material as
// arrays of 4-vectors (positions, rotations, sizes, flight directions), for a shader that draws
// the particle mesh once per particle.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::engine {
class ParticleSystem;
struct Particle;
}  // namespace stalwyn::engine

namespace stalwyn::render {
class Material;
class Mesh;
}  // namespace stalwyn::render

namespace stalwyn::environment {

class ButterflyParticle : public engine::Component {
public:
    ButterflyParticle();
    ~ButterflyParticle() override;

    std::shared_ptr<engine::ParticleSystem> ParSys;
    /// Room for the system's most particles, taken at start.
    std::vector<engine::Particle> ParCon;
    int ParNum = 0;
    /// The renderer's own material when not set.
    std::shared_ptr<render::Material> Mat;
    std::vector<Vector4> posCon, rotCon, sclCon, velocityRotationCon;
    int maxPar = 0;
    std::shared_ptr<render::Mesh> parMesh;
    int vertexNumber = 0;

    /// The Euler angles (degrees, each in [0, 360)) of the turn from +Z to `velocity`'s
    /// direction; none for a speed of 0.00001 or less.
    static Vector3 FlightAngles(Vector3 velocity);

protected:
    void Start() override;
    void Update() override;
};

void RegisterButterflyParticleType();

}  // namespace stalwyn::environment
