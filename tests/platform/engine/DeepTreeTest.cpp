// A chain of nodes as deep as a script can make it: every walk of the tree (lookups, activation,
// transforms, paths, destruction and the engine's reset at the end of the test) goes through it
// without the call stack growing per level.
#include <gtest/gtest.h>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Node;

constexpr int kDepth = 100'000;

class Marker final : public engine::Component {
public:
    Marker() : Component("Marker") {}
    void OnDestroy() override { ++destroyed; }
    static inline int destroyed = 0;
};

/// Root, then kDepth nodes each one unit further along x than its parent; the last is "Leaf".
Node::Ptr Chain(Node::Ptr* leaf) {
    auto root = Node::Create("Root");
    Node::Ptr last = root;
    for (int i = 0; i < kDepth; ++i) {
        auto next = Node::Create(i + 1 == kDepth ? "Leaf" : "N");
        next->SetParent(last, false);
        next->setLocalPosition({1.0f, 0.0f, 0.0f});
        last = next;
    }
    if (leaf != nullptr) *leaf = last;
    return root;
}

using DeepTreeTest = EngineTest;

TEST_F(DeepTreeTest, AChainOfAHundredThousandNodesIsWalkedWithoutRecursion) {
    Node::Ptr leaf;
    auto root = Chain(&leaf);
    leaf->AddComponent<Marker>();

    EXPECT_EQ(root->GetComponentInChildren<Marker>(), leaf->GetComponent<Marker>());
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_FLOAT_EQ(leaf->position().x, static_cast<float>(kDepth));
    EXPECT_FLOAT_EQ(leaf->lossyScale().y, 1.0f);
    EXPECT_FLOAT_EQ(leaf->rotation().w, 1.0f);
    EXPECT_EQ(leaf->GetPath().size(), std::string("Root").size() + (kDepth - 1) * 2 + std::string("/Leaf").size());

    root->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    root->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());

    // Destroying the chain runs every node's callbacks, children first.
    Marker::destroyed = 0;
    engine::Object::DestroyImmediate(root);
    EXPECT_FALSE(leaf->IsAlive());
    EXPECT_EQ(Marker::destroyed, 1);
    leaf.reset();
    root.reset();

    // One left in the scene goes with the engine's reset after the test.
    Chain(nullptr);
}

}  // namespace
}  // namespace stalwyn::test
