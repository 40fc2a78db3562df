// Ray casts through placed colliders: shapes under node transforms, distance limits, layer masks,
// triggers and the order and count of hits.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Node;
using engine::RaycastHit;
using physics::Physics;
using physics::QueryTriggerInteraction;

// Casts rays along +Z at colliders placed on that axis and checks which are hit, in what order and
// at what distance. The tests on this plain fixture build their own nodes, while the scene fixture
// derived from it supplies three spheres for the tests of filters, order and buffers. Because the
// ray starts at z = 0 with a unit direction, a hit's distance is also the z of the surface, which
// is how the expected numbers are worked out.
class RaycastTest : public EngineTest {
protected:
    static Ray Forward(Vector3 from = Vector3(0)) { return Ray{from, Vector3(0, 0, 1)}; }
};

TEST_F(RaycastTest, EachShapeUnderItsNodeTransform) {
    struct Case {
        const char* what;
        std::function<void(Node&)> build;
        Vector3 origin;
        bool hit;
        float distance;
        Vector3 normal;
    };
    // The target ends up at z = 10 and the expected distance is that of its front face. For the
    // centre offset of 2 and a box of size 1 this is 10 + 2 - 0.5 = 11.5.
    const Case cases[] = {
        {"box with centre offset",
         [](Node& n) { n.AddComponent<physics::BoxCollider>()->center = Vector3(0, 0, 2); },
         {0, 0, 0},
         true,
         11.5f,
         {0, 0, -1}},
        {"box scaled by its parent",
         [](Node& n) {
             auto parent = Node::Create("Parent");
             parent->setLocalScale(Vector3(1, 1, 4));
             // The child keeps its local values and so takes on the parent's scale: the half depth
             // is 0.5 * 4 = 2 and the front face lies at 10 - 2 = 8.
             n.SetParent(parent, false);
             n.AddComponent<physics::BoxCollider>();
         },
         {0, 0, 0},
         true,
         8,
         {0, 0, -1}},
        {"box turned so its side faces the ray",
         [](Node& n) {
             n.setEulerAngles(Vector3(0, 90, 0));
             // The quarter turn about y brings the long x side onto the ray: half of 4 is 2, so
             // the hit is at 8. Without the rotation it would be at 9.5.
             n.AddComponent<physics::BoxCollider>()->size = Vector3(4, 1, 1);
         },
         {0, 0, 0},
         true,
         8,
         {0, 0, -1}},
        {"sphere scaled by its largest axis",
         [](Node& n) {
             // A sphere stays a sphere under uneven scale and takes the largest factor, here 3
             // although that axis is across the ray: 10 - 3 = 7.
             n.setLocalScale(Vector3(1, 3, 1));
             n.AddComponent<physics::SphereCollider>()->radius = 1;
         },
         {0, 0, 0},
         true,
         7,
         {0, 0, -1}},
        {"sphere missed to the side",
         [](Node& n) { n.AddComponent<physics::SphereCollider>(); },
         {0.6f, 0, 0},
         false,
         0,
         {}},
        {"capsule lying along the ray",
         [](Node& n) {
             auto c = n.AddComponent<physics::CapsuleCollider>();
             c->direction = 2;
             // The height includes the round ends, so the tip is 6 / 2 = 3 before the centre, at
             // 7.
             c->height = 6;
         },
         {0, 0, 0},
         true,
         7,
         {0, 0, -1}},
        {"upright capsule hit on its side",
         [](Node& n) { n.AddComponent<physics::CapsuleCollider>(); },
         {0, 0.4f, 0},
         true,
         9.5f,
         {0, 0, -1}},
        {"upright capsule missed above",
         [](Node& n) { n.AddComponent<physics::CapsuleCollider>(); },
         {0, 1.1f, 0},
         false,
         0,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's target, which would otherwise still be in the ray's way. It
        // has to come before the new node is created.
        engine::Engine::Reset();
        auto node = Node::Create("Target");
        c.build(*node);
        // Set after the build step and in world space, so a scaled parent doesn't shift the target
        // away from z = 10.
        node->setPosition(Vector3(0, 0, 10));
        RaycastHit hit;
        ASSERT_EQ(Physics::Raycast(Forward(c.origin), Physics::Infinity, Physics::AllLayers, hit),
                  c.hit);
        if (!c.hit) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-4f);
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f);
        EXPECT_EQ(hit.collider, node->GetComponent<physics::Collider>());
    }
}

// Adds a fixed scene of three spheres whose front surfaces lie at 4.5, 9.5 and 19.5. The limits
// used in the tests are chosen around these numbers.
class RaycastSceneTest : public RaycastTest {
protected:
    void SetUp() override {
        RaycastTest::SetUp();
        // Spheres of radius 0.5 along +Z: near (layer 3, trigger), mid (layer 8), far (layer 8).
        near_ = AddSphere("Near", 5, 3, true);
        mid_ = AddSphere("Mid", 10, 8, false);
        far_ = AddSphere("Far", 20, 8, false);
    }
    static Node::Ptr AddSphere(const char* name, float z, int layer, bool trigger) {
        auto n = Node::Create(name);
        n->setPosition(Vector3(0, 0, z));
        n->setLayer(layer);
        n->AddComponent<physics::SphereCollider>()->isTrigger = trigger;
        return n;
    }
    // Keeps the order of the hits, so comparing with a list of names checks the order as well as
    // the set.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const auto& h : hits) names.push_back(h.collider->node()->name());
        return names;
    }
    Node::Ptr near_, mid_, far_;
};

using NameList = std::vector<std::string>;

TEST_F(RaycastSceneTest, FiltersAndOrder) {
    struct Case {
        const char* what;
        float maxDistance;
        int mask;
        QueryTriggerInteraction triggers;
        bool globalHitsTriggers;
        NameList expected;
    };
    const auto Use = QueryTriggerInteraction::UseGlobal;
    // The distance limits refer to surfaces, not centres: 15 lies between 9.5 and 19.5 and drops
    // the far sphere, and 4.4 ends just before the first surface at 4.5.
    const Case cases[] = {
        {"everything, nearest first",
         Physics::Infinity,
         Physics::AllLayers,
         Use,
         true,
         {"Near", "Mid", "Far"}},
        {"max distance cuts the far one", 15, Physics::AllLayers, Use, true, {"Near", "Mid"}},
        {"max distance short of the first surface", 4.4f, Physics::AllLayers, Use, true, {}},
        {"layer mask of layer 8", Physics::Infinity, 1 << 8, Use, true, {"Mid", "Far"}},
        {"layer mask of an empty layer", Physics::Infinity, 1 << 9, Use, true, {}},
        {"triggers ignored by the query",
         Physics::Infinity,
         Physics::AllLayers,
         QueryTriggerInteraction::Ignore,
         true,
         {"Mid", "Far"}},
        {"triggers ignored by the global setting",
         Physics::Infinity,
         Physics::AllLayers,
         Use,
         false,
         {"Mid", "Far"}},
        {"query overrides the global setting",
         Physics::Infinity,
         Physics::AllLayers,
         QueryTriggerInteraction::Collide,
         false,
         {"Near", "Mid", "Far"}},
        {"negative max distance", -1, Physics::AllLayers, Use, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // This is a global setting, so it is set anew for each case and put back to true after the
        // loop. Otherwise the last value would carry over into other tests.
        Physics::setQueriesHitTriggers(c.globalHitsTriggers);
        EXPECT_EQ(Names(Physics::RaycastAll(Forward(), c.maxDistance, c.mask, c.triggers)),
                  c.expected);
        RaycastHit hit;
        // The single cast goes through the same filters and must agree with the full list: a hit
        // exactly when the list has entries, and then its first one.
        const bool any = Physics::Raycast(Forward(), c.maxDistance, c.mask, hit, c.triggers);
        ASSERT_EQ(any, !c.expected.empty());
        if (any) {
            EXPECT_EQ(hit.collider->node()->name(), c.expected.front());
        }
    }
    Physics::setQueriesHitTriggers(true);
}

TEST_F(RaycastSceneTest, MissLeavesTheHitUntouched) {
    RaycastHit hit;
    // A marker value: a miss must not reset or overwrite the caller's hit.
    hit.distance = 42;
    EXPECT_FALSE(Physics::Raycast(Ray{Vector3(5, 0, 0), Vector3(0, 0, 1)}, Physics::Infinity,
                                  Physics::AllLayers, hit));
    EXPECT_EQ(hit.distance, 42);
    EXPECT_EQ(hit.collider, nullptr);
}

TEST_F(RaycastSceneTest, UnnormalisedDirectionMeasuresWorldDistance) {
    // The direction has length 10 but the limit of 12 is in world units, so the far sphere at 19.5
    // is out of reach. Counted in lengths of the direction, the limit would be 120 and let it in.
    auto hits = Physics::RaycastAll(Ray{Vector3(0), Vector3(0, 0, 10)}, 12);
    ASSERT_EQ(Names(hits), (NameList{"Near", "Mid"}));
    EXPECT_NEAR(hits[1].distance, 9.5f, 1e-4f);
    // A zero direction has no line to follow and gives no hits.
    EXPECT_TRUE(Physics::RaycastAll(Ray{Vector3(0), Vector3(0)}).empty());
}

TEST_F(RaycastSceneTest, DisabledAndInactiveCollidersAreNotHit) {
    // Covers both ways of taking a collider out of queries: switching off the component and
    // deactivating its node.
    near_->GetComponent<physics::Collider>()->setEnabled(false);
    mid_->SetActive(false);
    EXPECT_EQ(Names(Physics::RaycastAll(Forward())), (NameList{"Far"}));
}

TEST_F(RaycastSceneTest, NonAllocWritesTheNearestThatFitAndKeepsTheRest) {
    std::array<RaycastHit, 2> small;
    // Three spheres are on the ray but there is room for two, so the far one is dropped and the
    // count is that of the hits written.
    EXPECT_EQ(Physics::RaycastNonAlloc(Forward(), small), 2);
    EXPECT_EQ(small[0].collider->node()->name(), "Near");
    EXPECT_EQ(small[1].collider->node()->name(), "Mid");

    std::array<RaycastHit, 4> large;
    // The limit of 15 leaves two hits for four slots. The marker in the last slot shows that
    // unused entries are not cleared.
    large[3].distance = 7;
    EXPECT_EQ(Physics::RaycastNonAlloc(Forward(), large, 15), 2);
    EXPECT_EQ(large[2].collider, nullptr);
    EXPECT_EQ(large[3].distance, 7);

    EXPECT_EQ(Physics::RaycastNonAlloc(Forward(), std::span<RaycastHit>()), 0);
}

TEST_F(RaycastTest, NearestFirstWhateverOrderTheCollidersJoinedAndTiesKeepThatOrder) {
    // Joined far to near, with two colliders at the same distance.
    for (const auto& [name, z] : {std::pair{"Far", 20.0f}, {"Mid", 10.0f}, {"TwinA", 5.0f}, {"TwinB", 5.0f}}) {
        auto n = Node::Create(name);
        n->setPosition(Vector3(0, 0, z));
        n->AddComponent<physics::SphereCollider>();
    }
    std::vector<std::string> all;
    for (const auto& h : Physics::RaycastAll(Forward())) all.push_back(h.collider->node()->name());
    // TwinA and TwinB are both hit at 4.5. TwinA joined first and so comes first, while the others
    // are listed in the reverse of their joining order.
    EXPECT_EQ(all, (std::vector<std::string>{"TwinA", "TwinB", "Mid", "Far"}));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), Physics::Infinity, Physics::AllLayers, hit));
    EXPECT_EQ(hit.collider->node()->name(), "TwinA");

    // Four hits against buffers of one to five slots covers too small, exact and too large. A
    // short buffer must hold the start of the sorted list, not the first colliders found: with one
    // slot that is TwinA, though Far joined first.
    for (size_t size = 1; size <= 5; ++size) {
        SCOPED_TRACE(size);
        std::vector<RaycastHit> out(size);
        const int n = Physics::RaycastNonAlloc(Forward(), out);
        ASSERT_EQ(n, static_cast<int>(std::min<size_t>(size, 4)));
        for (int i = 0; i < n; ++i) EXPECT_EQ(out[i].collider->node()->name(), all[i]);
    }
}

// Each change is followed directly by a cast with no step in between, so a world shape kept from
// before the change would give the old distance. The numbers build on one another, so the order of
// the changes matters.
TEST_F(RaycastTest, CastsFollowEveryChangeOfTheShapeAndItsTransforms) {
    auto parent = Node::Create("Parent");
    auto n = Node::Create("Ball", parent);
    n->setLocalPosition(Vector3(0, 0, 10));
    auto sphere = n->AddComponent<physics::SphereCollider>();
    const auto Distance = [&] {
        RaycastHit hit;
        // A miss is reported as -1, which no real hit can return.
        return Physics::Raycast(Forward(), Physics::Infinity, Physics::AllLayers, hit) ? hit.distance : -1.0f;
    };
    EXPECT_NEAR(Distance(), 9.5f, 1e-4f);
    EXPECT_NEAR(Distance(), 9.5f, 1e-4f);  // nothing moved
    n->setLocalPosition(Vector3(0, 0, 12));
    EXPECT_NEAR(Distance(), 11.5f, 1e-4f);
    sphere->radius = 1.5f;
    EXPECT_NEAR(Distance(), 10.5f, 1e-4f);
    sphere->center = Vector3(0, 0, -1);
    // The centre moves 1 towards the ray's start: 12 - 1 - 1.5 = 9.5.
    EXPECT_NEAR(Distance(), 9.5f, 1e-4f);
    parent->setPosition(Vector3(0, 0, 5));
    EXPECT_NEAR(Distance(), 14.5f, 1e-4f);
    parent->setLocalScale(Vector3(2));
    // The parent's scale doubles both the local offset of 12 - 1 = 11 and the radius of 1.5, while
    // its own position of 5 stays: 5 + 22 - 3 = 24.
    EXPECT_NEAR(Distance(), 5 + 2 * 11 - 3, 1e-4f);
    parent->setRotation(math::Euler(Vector3(0, 90, 0)));
    EXPECT_EQ(Distance(), -1.0f);  // swung off the ray
    auto other = Node::Create("Other");
    // Keeping the local values drops the old parent's position, scale and rotation all at once,
    // which brings the ball back onto the ray.
    n->SetParent(other, false);
    EXPECT_NEAR(Distance(), 12 - 1 - 1.5f, 1e-4f);
}

}  // namespace
}  // namespace stalwyn::test
