// The butterfly swarm hands each live particle of its system to the material as four arrays of
// 4-vectors, with the particle mesh's vertex count, and its system comes from content.
#include <gtest/gtest.h>

#include <memory>

#include "environment/weather/ButterflyParticle.h"
#include "platform/engine/Node.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticlesLibrary.h"
#include "platform/reflect/ContentLoader.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/RenderTypes.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using environment::ButterflyParticle;

// Registers the component types by name before each test, because the content test builds its
// components from the type names in JSON text. The base SetUp runs first.
class ButterflyParticleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        render::RegisterRenderTypes();
        engine::RegisterParticleTypes();
        environment::RegisterButterflyParticleType();
    }
};

TEST_F(ButterflyParticleTest, TheLiveParticlesReachTheMaterialEveryFrame) {
    auto root = engine::Node::Create("Swarm");
    // The node stays inactive until the system, mesh, material and ParSys are all set, so the
    // swarm's first frame sees a complete setup.
    root->SetActive(false);
    root->setPosition({10, 0, 0});
    auto ps = root->AddComponent<engine::ParticleSystem>();
    ps->maxParticles = 4;
    ps->emissionRate = 100.0f;
    ps->startSpeed = 2.0f;
    ps->startSize.constant = 0.5f;
    auto renderer = root->AddComponent<render::ParticleSystemRenderer>();
    renderer->mesh = std::make_shared<render::Mesh>();
    // Only the number of vertices matters here: the six zero positions come back as vertexNumber
    // and _MeshNum.
    renderer->mesh->setVertices(std::vector<Vector3>(6, Vector3(0.0f)));
    const auto shared = std::make_shared<render::Material>("Fx/Butterfly");
    renderer->setSharedMaterial(shared);
    auto swarm = root->AddComponent<ButterflyParticle>();
    swarm->ParSys = ps;
    root->SetActive(true);
    Step(30);

    EXPECT_EQ(swarm->maxPar, 4);
    // ParCon is sized by the system's capacity, while ParNum says how many of its entries are
    // live; the arrays sent to the material have ParNum entries.
    EXPECT_EQ(swarm->ParCon.size(), 4u);
    EXPECT_EQ(swarm->vertexNumber, 6);
    ASSERT_EQ(swarm->ParNum, ps->particleCount());
    // Element 0 of ParCon and of each array is read below, so the test has to end here if nothing
    // is alive.
    ASSERT_GT(swarm->ParNum, 0);
    // Without a material of its own it takes the renderer's own copy.
    ASSERT_TRUE(swarm->Mat);
    EXPECT_NE(swarm->Mat, shared);
    // The arrays go into the copy; if they reached the shared material, every other user of it
    // would see this swarm's particles.
    EXPECT_FALSE(shared->GetVectorArray("PosArray"));
    const auto& m = *swarm->Mat;
    EXPECT_EQ(m.GetInt("_MeshNum"), 6);
    const auto* pos = m.GetVectorArray("PosArray");
    const auto* scl = m.GetVectorArray("SclArray");
    const auto* rot = m.GetVectorArray("RotArray");
    const auto* dir = m.GetVectorArray("VelocityRotationArray");
    ASSERT_TRUE(pos && scl && rot && dir);
    ASSERT_EQ(pos->size(), static_cast<size_t>(swarm->ParNum));
    ASSERT_EQ(dir->size(), pos->size());
    const auto& p = swarm->ParCon[0];  // the particles as the frame read them
    // The node's position is added to the particle's own: a particle at (1, 2, 3) is sent as (11,
    // 2, 3, 1).
    EXPECT_EQ((*pos)[0], Vector4(p.position + Vector3(10, 0, 0), 1.0f));
    EXPECT_EQ((*scl)[0], Vector4(0.5f, 0.5f, 0.5f, 0.0f));
    EXPECT_EQ((*rot)[0], Vector4(0.0f));
    // Only x, y and z are compared, so this check says nothing about w.
    EXPECT_EQ(Vector3((*dir)[0]), ButterflyParticle::FlightAngles(p.velocity));
    engine::Object::DestroyImmediate(root);
}

TEST_F(ButterflyParticleTest, FlightAnglesTurnForwardOntoTheDirectionOfFlight) {
    // The velocities cover both directions of an axis, straight up and a mixed heading, at speeds
    // other than 1, since speed must not affect the angles.
    for (const Vector3 v : {Vector3(0, 0, 3), Vector3(1, 0, 0), Vector3(-2, 0, 0), Vector3(0, 5, 0),
                            Vector3(0, 0, -1), Vector3(1, -2, 0.5f)}) {
        const Vector3 a = ButterflyParticle::FlightAngles(v);
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.z >= 0);
        // Different Euler triples can describe the same turn, so the test rotates +z by the angles
        // and compares directions. For (0, 0, 3) the result must be (0, 0, 1).
        const Vector3 forward = math::Euler(a) * Vector3(0, 0, 1);
        EXPECT_NEAR(glm::length(forward - glm::normalize(v)), 0.0f, 1e-4f) << v.x << " " << v.y << " " << v.z;
    }
    EXPECT_EQ(ButterflyParticle::FlightAngles({0.000001f, 0, 0}), Vector3(0.0f));  // too slow to have a heading
    // A zero vector cannot be normalized, so it needs a fixed answer of its own.
    EXPECT_EQ(ButterflyParticle::FlightAngles(Vector3(0.0f)), Vector3(0.0f));
}

TEST_F(ButterflyParticleTest, ContentGivesTheSwarmItsSystem) {
    auto roots = reflect::ContentLoader::InstantiateText(R"({"nodes": [{"name": "Swarm", "components": [
        {"type": "ParticleSystem"}, {"type": "ButterflyParticle", "fields": {"ParSys": {"ref": "Swarm"}}}]}]})",
                                                         "swarm.json");
    ASSERT_EQ(roots.size(), 1u);
    auto swarm = roots[0]->GetComponent<ButterflyParticle>();
    ASSERT_TRUE(swarm);
    // The reference names the node, yet the field receives the ParticleSystem component on that
    // node.
    EXPECT_EQ(swarm->ParSys, roots[0]->GetComponent<engine::ParticleSystem>());
    engine::Object::DestroyImmediate(roots[0]);
}

}  // namespace
}  // namespace stalwyn::test
