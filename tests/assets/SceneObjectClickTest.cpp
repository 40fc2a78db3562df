// Click components: the factory, the search below a node and the UI form.
#include <gtest/gtest.h>

#include "assets/sceneobjects/SceneObjectClick.h"
#include "platform/engine/Node.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/display/Stage.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/object/UIObjectFactory.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Node;

// Covers the ways to obtain a click component: on a scene node, by searching a subtree, and on a
// child made for a UI rectangle. The scene factory and the UI form both reuse an existing
// component, but they treat colliders differently. The factory adds a box only if no collider is
// there, while the UI form adds one per call.
class SceneObjectClickTest : public EngineTest {};

TEST_F(SceneObjectClickTest, FactoryAddsABoxOnlyWhenTheNodeHasNoCollider) {
    auto plain = Node::Create("Plain");
    auto click = SceneObjectClick::GetSceneObjectClick(plain, 7);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(plain->layer(), 7);
    EXPECT_NE(plain->GetComponent<physics::BoxCollider>(), nullptr);
    EXPECT_EQ(SceneObjectClick::GetSceneObjectClick(plain, 7), click);
    EXPECT_EQ(plain->GetComponents<physics::Collider>().size(), 1u);

    auto round = Node::Create("Round");
    // A collider of another shape counts too, so the sphere keeps the factory from adding a box.
    round->AddComponent<physics::SphereCollider>();
    SceneObjectClick::GetSceneObjectClick(round, 7);
    EXPECT_EQ(round->GetComponent<physics::BoxCollider>(), nullptr);
    EXPECT_EQ(SceneObjectClick::GetSceneObjectClick(nullptr, 7), nullptr);
}

TEST_F(SceneObjectClickTest, ClicksInChildrenSkipInactiveDescendants) {
    auto root = Node::Create("Root");
    auto a = SceneObjectClick::GetSceneObjectClick(root, 0);
    auto child = Node::Create("Child", root);
    auto b = SceneObjectClick::GetSceneObjectClick(child, 0);
    auto hidden = Node::Create("Hidden", root);
    SceneObjectClick::GetSceneObjectClick(hidden, 0);
    // The click component exists by now; it is the inactive node that keeps it out of the result.
    hidden->SetActive(false);
    // The root's own component is part of the result and comes before the child's.
    EXPECT_EQ(SceneObjectClick::GetObjectClicksInChildren(root),
              (std::vector<std::shared_ptr<SceneObjectClick>>{a, b}));
    EXPECT_TRUE(SceneObjectClick::GetObjectClicksInChildren(nullptr).empty());
}

TEST_F(SceneObjectClickTest, UiClickAddsAColliderForTheRectangleOnEveryCall) {
    auto display = Node::Create("Panel");
    auto click = SceneObjectClick::Get3DuiClick(display, 200, 100, 4);
    ASSERT_NE(click, nullptr);
    // The collider and the click live on a named child, not on the display node itself. The child
    // is looked up by that name, so the constant ties this test to the factory.
    auto child = display->Find(SceneObjectClick::kColliderChildName);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(click->node(), child.get());
    EXPECT_EQ(child->layer(), 4);

    // A moved child is put back on the display node's origin.
    child->setLocalPosition(Vector3(5, 5, 5));
    // Offset and scale are spoiled on purpose, so that the next call has something to reset.
    child->setLocalScale(Vector3(3));
    EXPECT_EQ(SceneObjectClick::Get3DuiClick(display, 50, 20, 4), click);
    EXPECT_EQ(display->childCount(), 1);
    EXPECT_EQ(child->localPosition(), Vector3(0));
    EXPECT_EQ(child->localScale(), Vector3(1));

    const auto boxes = child->GetComponents<physics::BoxCollider>();
    // Both calls left their box on the one child: the second neither resizes nor replaces the
    // first, although the click component is shared.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->size, Vector3(200, 100, 1));
    // The rectangle starts at the node's origin and runs right and down, so the centre is half the
    // width and minus half the height: 200 by 100 gives (100, -50), and 50 by 20 gives (25, -10).
    EXPECT_EQ(boxes[0]->center, Vector3(100, -50, 0));
    EXPECT_EQ(boxes[1]->size, Vector3(50, 20, 1));
    EXPECT_EQ(boxes[1]->center, Vector3(25, -10, 0));
    EXPECT_EQ(child->GetComponents<SceneObjectClick>().size(), 1u);
}

TEST_F(SceneObjectClickTest, TheUiFormTakesAToolkitObjectAndItsSize) {
    auto panel = ui::UIObjectFactory::NewObject(ui::ObjectType::Component);
    panel->SetSize(300, 120);
    auto click = SceneObjectClick::Get3DuiClick(panel, 4);
    ASSERT_NE(click, nullptr);
    auto display = panel->displayObject()->node();
    auto child = display->Find(SceneObjectClick::kColliderChildName);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetComponent<physics::BoxCollider>()->size, Vector3(300, 120, 1));
    panel->Dispose();
    // The pointer is still set after Dispose(), so the call has to notice the disposed object as
    // well as an empty pointer.
    EXPECT_EQ(SceneObjectClick::Get3DuiClick(panel, 4), nullptr);
    EXPECT_EQ(SceneObjectClick::Get3DuiClick(std::shared_ptr<ui::GObject>(), 4), nullptr);
    ui::Stage::Shutdown();
}

}  // namespace
}  // namespace stalwyn::test
