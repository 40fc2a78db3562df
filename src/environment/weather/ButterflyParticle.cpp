/*
 * Copies a particle system's live particles each frame and turns them into four parallel arrays
 * for the material. Start sizes the copy buffer and finds the mesh and material through the
 * system's renderer; Update depends on both, since the buffer's size caps how many particles are
 * sent. Index i means the same particle in each array.
 */
#include "environment/weather/ButterflyParticle.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystemRenderer.h"

namespace stalwyn::environment {

namespace {

/// The shortest turn taking the unit vector `from` onto the unit vector `to`.
Quaternion Turn(Vector3 from, Vector3 to) {
    // Near -1 both 1 + d and the cross product shrink to zero, so the general formula below would
    // normalise a zero quaternion.
    const float d = glm::dot(from, to);
    if (d < -0.999999f) {
        // Opposite directions: half a turn about any axis across `from`.
        Vector3 axis = glm::cross(Vector3(1, 0, 0), from);
        // The X axis gives no usable cross product when `from` lies along it, so Y takes its
        // place.
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vector3(0, 1, 0), from);
        return math::AngleAxis(180.0f, glm::normalize(axis));
    }
    // Normalising (1 + dot, cross) gives the half-angle quaternion without trigonometry: +Z to +X
    // has d = 0 and c = (0, 1, 0), which becomes 90 degrees about Y.
    const Vector3 c = glm::cross(from, to);
    return glm::normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}

Vector3 StartSize(const engine::ParticleSystem& ps) {
    if (ps.startSize3D) return {ps.startSizeX.constant, ps.startSizeY.constant, ps.startSizeZ.constant};
    return Vector3(ps.startSize.constant);
}

}  // namespace

ButterflyParticle::ButterflyParticle() : Component("ButterflyParticle") {}
ButterflyParticle::~ButterflyParticle() = default;

Vector3 ButterflyParticle::FlightAngles(Vector3 velocity) {
    const float speed = glm::length(velocity);
    // A particle at rest has no direction; the zero vector marks that case and keeps the division
    // away from tiny speeds.
    const Vector3 direction = speed > 0.00001f ? velocity / speed : Vector3(0.0f);
    if (direction == Vector3(0.0f)) return Vector3(0.0f);
    const Vector3 e = math::ToEuler(Turn(Vector3(0, 0, 1), direction));
    return {std::fabs(e.x), std::fabs(e.y), std::fabs(e.z)};
}

void ButterflyParticle::Start() {
    if (!ParSys) return;
    auto renderer = ParSys->node() ? ParSys->node()->GetComponent<render::ParticleSystemRenderer>() : nullptr;
    if (renderer) {
        parMesh = renderer->mesh;
        vertexNumber = parMesh ? parMesh->vertexCount() : 0;
        if (!Mat) Mat = renderer->material();
    }
    maxPar = std::max(0, ParSys->maxParticles);
    // Update copies into this buffer without growing it, so its size must be set here first.
    ParCon.assign(static_cast<size_t>(maxPar), engine::Particle{});
}

void ButterflyParticle::Update() {
    if (!ParSys || !Mat) return;
    const auto& live = ParSys->particles();
    // The smaller count keeps the copy inside ParCon even if the system holds more particles than
    // it did room for at Start.
    ParNum = static_cast<int>(std::min(live.size(), ParCon.size()));
    std::copy(live.begin(), live.begin() + ParNum, ParCon.begin());
    posCon.assign(static_cast<size_t>(ParNum), Vector4(0.0f));
    // Stays all zero, as nothing below fills it: these particles do not spin.
    rotCon.assign(static_cast<size_t>(ParNum), Vector4(0.0f));
    sclCon.assign(static_cast<size_t>(ParNum), Vector4(0.0f));
    velocityRotationCon.assign(static_cast<size_t>(ParNum), Vector4(0.0f));
    const Vector3 origin = ParSys->node() ? ParSys->node()->position() : Vector3(0.0f);
    // The engine's particles do not spin and keep the size they start with.
    const Vector3 size = StartSize(*ParSys);
    for (int i = 0; i < ParNum; ++i) {
        const auto& p = ParCon[static_cast<size_t>(i)];
        posCon[i] = Vector4(p.position + origin, 1.0f);
        sclCon[i] = Vector4(size, 0.0f);
        velocityRotationCon[i] = Vector4(FlightAngles(p.velocity), 0.0f);
    }
    Mat->SetInt("_MeshNum", vertexNumber);
    Mat->SetVectorArray("PosArray", posCon);
    Mat->SetVectorArray("RotArray", rotCon);
    Mat->SetVectorArray("SclArray", sclCon);
    Mat->SetVectorArray("VelocityRotationArray", velocityRotationCon);
}

void RegisterButterflyParticleType() {
    // The static's initialiser runs once, so calling this again registers nothing twice.
    static const bool registered = [] {
        reflect::EnsureRegistered();
        reflect::Class<ButterflyParticle>("ButterflyParticle")
            .Base<engine::Component>()
            .Field("ParSys", &ButterflyParticle::ParSys);
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::environment
