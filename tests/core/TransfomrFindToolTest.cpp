// Node-tree searches and paths on a small tree.
#include "core/runtime/TransfomrFindTool.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace stalwyn;
using engine::Node;

namespace {

// An empty component type that only the hidden node carries, so a typed search can find the name
// and still miss the component.
class Marker : public engine::Component {};

class TransfomrFindToolTest : public test::EngineTest {
protected:
    // root
    //   branch
    //     target      (deep, found first in child order)
    //       leaf
    //     twig
    //   target        (direct child of root)
    //   other
    //     hidden      (inactive)
    void SetUp() override {
        // The base setup comes first, so the nodes are created in an engine that is already up.
        EngineTest::SetUp();
        root = Node::Create("root");
        branch = Node::Create("branch", root);
        deepTarget = Node::Create("target", branch);
        leaf = Node::Create("leaf", deepTarget);
        twig = Node::Create("twig", branch);
        directTarget = Node::Create("target", root);
        other = Node::Create("other", root);
        hidden = Node::Create("hidden", other);
        // Inactive nodes must be found as well, by name and by component type.
        hidden->SetActive(false);
        hidden->AddComponent<Marker>();
    }
    // These pointers keep the objects alive after DestroyImmediate, which lets a test pass a
    // destroyed node that is not null.
    Node::Ptr root, branch, deepTarget, leaf, twig, directTarget, other, hidden;
};

TEST_F(TransfomrFindToolTest, DeepFindChildPrefersTheNearestLevel) {
    // In child order the search would meet the target below branch first; going level by level, it
    // returns the one directly under root.
    EXPECT_EQ(TransfomrFindTool::DeepFindChild(root.get(), "target"), directTarget);
    EXPECT_EQ(TransfomrFindTool::DeepFindChild(root.get(), "leaf"), leaf);
    EXPECT_EQ(TransfomrFindTool::DeepFindChild(root.get(), "twig"), twig);
    EXPECT_EQ(TransfomrFindTool::DeepFindChild(root.get(), "branch/target/leaf"), leaf);
    // A path may begin at any depth. The nearest target has no leaf below it, so the search must
    // go on to the next match and not stop at the first name.
    EXPECT_EQ(TransfomrFindTool::DeepFindChild(root.get(), "target/leaf"), leaf);  // below branch
    EXPECT_EQ(TransfomrFindTool::DeepFindChild(root.get(), "hidden"), hidden);
    EXPECT_EQ(TransfomrFindTool::DeepFindChild(root.get(), "absent"), nullptr);
    EXPECT_EQ(TransfomrFindTool::DeepFindChild(root.get(), "root"), nullptr);  // not itself
    EXPECT_EQ(TransfomrFindTool::DeepFindChild(nullptr, "target"), nullptr);
}

TEST_F(TransfomrFindToolTest, DeepFindChildOfAComponentType) {
    EXPECT_NE(TransfomrFindTool::DeepFindChild<Marker>(root.get(), "hidden"), nullptr);
    // The node is there but has no Marker, which gives null just as a missing name does.
    EXPECT_EQ(TransfomrFindTool::DeepFindChild<Marker>(root.get(), "twig"), nullptr);
    EXPECT_EQ(TransfomrFindTool::DeepFindChild<Marker>(root.get(), "absent"), nullptr);
}

TEST_F(TransfomrFindToolTest, DestroyedNodesAreNotFound) {
    Node::DestroyImmediate(directTarget);
    // With the nearer match destroyed, the same search falls through to the deeper one.
    EXPECT_EQ(TransfomrFindTool::DeepFindChild(root.get(), "target"), deepTarget);
    Node::DestroyImmediate(root);
    // The root pointer is still non-null here, so the tool has to ask whether the node is
    // destroyed and not only whether it is null.
    EXPECT_EQ(TransfomrFindTool::DeepFindChild(root.get(), "leaf"), nullptr);
    EXPECT_FALSE(TransfomrFindTool::IsDeepChild(leaf.get(), root.get()));
    EXPECT_EQ(TransfomrFindTool::GetFullPath(root.get()), "");
}

TEST_F(TransfomrFindToolTest, IsDeepChildLooksUpTheParentChain) {
    EXPECT_TRUE(TransfomrFindTool::IsDeepChild(leaf.get(), root.get()));
    EXPECT_TRUE(TransfomrFindTool::IsDeepChild(leaf.get(), deepTarget.get()));
    // A node counts as inside itself, whereas DeepFindChild leaves out its starting node.
    EXPECT_TRUE(TransfomrFindTool::IsDeepChild(leaf.get(), leaf.get()));
    EXPECT_FALSE(TransfomrFindTool::IsDeepChild(root.get(), leaf.get()));
    EXPECT_FALSE(TransfomrFindTool::IsDeepChild(leaf.get(), other.get()));
    EXPECT_FALSE(TransfomrFindTool::IsDeepChild(nullptr, root.get()));
    EXPECT_FALSE(TransfomrFindTool::IsDeepChild(leaf.get(), nullptr));
}

TEST_F(TransfomrFindToolTest, GetFullPathStartsBelowTheTopParent) {
    EXPECT_EQ(TransfomrFindTool::GetFullPath(leaf.get()), "root/branch/target/leaf");
    EXPECT_EQ(TransfomrFindTool::GetFullPath(leaf.get(), root.get()), "branch/target/leaf");
    EXPECT_EQ(TransfomrFindTool::GetFullPath(leaf.get(), deepTarget.get()), "leaf");
    // The given top is not among the leaf's ancestors, so nothing stops the climb and the path
    // runs from the real root.
    EXPECT_EQ(TransfomrFindTool::GetFullPath(leaf.get(), other.get()), "root/branch/target/leaf");
    EXPECT_EQ(TransfomrFindTool::GetFullPath(root.get()), "root");
    // Null gives an empty text, as a destroyed node does.
    EXPECT_EQ(TransfomrFindTool::GetFullPath(nullptr), "");
}

}  // namespace
