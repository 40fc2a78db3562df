// The scene-node library: lookups and their error line, parents, defaults of null nodes,
// activity switches and the segment intersection.
#include <gtest/gtest.h>

#include "lua/libs/LibsTestSupport.h"
#include "lua/libs/transform/TransformStaticFunctions.h"
#include "platform/engine/Node.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Time.h"
#include "platform/lua/LuaStack.h"
#include "platform/render/MeshFilter.h"

namespace stalwyn::test {
namespace {

using engine::Node;
using F = TransformStaticFunctions;

// Checks the scene-node helpers twice over: by direct calls from C++ and by scripts run in the
// fixture's Lua state. A new node named "model" is made after the base set-up for every test,
// which then builds its own nodes under it or beside it. Failed lookups are read from
// logs->errors, whose entries add up during a test, so the counts depend on the order of the
// calls. Nodes reach the scripts as globals pushed through LuaType, and the outcome is checked by
// asserts in the script or afterwards on the C++ side.
class TransformStaticFunctionsTest : public LibsTest {
protected:
    void SetUp() override {
        LibsTest::SetUp();
        root = Node::Create("model");
    }
    // The name "model" given in SetUp matters: the miss message quotes it and the global paths
    // such as model/Body start with it.
    std::shared_ptr<Node> root;
};

// The lookups peel off one fallback at a time. While a Head sits directly under the root,
// "Body/Head" returns that one although the path names the nested node; once it is gone, the path
// itself is followed.
TEST_F(TransformStaticFunctionsTest, GetChildPrefersTheLastSegmentThenThePathThenWithoutRoot) {
    auto body = Node::Create("Body", root);
    auto nestedHead = Node::Create("Head", body);
    auto directHead = Node::Create("Head", root);
    EXPECT_EQ(F::GetChild(root, "Body/Head"), directHead);
    // Destroyed at once, because the next lookup runs in the same frame and must no longer see
    // this node.
    engine::Object::DestroyImmediate(directHead);
    EXPECT_EQ(F::GetChild(root, "Body/Head"), nestedHead);
    // No node here is called Root, so this matches only after both "Root" segments are dropped,
    // the inner one too, which leaves Body/Head.
    EXPECT_EQ(F::GetChild(root, "Root/Body/Root/Head"), nestedHead);
    // A lookup that succeeds through a fallback writes no error line.
    EXPECT_TRUE(logs->errors.empty());
}

// A miss returns null and logs, except for names on the exclusion list. The checks go from an
// excluded name (no line) to an ordinary miss (one line) to a null start node (a second line, no
// exception).
TEST_F(TransformStaticFunctionsTest, AMissWritesOneLineWithTheTracebackUnlessExcluded) {
    EXPECT_EQ(F::GetChild(root, "Root/S_EMotion"), nullptr);
    EXPECT_TRUE(logs->errors.empty());
    EXPECT_EQ(F::GetChild(root, "Nope/Gone"), nullptr);
    ASSERT_EQ(logs->errors.size(), 1u);
    // Matched as a part of the line, since the traceback follows this text and differs from caller
    // to caller.
    EXPECT_NE(logs->errors[0].find("TransformStaticFunctions: model找不到路径：Nope/Gone \n "),
              std::string::npos);
    EXPECT_EQ(F::GetChild(nullptr, "x"), nullptr);
    EXPECT_EQ(logs->errors.size(), 2u);
    EXPECT_TRUE(F::IsExcludeName("Root/S_EMotion"));
    // The exclusion compares case, so a lower-case "root" is an ordinary name and its miss would
    // be logged.
    EXPECT_FALSE(F::IsExcludeName("root/S_EMotion"));
}

// Null nodes get neutral defaults from the getters, while Distance, which has no sensible default
// for a missing end, throws.
TEST_F(TransformStaticFunctionsTest, ParentsNamesAndNullDefaults) {
    auto a = Node::Create("a", root);
    auto b = Node::Create("b", a);
    EXPECT_EQ(F::GetParent(b), a);
    // The level counts steps upward: from b, one step is a and two are the root. Three steps run
    // past the top and give null, and so does zero, which does not mean the node itself.
    EXPECT_EQ(F::GetParent(b, 2), root);
    EXPECT_EQ(F::GetParent(b, 3), nullptr);
    EXPECT_EQ(F::GetParent(b, 0), nullptr);
    F::SetName(a, "");
    EXPECT_EQ(a->name(), "none");
    Node::Create("c", root);
    // Every name is preceded by '#', the first one too, so the children "none" and "c" give
    // "#none#c". Code that splits this text meets an empty piece at the front.
    EXPECT_EQ(F::GetChilderNames(root), "#none#c");
    // The fives are there to be overwritten: a getter that left its outputs alone for a null node
    // would fail the next checks.
    float x = 5, y = 5, z = 5;
    F::GetLocalScale(nullptr, x, y, z);
    EXPECT_EQ(Vector3(x, y, z), Vector3(1, 1, 1));
    F::GetPosition(nullptr, x, y, z);
    EXPECT_EQ(Vector3(x, y, z), Vector3(0, 0, 0));
    EXPECT_EQ(F::GetSiblingIndex(nullptr), -1);
    EXPECT_EQ(F::GetName(nullptr), "");
    // The coordinates arrive in thousandths of a unit: 1500 becomes 1.5 and -250 becomes -0.25.
    F::SetNetLocalPosition(a, 1500, 0, -250);
    EXPECT_EQ(a->localPosition(), Vector3(1.5f, 0, -0.25f));
    EXPECT_THROW(F::Distance(nullptr, a), std::invalid_argument);
}

TEST_F(TransformStaticFunctionsTest, ActivitySwitches) {
    auto shelf = Node::Create("shelf");
    std::vector<std::shared_ptr<Node>> parts;
    for (int i = 0; i < 3; ++i) {
        auto model = Node::Create("m" + std::to_string(i), shelf);
        parts.push_back(Node::Create("Hat", model));
    }
    // The call is given the middle model alone, yet the Hat under all three siblings goes off: the
    // part is looked up through the model's parent.
    F::SetRoleSubPartActive(shelf->GetChild(1), "Hat", false);
    for (auto& p : parts) EXPECT_FALSE(p->activeSelf());

    auto kid = Node::Create("kid", root);
    auto grandkid = Node::Create("grandkid", kid);
    // Levels count from the given node: kid is level 1 and stays on, grandkid is level 2 and is
    // switched off. activeSelf reads a node's own flag, so an inactive ancestor could not blur the
    // result.
    F::HideChildrenAtLevel(root, 2);
    EXPECT_TRUE(kid->activeSelf());
    EXPECT_FALSE(grandkid->activeSelf());

    auto src = Node::Create("src");
    for (int i = 0; i < 4; ++i) Node::Create("n", src);
    // The source's child list shrinks while its children leave, so several children are needed to
    // show that none is skipped.
    F::TransferChildren(src, root);
    EXPECT_EQ(src->childCount(), 0);
}

TEST_F(TransformStaticFunctionsTest, GeometryCases) {
    // Starts at 9 so that both a hit and a miss can be seen to write the point.
    Vector3 p(9.0f);
    // The first segment runs along x from 0 to 2 and the second crosses it upright at x = 1, so
    // they meet at (1, 0, 0).
    EXPECT_TRUE(F::TryGetIntersectPoint({0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 1, 0}, p));
    EXPECT_NEAR(glm::length(p - Vector3(1, 0, 0)), 0.0f, 1e-5);
    // Parallel segments do not meet; the point is then set to zero, not left at the earlier hit.
    EXPECT_FALSE(F::TryGetIntersectPoint({0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}, p));
    EXPECT_EQ(p, Vector3(0.0f));
    // The second segment rises from z = 1 to z = 2 and so does not lie in one plane with the
    // first.
    EXPECT_FALSE(F::TryGetIntersectPoint({0, 0, 0}, {2, 0, 0}, {1, -1, 1}, {1, 1, 2}, p));
    EXPECT_FALSE(F::TryGetIntersectPoint({0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}, p));  // touching
    // A quarter turn about the y axis takes +x to -z, which fixes the direction in which positive
    // angles turn.
    const Vector3 r = F::RotateRound({1, 0, 0}, {0, 0, 0}, {0, 1, 0}, 90);
    EXPECT_NEAR(glm::length(r - Vector3(0, 0, -1)), 0.0f, 1e-5);
}

// Output parameters of the C++ functions come back to a script as extra return values: three
// numbers for a position, and the flag followed by the point for the intersection.
TEST_F(TransformStaticFunctionsTest, ScriptsGetNumbersBack) {
    lua::LuaType<std::shared_ptr<Node>>::Push(Lua().L(), root);
    lua_setglobal(Lua().L(), "node");
    Run(R"(
        TransformStaticFunctions.SetLocalPosition(node, 1, 2, 3)
        local x, y, z = TransformStaticFunctions.GetLocalPosition(node)
        assert(x == 1 and y == 2 and z == 3)
        assert(TransformStaticFunctions.GetParent(node) == nil)
        TransformStaticFunctions.SetActive(node, false)
        assert(not TransformStaticFunctions.IsActive(node))
        local hit, point = TransformStaticFunctions.TryGetIntersectPoint(Vector3.New(0,0,0),
            Vector3.New(2,0,0), Vector3.New(1,-1,0), Vector3.New(1,1,0))
        assert(hit and math.abs(point.x - 1) < 1e-5)
        assert(TransformStaticFunctions.GetChild(node, "Root/S_EMotion") == nil)
    )");
}

// Texts that may be missing take nil: a missing name names the node "none", a missing path
// finds nothing.
TEST_F(TransformStaticFunctionsTest, MissingTextsAreNil) {
    lua::LuaType<std::shared_ptr<Node>>::Push(Lua().L(), root);
    lua_setglobal(Lua().L(), "node");
    // From a script, nil has the same effect on the name as the empty text has from C++: both
    // leave "none".
    Run(R"(
        TransformStaticFunctions.SetName(node, nil)
        assert(TransformStaticFunctions.GetName(node) == "none")
        TransformStaticFunctions.SetName(node, "model")
        assert(TransformStaticFunctions.GetChildBySceneNode(nil) == nil)
    )");
}

// A bare name matches at any depth, while a text with slashes is followed from a scene root, with
// or without a leading slash. An empty text finds nothing, and a node that has been switched off
// is not found.
TEST_F(TransformStaticFunctionsTest, GlobalFindTakesActiveNodesByNameOrRootPath) {
    auto body = Node::Create("Body", root);
    auto hand = Node::Create("Hand", body);
    EXPECT_EQ(F::GetChildBySceneNode("Hand"), hand);
    EXPECT_EQ(F::GetChildBySceneNode("model/Body/Hand"), hand);
    EXPECT_EQ(F::GetChildBySceneNode("/model/Body"), body);
    EXPECT_EQ(F::GetChildBySceneNode("Body/Hand"), nullptr);  // paths start at a root
    EXPECT_EQ(F::GetChildBySceneNode(""), nullptr);
    hand->SetActive(false);
    EXPECT_EQ(F::GetChildBySceneNode("Hand"), nullptr);
}

TEST_F(TransformStaticFunctionsTest, PlacementFromAModelAndRelativePositions) {
    auto parent = Node::Create("Parent");
    parent->setPosition(Vector3(10, 0, 0));
    auto model = Node::Create("Model", parent);
    model->setLocalPosition(Vector3(1, 2, 3));
    model->setLocalScale(Vector3(2));
    // The node moves under the model's own parent, so that the copied local position means the
    // same place there.
    F::SetPosModelInfo(root, model);
    EXPECT_EQ(root->parent(), parent.get());
    EXPECT_EQ(root->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(root->localScale(), Vector3(2));
    auto other = Node::Create("Other");
    F::SetPosAndRotateInfo(other, model);
    // This variant leaves the scale alone: the model has 2, the node keeps 1.
    EXPECT_EQ(other->localScale(), Vector3(1));
    EXPECT_THROW(F::SetPosModelInfo(other, nullptr), std::invalid_argument);
    // A null node to place is ignored, whereas a null model to read from throws.
    F::SetPosModelInfo(nullptr, model);

    // The result is keyed by axis name, and the 10 at which Parent stands does not show up in its
    // x.
    auto rel = F::RelativePosition(parent, other);
    EXPECT_FLOAT_EQ(rel["x"], 1.0f);
    EXPECT_FLOAT_EQ(rel["z"], 3.0f);
    // A null node gives an empty result here, which a script sees as nil.
    EXPECT_FALSE(F::LuaLocalPosition(nullptr));
    Run(R"(
        local p = TransformStaticFunctions.LuaLocalPosition(TransformStaticFunctions.GetChildBySceneNode("Other"))
        assert(p.x == 1 and p.y == 2 and p.z == 3)
        assert(TransformStaticFunctions.LuaLocalPosition(nil) == nil)
    )");
}

TEST_F(TransformStaticFunctionsTest, TurningOperations) {
    // The target's height of 5 is dropped before turning, so the node faces level along +z.
    F::LookAtXZ(root, Vector3(0, 5, 2));
    EXPECT_NEAR(root->forward().z, 1.0f, 1e-5f);
    EXPECT_NEAR(root->forward().y, 0.0f, 1e-5f);
    F::LookAtXZ(root, Vector3(-3, 0, 0));
    EXPECT_NEAR(root->forward().x, -1.0f, 1e-5f);
    // The node faced -x just before, so a forward of +z shows that the rotation is reset, not
    // kept.
    F::LookAtXZ(root, Vector3(0, 9, 0));  // straight above: the zero forward, no rotation
    EXPECT_NEAR(root->forward().z, 1.0f, 1e-5f);

    // The two numbers are the x and z of a direction; a length of 1000 still gives a unit forward.
    F::SetLookRotation(root, 1000, 0);
    EXPECT_NEAR(root->forward().x, 1.0f, 1e-5f);
    // Turns on from the current rotation: facing +x, another 90 degrees about y ends at -z.
    F::Rotate(root, 0, 90, 0);
    EXPECT_NEAR(root->forward().z, -1.0f, 1e-4f);

    root->setPosition(Vector3(0, 0, 1));
    // The point (0, 0, 1) makes a quarter turn about the x direction through the origin and lands
    // on (0, -1, 0).
    const float z = F::RotateAroundAngle(root, 0, 0, 0, 90);
    EXPECT_NEAR(z, 0.0f, 1e-5f);
    EXPECT_NEAR(root->position().y, -1.0f, 1e-5f);
    EXPECT_EQ(F::RotateAroundAngle(nullptr, 0, 0, 0, 90), 0.0f);
    EXPECT_THROW(F::LookAtXZ(nullptr, Vector3(0)), std::invalid_argument);
}

// Looking up an absent component gives null, but changing one on a node that lacks it throws.
// GetSizeZ does both: it throws for a node without a mesh and returns 0 for a null node.
TEST_F(TransformStaticFunctionsTest, ComponentHelpersAndTheirErrors) {
    EXPECT_EQ(F::GetBoxCollider(root), nullptr);
    EXPECT_THROW(F::SetColliderVisible(root, false), std::invalid_argument);
    EXPECT_THROW(F::SetAnimatorEnabled(root, false), std::invalid_argument);
    EXPECT_THROW(F::GetSizeZ(root), std::invalid_argument);
    EXPECT_EQ(F::GetSizeZ(nullptr), 0.0f);
    auto box = root->AddComponent<physics::BoxCollider>();
    F::SetBoxColliderSize(root, 1, 2, 3);
    F::SetBoxColliderCenter(root, 0, 1, 0);
    F::SetColliderVisible(root, false);
    EXPECT_EQ(box->size, Vector3(1, 2, 3));
    EXPECT_EQ(box->center, Vector3(0, 1, 0));
    EXPECT_FALSE(box->enabled());

    auto filter = root->AddComponent<render::MeshFilter>();
    filter->sharedMesh = std::make_shared<render::Mesh>();
    filter->sharedMesh->setVertices({Vector3(0, 0, 0), Vector3(1, 4, 1)});
    root->setLocalScale(Vector3(1, 1, 0.5f));
    EXPECT_FLOAT_EQ(F::GetSizeZ(root), 2.0f);

    EXPECT_EQ(F::GetDungeonInteractableObject(nullptr), nullptr);
    // Compares the whole list, which also proves that the null result and the exceptions above
    // logged nothing.
    EXPECT_EQ(logs->errors, std::vector<std::string>{"DungeonInteractableObject: sceneNode is Null"});
    F::DestroyComponent(box);
    // The lookup waits for a frame, so the test does not demand that the component goes at once.
    Step();
    EXPECT_EQ(F::GetBoxCollider(root), nullptr);
    F::SetSceneNodeLayerValue(root, 7);
    EXPECT_EQ(root->layer(), 7);
    EXPECT_FALSE(F::GetChildersCanvasGroup(nullptr));
    Node::Create("A", root);
    auto groups = F::GetChildersCanvasGroup(root);
    // The list has one entry per child, and a child without the component holds its place as null,
    // so callers must check the entries.
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->size(), 1u);
    EXPECT_EQ(groups->front(), nullptr);
}

// A copy of a template tree lands under the parent with the template's own local placement,
// whatever the parent's; the copy is independent of the template.
TEST_F(TransformStaticFunctionsTest, ATemplateCopyTakesTheTemplatesLocalPlacementUnderTheParent) {
    // The copy makes components through the type registry, which the client's start fills (with
    // its script surface), also when this test runs alone.
    Lua();
    auto templateNode = Node::Create("Coin");
    templateNode->setLocalPosition(Vector3(1, 2, 3));
    templateNode->setLocalEulerAngles(Vector3(0, 90, 0));
    templateNode->setLocalScale(Vector3(0.5f));
    templateNode->AddComponent<physics::BoxCollider>()->size = Vector3(2, 2, 2);
    Node::Create("Sparkle", templateNode);
    // Position and scale of the parent differ from the template's on purpose. A copy that kept its
    // world placement would have local x (1 - 10) / 3 = -3 instead of 1.
    root->setLocalPosition(Vector3(10, 0, 0));
    root->setLocalScale(Vector3(3.0f));

    auto copy = F::CreateObjByTemplate(templateNode, root);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, templateNode);
    EXPECT_EQ(copy->parent(), root.get());
    EXPECT_EQ(copy->localPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(copy->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(copy->localScale(), Vector3(0.5f));
    ASSERT_NE(copy->GetComponent<physics::BoxCollider>(), nullptr);
    EXPECT_EQ(copy->GetComponent<physics::BoxCollider>()->size, Vector3(2, 2, 2));
    ASSERT_EQ(copy->children().size(), 1u);
    EXPECT_EQ(copy->children()[0]->name(), "Sparkle");
    // The template itself is not moved under the parent.
    EXPECT_EQ(templateNode->parent(), nullptr);

    // Without a parent the copy is a scene root; a missing template is an error for the script.
    EXPECT_EQ(F::CreateObjByTemplate(templateNode, nullptr)->parent(), nullptr);
    EXPECT_THROW(F::CreateObjByTemplate(nullptr, root), std::invalid_argument);
    lua::LuaType<std::shared_ptr<Node>>::Push(Lua().L(), templateNode);
    lua_setglobal(Lua().L(), "coin");
    // The C++ exception arrives as a script error, hence pcall. The exclusion needs the whole text
    // to match: a trailing slash is enough to miss.
    Run(R"lua(
        local copy = TransformStaticFunctions.CreateObjByTemplate(coin, nil)
        assert(TransformStaticFunctions.GetName(copy) == 'Coin')
        assert(not pcall(TransformStaticFunctions.CreateObjByTemplate, nil, coin))
        assert(TransformStaticFunctions.IsExcludeName('Root/S_EMotion'))
        assert(not TransformStaticFunctions.IsExcludeName('root/s_emotion'))
        assert(not TransformStaticFunctions.IsExcludeName('Root/S_EMotion/'))
    )lua");
}

TEST_F(TransformStaticFunctionsTest, UnitChildrenAndLegacyClipsFromScripts) {
    auto point = Node::Create("Point001", root);
    auto door = Node::Create("Door", root);
    auto animation = door->AddComponent<engine::Animation>();
    auto open = std::make_shared<engine::AnimationClip>("open");
    open->length = 1.0f;
    // The clip is called "open" but is registered as "Open", and it is played and queried by the
    // registered name.
    animation->AddClip(open, "Open");
    lua_State* L = Lua().L();
    lua::LuaType<std::shared_ptr<Node>>::Push(L, root);
    lua_setglobal(L, "model");
    lua::LuaType<std::shared_ptr<Node>>::Push(L, door);
    lua_setglobal(L, "door");
    // Playing on nil or asking for an unknown clip is let pass, but a node without the animation
    // component raises an error, as does a nil model in FindUnitChild.
    Run(R"lua(
        local T = TransformStaticFunctions
        assert(T.GetName(T.FindUnitChild(model, 'Root/Point001')) == 'Point001')
        assert(T.FindUnitChild(model, 'Root/Nothing') == nil)
        assert(not pcall(T.FindUnitChild, nil, 'Root/Point001'))

        T.PlayAnimation(nil, 'Open')
        T.PlayAnimation(door, 'Close')
        T.PlayAnimation(door, 'Open')
        assert(not pcall(T.PlayAnimation, model, 'Open'))
    )lua");
    EXPECT_EQ(F::FindUnitChild(root, "Point001"), point);
    EXPECT_EQ(logs->errors.size(), 1u);  // the one miss above
    EXPECT_TRUE(animation->IsPlaying("Open"));
    // Five frames of 0.25 s make 1.25 s, past the end of the one-second clip.
    Step(5, 0.25f);
    EXPECT_FALSE(animation->isPlaying());
}

}  // namespace
}  // namespace stalwyn::test
