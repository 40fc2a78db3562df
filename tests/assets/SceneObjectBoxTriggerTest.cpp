// The box trigger factory and the box fitted around the renderers.
#include <gtest/gtest.h>

#include "assets/sceneobjects/SceneLayers.h"
#include "assets/sceneobjects/SceneObjectBoxTrigger.h"
#include "platform/engine/Node.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Node;

// Builds nodes, runs the box trigger factory on them and reads the collider back. Two things are
// covered: what the factory sets at once (layer, trigger flag, include mask, padding), and the box
// that is fitted later from the mesh renderers below the node. The fitted box is read after a
// Step(), so renderers may be added before or after the factory call as long as they exist by
// then. AddBox supplies those renderers.
class SceneObjectBoxTriggerTest : public EngineTest {
protected:
    /// A child with a mesh renderer drawing an axis-aligned box from `lo` to `hi` (node space).
    static Node::Ptr AddBox(const Node::Ptr& parent, const std::string& name, Vector3 lo,
                            Vector3 hi) {
        auto child = Node::Create(name, parent);
        auto mesh = std::make_shared<render::Mesh>();
        // lo and hi already hold the extreme value on each axis; the other two corners reuse their
        // coordinates and cannot widen the box. This needs lo <= hi on each axis.
        mesh->setVertices({lo, hi, Vector3(lo.x, hi.y, lo.z), Vector3(hi.x, lo.y, hi.z)});
        child->AddComponent<render::MeshFilter>()->sharedMesh = mesh;
        child->AddComponent<render::MeshRenderer>();
        return child;
    }
};

TEST_F(SceneObjectBoxTriggerTest, FactoryAddsAFittedTriggerBoxOnlyTalkingToDefault) {
    auto node = Node::Create("Chest");
    // The layer comes first, then the padding: 5 lands on the node, 2 on the trigger.
    auto trigger = SceneObjectBoxTrigger::GetSceneObjectBoxTrigger(node, 5, 2);
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(node->layer(), 5);
    EXPECT_TRUE(trigger->autoSize);
    EXPECT_EQ(trigger->padding, 2);
    auto box = node->GetComponent<physics::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->includeLayers, 1 << SceneLayers::Default);

    // A repeated call hands back the same component and ignores the new padding: 9 is passed, yet
    // 2 stays. No second collider appears either.
    EXPECT_EQ(SceneObjectBoxTrigger::GetSceneObjectBoxTrigger(node, 5, 9), trigger);
    EXPECT_EQ(node->GetComponents<physics::Collider>().size(), 1u);
    EXPECT_EQ(trigger->padding, 2);
    EXPECT_EQ(SceneObjectBoxTrigger::GetSceneObjectBoxTrigger(nullptr, 5, 2), nullptr);
}

TEST_F(SceneObjectBoxTriggerTest, AnExistingColliderIsKeptAndNotFitted) {
    auto node = Node::Create("Barrel");
    auto sphere = node->AddComponent<physics::SphereCollider>();
    auto trigger = SceneObjectBoxTrigger::GetSceneObjectBoxTrigger(node, 0, 2);
    EXPECT_FALSE(trigger->autoSize);
    // With a collider already present the passed padding of 2 is not taken over, and the trigger
    // reads 3.
    EXPECT_EQ(trigger->padding, 3);
    EXPECT_EQ(node->GetComponent<physics::BoxCollider>(), nullptr);
    EXPECT_TRUE(sphere->isTrigger);
    EXPECT_EQ(sphere->includeLayers, 1 << SceneLayers::Default);
}

TEST_F(SceneObjectBoxTriggerTest, TwoRenderersSideBySideAreCoveredWithTheHeightUnpadded) {
    auto node = Node::Create("Table");
    node->setPosition(Vector3(10, 0, 0));
    AddBox(node, "Left", Vector3(-2, 0, -1), Vector3(0, 1, 1));
    AddBox(node, "Right", Vector3(0, 0, -1), Vector3(2, 3, 1));
    SceneObjectBoxTrigger::GetSceneObjectBoxTrigger(node, 0, 3);
    Step();
    auto box = node->GetComponent<physics::BoxCollider>();
    // The centre is in node space, so the node's x of 10 does not show. The renderers span y 0..3,
    // which gives centre 1.5 and size 3 without padding; x spans -2..2, so 4 + 3 = 7, and z spans
    // -1..1, so 2 + 3 = 5.
    EXPECT_EQ(box->center, Vector3(0, 1.5f, 0));
    EXPECT_EQ(box->size, Vector3(4 + 3, 3, 2 + 3));
}

TEST_F(SceneObjectBoxTriggerTest, ATurnedAndScaledNodeGetsTheBoxAroundItsRenderers) {
    auto node = Node::Create("Statue");
    node->setPosition(Vector3(5, 0, 0));
    // On world axes the turned and doubled body measures 6 by 4 by 2. Undoing only the scale would
    // give 3 by 2 by 1, so the expected 1 by 2 by 3 also needs the turn undone.
    node->setLocalEulerAngles(Vector3(0, 90, 0));
    node->setLocalScale(Vector3(2));
    AddBox(node, "Body", Vector3(0, 0, 0), Vector3(1, 2, 3));
    auto trigger = SceneObjectBoxTrigger::GetSceneObjectBoxTrigger(node, 0, 0);
    Step();
    auto box = node->GetComponent<physics::BoxCollider>();
    // In the node's own space the renderer spans (0,0,0)..(1,2,3).
    const Vector3 wantCenter(0.5f, 1, 1.5f), wantSize(1, 2, 3);
    for (int axis = 0; axis < 3; ++axis) {
        // The quarter turn goes through floating-point maths, hence a tolerance instead of exact
        // equality.
        EXPECT_NEAR(box->center[axis], wantCenter[axis], 1e-4f) << axis;
        EXPECT_NEAR(box->size[axis], wantSize[axis], 1e-4f) << axis;
    }
    (void)trigger;
}

TEST_F(SceneObjectBoxTriggerTest, WithoutRenderersTheBoxStaysAsItWas) {
    auto node = Node::Create("Empty");
    SceneObjectBoxTrigger::GetSceneObjectBoxTrigger(node, 0, 3);
    auto hidden = AddBox(node, "Hidden", Vector3(0), Vector3(5));
    // Switched off before the step, so the fit finds no active renderer. If it counted, padding 3
    // would give a size of (8, 5, 8); instead not even the padding is applied to the unit box.
    hidden->SetActive(false);
    Step();
    auto box = node->GetComponent<physics::BoxCollider>();
    EXPECT_EQ(box->center, Vector3(0));
    EXPECT_EQ(box->size, Vector3(1));
}

}  // namespace
}  // namespace stalwyn::test
