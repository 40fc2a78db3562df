// The physics world's pairs found through its broadphase, against a brute-force loop over every
// pair of live colliders with the same rules, over random worlds of mixed shapes and sizes that
// move, change settings and lose and gain colliders between steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Broadphase.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Node;
using physics::Collider;
using physics::PhysicsWorld;
using Pairs = std::vector<std::pair<int32_t, int32_t>>;

// Checks the trigger pairs kept by the physics world against a slow reference that tests colliders
// two by two. The random test builds a world, then alternates a step, a comparison and a shake
// that moves, retunes, removes and adds colliders, so pairs carried over from an earlier step
// would show up as a difference. The comparison has to come after the step and before the next
// shake, because the reference reads the colliders as they are at that moment. Two smaller tests
// cover bounds that are infinite or NaN and the bounds of single shapes.
bool Interacts(const Collider& c, int layer) { return c.InteractsWithLayer(layer); }

/// Every overlapping pair with a trigger side, by testing them all.
Pairs BruteForce() {
    // The shapes are computed once up front and share their index with the live list, so shapes[i]
    // belongs to live[i] in the loops below.
    const auto live = PhysicsWorld::Get().colliders();
    std::vector<physics::WorldShape> shapes;
    for (const auto& c : live) shapes.push_back(c->worldShape());
    Pairs out;
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) {
            const Collider& a = *live[i];
            const Collider& b = *live[j];
            if (!a.isTrigger && !b.isTrigger) continue;
            // Two colliders on one node never count as a pair, even when they overlap.
            if (a.node() == b.node()) continue;
            // The layer test runs both ways: one side refusing the other's layer is enough to drop
            // the pair.
            if (!Interacts(a, b.node()->layer()) || !Interacts(b, a.node()->layer())) continue;
            if (!physics::ShapesOverlap(shapes[i], shapes[j])) continue;
            // The smaller id goes first and the list is sorted afterwards, so the result does not
            // depend on the order of the live colliders and can be compared element by element
            // with the world's own list.
            out.emplace_back(std::min(a.GetInstanceID(), b.GetInstanceID()),
                             std::max(a.GetInstanceID(), b.GetInstanceID()));
        }
    std::sort(out.begin(), out.end());
    return out;
}

class BroadphaseTest : public EngineTest {
protected:
    // The fixed seed makes a run repeat on the same build, so a failure reported as a world and
    // step number can be reached again. An added or removed draw shifts all the random values
    // after it.
    std::mt19937 rng{42};
    std::vector<Node::Ptr> nodes;

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    bool Chance(float p) { return Uniform(0.0f, 1.0f) < p; }

    float spread = 20.0f;  // half the width of the world
    Vector3 SomeWhere() { return Vector3(Uniform(-spread, spread), Uniform(-3, 3), Uniform(-spread, spread)); }

    void AddRandomCollider() {
        auto node = Node::Create("N");
        node->setPosition(SomeWhere());
        if (Chance(0.3f))
            node->setRotation(glm::normalize(Quaternion(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1))));
        std::shared_ptr<Collider> c;
        // One draw picks the shape: below 0.5 a box, from 0.5 to 0.8 a sphere, otherwise a
        // capsule, so roughly 50, 30 and 20 percent.
        const float kind = Uniform(0, 1);
        if (kind < 0.5f) {
            auto box = node->AddComponent<physics::BoxCollider>();
            // Mostly small, a few huge ones that cover much of the world.
            box->size = Chance(0.03f) ? Vector3(Uniform(20, 60), 1, Uniform(20, 60))
                                      : Vector3(Uniform(0.2f, 3), Uniform(0.2f, 3), Uniform(0.2f, 3));
            c = box;
        } else if (kind < 0.8f) {
            auto sphere = node->AddComponent<physics::SphereCollider>();
            sphere->radius = Uniform(0.1f, 2.0f);
            c = sphere;
        } else {
            auto capsule = node->AddComponent<physics::CapsuleCollider>();
            capsule->radius = Uniform(0.1f, 1.0f);
            capsule->height = Uniform(0.5f, 5.0f);
            // Gives 0, 1 or 2, the axis the capsule lies along.
            capsule->direction = static_cast<int>(rng() % 3);
            c = capsule;
        }
        c->isTrigger = Chance(0.4f);
        // Layers and excluded bits are both drawn from 0 to 3, so the masks do hit layers in use.
        // With a wider range the filters would rarely matter.
        if (Chance(0.1f)) node->setLayer(static_cast<int>(rng() % 4));
        if (Chance(0.1f)) c->excludeLayers = 1 << (rng() % 4);
        nodes.push_back(node);
    }

    // Changes the world between two steps. Existing nodes are altered first, then up to three are
    // removed and three added, which keeps the count steady while colliders come and go.
    void Shake() {
        for (auto& node : nodes) {
            if (Chance(0.3f)) node->setPosition(node->position() + Vector3(Uniform(-1, 1), Uniform(-0.3f, 0.3f), Uniform(-1, 1)));
            if (Chance(0.02f)) node->setPosition(SomeWhere());  // a jump across many cells
            if (Chance(0.02f)) node->setLocalScale(Vector3(Uniform(0.5f, 2.0f)));
            if (Chance(0.02f)) {
                auto c = node->GetComponent<Collider>();
                // AddRandomCollider puts one collider on a node, so looking it up by the base type
                // finds that one whatever its shape.
                c->isTrigger = !c->isTrigger;
            }
            if (Chance(0.01f)) node->setLayer(static_cast<int>(rng() % 4));
        }
        // Some leave, some come, some are switched off and on again.
        for (int k = 0; k < 3 && !nodes.empty(); ++k) {
            const size_t at = rng() % nodes.size();
            // Destroyed at once, not at the end of a frame, since no frame runs between the steps
            // here. The node is then erased from the list so that later picks don't touch it.
            engine::Object::DestroyImmediate(nodes[at]);
            nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(at));
        }
        for (int k = 0; k < 3; ++k) AddRandomCollider();
        if (!nodes.empty()) {
            auto c = nodes[rng() % nodes.size()]->GetComponent<Collider>();
            c->setEnabled(false);
            // Half of the time the collider comes back before the next step, so leaving and
            // rejoining happen with no step in between. One left off stays in the list and may be
            // switched on by a later pick.
            if (Chance(0.5f)) c->setEnabled(true);
        }
    }
};

TEST_F(BroadphaseTest, PairsMatchBruteForceOverRandomMovingWorlds) {
    // Sparse worlds of growing size, then a crowded one where cells hold dozens of colliders.
    for (int world = 0; world < 4; ++world) {
        // The last world's nodes must go first, or their colliders would still be live in the next
        // one. The generator is not reseeded, so the worlds differ.
        for (auto& node : nodes) engine::Object::DestroyImmediate(node);
        nodes.clear();
        spread = world == 3 ? 3.0f : 20.0f;
        const int count = world == 0 ? 40 : world == 1 ? 150 : world == 2 ? 400 : 200;
        for (int i = 0; i < count; ++i) AddRandomCollider();
        for (int step = 0; step < 8; ++step) {
            PhysicsWorld::Get().Step();
            // Stops at the first mismatch, because later steps would only repeat the same
            // difference.
            ASSERT_EQ(PhysicsWorld::Get().triggerPairs(), BruteForce()) << "world " << world << " step " << step;
            Shake();
        }
    }
}

TEST_F(BroadphaseTest, ShapesWithoutFiniteBoundsAreStillTestedExactly) {
    auto zone = Node::Create("Zone");
    auto box = zone->AddComponent<physics::BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(std::numeric_limits<float>::infinity(), 1, 1);
    auto far = Node::Create("Far");
    // The zone is infinite along x and half a unit thick to each side in y and z, so this sphere a
    // million units away still lies inside it.
    far->setPosition(Vector3(1e6f, 0, 0));
    far->AddComponent<physics::SphereCollider>();
    auto lost = Node::Create("Lost");
    lost->setPosition(Vector3(std::nanf(""), 0, 0));
    lost->AddComponent<physics::SphereCollider>();
    PhysicsWorld::Get().Step();
    EXPECT_EQ(PhysicsWorld::Get().triggerPairs(), BruteForce());
    // Two empty lists would also compare equal, so this makes sure that the far sphere was really
    // found.
    EXPECT_GE(PhysicsWorld::Get().triggerPairCount(), 1u);
}

// The first box spans -1 to 1 on x and the second 1 to 3. They share just the plane x = 1, which
// counts as an overlap, so the bounds must not reject it.
TEST(BroadphaseBounds, HoldTheShapeAndMeetWhenTouching) {
    physics::WorldBox a, b;
    a.halfExtents = Vector3(1.0f);
    b.center = Vector3(2.0f, 0.0f, 0.0f);
    b.halfExtents = Vector3(1.0f);
    ASSERT_TRUE(physics::ShapesOverlap(a, b));
    EXPECT_TRUE(physics::BoundsOverlap(physics::BoundsOf(a), physics::BoundsOf(b)));

    physics::WorldCapsule c;
    c.a = Vector3(5, 0, 0);
    c.b = Vector3(-5, 0, 0);
    c.radius = -0.5f;  // the tests square it, so the bounds take its size
    // The ends are given with the larger x first, so the bounds must sort them: -5 - 0.5 = -5.5 on
    // x, and 0 + 0.5 = 0.5 on y. The checks are one-sided, so bounds slightly larger than the
    // shape also pass.
    const physics::Bounds bounds = physics::BoundsOf(c);
    EXPECT_LE(bounds.min.x, -5.5f);
    EXPECT_GE(bounds.max.y, 0.5f);

    physics::WorldSphere nan;
    nan.center = Vector3(std::nanf(""), 0, 0);
    EXPECT_FALSE(physics::BoundsOf(nan).bounded);
}

}  // namespace
}  // namespace stalwyn::test
