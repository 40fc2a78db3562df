// Culling groups: spheres against the target camera's frustum, distance bands, the state-change
// events and what a new sphere array keeps.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/render/culling/CullingGroup.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using render::BoundingSphere;
using render::CullingGroup;
using render::CullingGroupEvent;

class CullingGroupTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        cameraNode_ = engine::Node::Create("Camera");
        camera_ = cameraNode_->AddComponent<engine::Camera>();  // at the origin, looking down +Z
        group_ = CullingGroup::Create();
        group_->setTargetCamera(camera_);
        auto events = events_;
        group_->onStateChanged = [events](const CullingGroupEvent& e) { events->push_back(e); };
    }
    void TearDown() override {
        CullingGroup::DisposeAll();
        EngineTest::TearDown();
    }
    std::vector<CullingGroupEvent> Evaluate() {
        events_->clear();
        CullingGroup::EvaluateAll();
        return *events_;
    }

    std::shared_ptr<engine::Node> cameraNode_;
    std::shared_ptr<engine::Camera> camera_;
    std::shared_ptr<CullingGroup> group_;
    std::shared_ptr<std::vector<CullingGroupEvent>> events_ = std::make_shared<std::vector<CullingGroupEvent>>();
};

TEST_F(CullingGroupTest, SpheresAreVisibleWhileTheyTouchTheFrustum) {
    struct Case {
        BoundingSphere sphere;
        bool visible;
    };
    const std::vector<Case> cases = {
        {{{0, 0, 10}, 1}, true},       // straight ahead
        {{{0, 0, -10}, 1}, false},     // behind
        {{{0, 0, -1}, 1.5f}, true},    // behind, but reaching past the near plane
        {{{100, 0, 10}, 1}, false},    // far off to the side
        {{{0, 0, 2000}, 1}, false},    // beyond the far plane
        {{{0, 0, 1000.5f}, 1}, true},  // straddling the far plane
    };
    std::vector<BoundingSphere> spheres;
    for (const auto& c : cases) spheres.push_back(c.sphere);
    group_->SetBoundingSpheres(spheres);
    Evaluate();
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(group_->IsVisible(static_cast<int>(i)), cases[i].visible) << i;
}

TEST_F(CullingGroupTest, ChangesAreReportedOnceWithTheirIndexAndBand) {
    const std::vector<BoundingSphere> spheres = {{{0, 0, 10}, 1}, {{0, 0, -10}, 1}};
    const std::vector<float> bands = {5.0f, 50.0f};
    group_->SetBoundingSpheres(spheres);
    group_->SetBoundingDistances(bands);
    // The first evaluation reports every sphere, seen or not.
    auto first = Evaluate();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(first[0].hasBecomeVisible());
    EXPECT_EQ(first[0].currentDistance, 1);  // 9 from the camera: between 5 and 50
    EXPECT_EQ(first[1].index, 1);
    EXPECT_FALSE(first[1].isVisible);
    EXPECT_TRUE(Evaluate().empty());  // nothing changed

    cameraNode_->setEulerAngles({0, 180, 0});  // turn round
    auto turned = Evaluate();
    ASSERT_EQ(turned.size(), 2u);
    EXPECT_TRUE(turned[0].hasBecomeInvisible());
    EXPECT_TRUE(turned[1].hasBecomeVisible());

    cameraNode_->setPosition({0, 0, 60});  // sphere 1 now 69 away: the last band; sphere 0 ahead
    auto far = Evaluate();
    ASSERT_EQ(far.size(), 2u);
    EXPECT_EQ(far[1].currentDistance, 2);
    EXPECT_EQ(far[1].previousDistance, 1);
    EXPECT_TRUE(far[1].isVisible && far[1].wasVisible);
}

TEST_F(CullingGroupTest, ANewArrayKeepsTheStatesOfTheSpheresItKeepsInOrder) {
    const BoundingSphere a{{0, 0, 10}, 1}, b{{0, 0, 20}, 1}, c{{0, 0, 30}, 1};
    group_->SetBoundingSpheres(std::vector<BoundingSphere>{a, b, c});
    Evaluate();
    // b taken out: a and c keep their states under their new indices, nothing is reported.
    group_->SetBoundingSpheres(std::vector<BoundingSphere>{a, c});
    EXPECT_TRUE(group_->IsVisible(1));
    EXPECT_TRUE(Evaluate().empty());
    // One appended: only it is reported, with its index in the new array.
    group_->SetBoundingSpheres(std::vector<BoundingSphere>{a, c, b});
    auto added = Evaluate();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].index, 2);
    EXPECT_TRUE(added[0].hasBecomeVisible());
}

TEST_F(CullingGroupTest, WithoutItsCameraAGroupSeesNothingAndADisposedOneIsNotEvaluated) {
    group_->SetBoundingSpheres(std::vector<BoundingSphere>{{{0, 0, 10}, 1}});
    Evaluate();
    ASSERT_TRUE(group_->IsVisible(0));
    engine::Object::DestroyImmediate(cameraNode_);
    auto gone = Evaluate();
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_TRUE(gone[0].hasBecomeInvisible());

    group_->Dispose();
    EXPECT_EQ(CullingGroup::liveGroups(), 0u);
    EXPECT_TRUE(Evaluate().empty());
    EXPECT_FALSE(group_->IsVisible(0));
}

TEST_F(CullingGroupTest, ACallbackThatReplacesTheSpheresEndsTheEvaluationsReports) {
    group_->SetBoundingSpheres(std::vector<BoundingSphere>{{{0, 0, 10}, 1}, {{0, 0, 20}, 1}});
    auto group = std::weak_ptr<CullingGroup>(group_);
    auto seen = std::make_shared<int>(0);
    group_->onStateChanged = [group, seen](const CullingGroupEvent&) {
        ++*seen;
        if (auto g = group.lock()) g->SetBoundingSpheres({});
    };
    CullingGroup::EvaluateAll();
    EXPECT_EQ(*seen, 1);
    EXPECT_EQ(group_->boundingSphereCount(), 0);
}

}  // namespace
}  // namespace stalwyn::test
