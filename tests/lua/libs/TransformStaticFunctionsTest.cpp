// The scene-node library: lookups and their error line, parents, defaults of null nodes,
// activity switches and the segment intersection.
#include <gtest/gtest.h>

#include "lua/libs/LibsTestSupport.h"
#include "lua/libs/transform/TransformStaticFunctions.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaStack.h"

namespace stalwyn::test {
namespace {

using engine::Node;
using F = TransformStaticFunctions;

class TransformStaticFunctionsTest : public LibsTest {
protected:
    void SetUp() override {
        LibsTest::SetUp();
        root = Node::Create("model");
    }
    std::shared_ptr<Node> root;
};

TEST_F(TransformStaticFunctionsTest, GetChildPrefersTheLastSegmentThenThePathThenWithoutRoot) {
    auto body = Node::Create("Body", root);
    auto nestedHead = Node::Create("Head", body);
    auto directHead = Node::Create("Head", root);
    EXPECT_EQ(F::GetChild(root, "Body/Head"), directHead);
    engine::Object::DestroyImmediate(directHead);
    EXPECT_EQ(F::GetChild(root, "Body/Head"), nestedHead);
    EXPECT_EQ(F::GetChild(root, "Root/Body/Root/Head"), nestedHead);
    EXPECT_TRUE(logs->errors.empty());
}

TEST_F(TransformStaticFunctionsTest, AMissWritesOneLineWithTheTracebackUnlessExcluded) {
    EXPECT_EQ(F::GetChild(root, "Root/S_EMotion"), nullptr);
    EXPECT_TRUE(logs->errors.empty());
    EXPECT_EQ(F::GetChild(root, "Nope/Gone"), nullptr);
    ASSERT_EQ(logs->errors.size(), 1u);
    EXPECT_NE(logs->errors[0].find("TransformStaticFunctions: model找不到路径：Nope/Gone \n "),
              std::string::npos);
    EXPECT_EQ(F::GetChild(nullptr, "x"), nullptr);
    EXPECT_EQ(logs->errors.size(), 2u);
    EXPECT_TRUE(F::IsExcludeName("Root/S_EMotion"));
    EXPECT_FALSE(F::IsExcludeName("root/S_EMotion"));
}

TEST_F(TransformStaticFunctionsTest, ParentsNamesAndNullDefaults) {
    auto a = Node::Create("a", root);
    auto b = Node::Create("b", a);
    EXPECT_EQ(F::GetParent(b), a);
    EXPECT_EQ(F::GetParent(b, 2), root);
    EXPECT_EQ(F::GetParent(b, 3), nullptr);
    EXPECT_EQ(F::GetParent(b, 0), nullptr);
    F::SetName(a, "");
    EXPECT_EQ(a->name(), "none");
    Node::Create("c", root);
    EXPECT_EQ(F::GetChilderNames(root), "#none#c");
    float x = 5, y = 5, z = 5;
    F::GetLocalScale(nullptr, x, y, z);
    EXPECT_EQ(Vector3(x, y, z), Vector3(1, 1, 1));
    F::GetPosition(nullptr, x, y, z);
    EXPECT_EQ(Vector3(x, y, z), Vector3(0, 0, 0));
    EXPECT_EQ(F::GetSiblingIndex(nullptr), -1);
    EXPECT_EQ(F::GetName(nullptr), "");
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
    F::SetRoleSubPartActive(shelf->GetChild(1), "Hat", false);
    for (auto& p : parts) EXPECT_FALSE(p->activeSelf());

    auto kid = Node::Create("kid", root);
    auto grandkid = Node::Create("grandkid", kid);
    F::HideChildrenAtLevel(root, 2);
    EXPECT_TRUE(kid->activeSelf());
    EXPECT_FALSE(grandkid->activeSelf());

    auto src = Node::Create("src");
    for (int i = 0; i < 4; ++i) Node::Create("n", src);
    F::TransferChildren(src, root);
    EXPECT_EQ(src->childCount(), 0);
}

TEST_F(TransformStaticFunctionsTest, GeometryCases) {
    Vector3 p(9.0f);
    EXPECT_TRUE(F::TryGetIntersectPoint({0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 1, 0}, p));
    EXPECT_NEAR(glm::length(p - Vector3(1, 0, 0)), 0.0f, 1e-5);
    EXPECT_FALSE(F::TryGetIntersectPoint({0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}, p));
    EXPECT_EQ(p, Vector3(0.0f));
    EXPECT_FALSE(F::TryGetIntersectPoint({0, 0, 0}, {2, 0, 0}, {1, -1, 1}, {1, 1, 2}, p));
    EXPECT_FALSE(F::TryGetIntersectPoint({0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}, p));  // touching
    const Vector3 r = F::RotateRound({1, 0, 0}, {0, 0, 0}, {0, 1, 0}, 90);
    EXPECT_NEAR(glm::length(r - Vector3(0, 0, -1)), 0.0f, 1e-5);
}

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

}  // namespace
}  // namespace stalwyn::test
