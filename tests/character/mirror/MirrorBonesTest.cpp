// Bone mirroring: pairing by the name patterns, the reference pose kept as it is, exchanged
// reflected poses of a pair, centre bones reflected in place, the root reflected, and bones
// without a counterpart left as animated.
#include <gtest/gtest.h>

#include "character/mirror/MirrorBoneNames.h"
#include "character/mirror/MirrorBonesRuntime.h"
#include "platform/engine/Node.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using character::MirrorBonesRuntime;

// Mapped walks the matcher rows in table order and stops at the first one that accepts the name.
// It joins that row's pattern to the result, so a case checks both the new name and which row
// produced it. An empty string means that no row accepted the name.
std::string Mapped(const std::string& name) {
    for (const auto& row : character::MirrorBoneMatchers())
        if (auto m = row.Apply(name)) return *m + " #" + row.pattern;
    return "";
}

TEST(MirrorBoneNamesTest, ThePatternsMapNamesAsTheirRegularExpressionsWould) {
    struct Case {
        const char* name;
        const char* first;  // the first row's result
    };
    // Row order decides the result. "Hand_L" is caught by the "_L$" row and becomes "Hand_R",
    // while "Hand_R" gets past the side rows and ends at the catch-all, which appends
    // "(mirrored)". Centre names such as "bip001" map to themselves.
    for (const Case c : {Case{"Bip001 L Thigh", "Bip001 R Thigh # L "}, Case{"Bip001 R Thigh", "Bip001 L Thigh # R "},
                         Case{"Arm_L_Up", "Arm_R_Up #_L_"}, Case{"Leg-R-Low", "Leg-L-Low #-R-"},
                         Case{"Hand_L", "Hand_R #_L$"}, Case{"Bip001 Spine1", "Bip001 Spine1 #([rR]oot|[Yy]ifu|[Pp]elvis|[Ss]pine|[Nn]eck|[Hh]ead)"},
                         Case{"bip001", "bip001 #(^[Bb]ip001$)"}, Case{"Tail_m", "Tail_m #(.*_[Mm]$)"},
                         Case{"Cape", "Cape(mirrored) #(^.*$)"}, Case{"Hand_R", "Hand_R(mirrored) #(^.*$)"}})
        EXPECT_EQ(Mapped(c.name), c.first) << c.name;
    const auto& rows = character::MirrorBoneMatchers();
    ASSERT_EQ(rows.size(), 14u);
    // One suffix is removed per call, and it is the last one. The rows are addressed by position
    // here, so inserting or moving a row in the table breaks these checks even when the names
    // still map correctly.
    EXPECT_EQ(*rows[13].Apply("A(mirrored)B(mirrored)"), "A(mirrored)B");
    EXPECT_EQ(*rows[10].Apply("Bip001 L Foot"), "Bip001 R Foot");
    // The letter before "oot" has to match as well: "Root" is accepted, but "boot" and the bare
    // "oot" are not.
    EXPECT_TRUE(rows[7].Apply("Root"));
    EXPECT_FALSE(rows[7].Apply("boot"));
    EXPECT_FALSE(rows[7].Apply("oot"));
}

class MirrorBonesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        character = engine::Node::Create("Girl");
        skin = engine::Node::Create("Skin", character);
        root = engine::Node::Create("Bip001", character);
        spine = engine::Node::Create("Bip001 Spine1", root);
        spine->setLocalPosition({0, 1, 0});
        left = engine::Node::Create("Bip001 L Thigh", root);
        left->setLocalPosition({0.2f, -0.1f, 0});
        // The thighs rest as mirror images: x is 0.2 against -0.2 and the z turn is 10 against
        // -10. Reflecting and exchanging this pose gives the same pose back, which the reference
        // pose test relies on.
        left->setLocalRotation(math::Euler({0, 0, 10}));
        right = engine::Node::Create("Bip001 R Thigh", root);
        right->setLocalPosition({-0.2f, -0.1f, 0});
        right->setLocalRotation(math::Euler({0, 0, -10}));
        hand = engine::Node::Create("Hand_L", spine);
        handR = engine::Node::Create("Hand_R", spine);
        tail = engine::Node::Create("Tail", root);
        character->SetActive(false);
        // The component is added while the character is inactive, so both references are in place
        // before activation.
        mirror = character->AddComponent<MirrorBonesRuntime>();
        mirror->_RootBone = root;
        mirror->_SkinInRefPose = skin;
        character->SetActive(true);
    }
    static void ExpectNear(Quaternion a, Quaternion b, const char* what) {
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1,
        // and its absolute value is compared.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f) << what;
    }
    engine::Node::Ptr character, skin, root, spine, left, right, hand, handR, tail;
    std::shared_ptr<MirrorBonesRuntime> mirror;
};

TEST_F(MirrorBonesTest, PairsByNameAndLeavesTheReferencePoseAsItIs) {
    Step(1);
    EXPECT_EQ(mirror->GetMirrorBone(left), right);
    EXPECT_EQ(mirror->GetMirrorBone(right), left);
    EXPECT_EQ(mirror->GetMirrorBone(spine), spine);
    // Lookup need not work both ways: Hand_L leads to Hand_R, but Hand_R maps to
    // "Hand_R(mirrored)", a name no node in this fixture has.
    EXPECT_EQ(mirror->GetMirrorBone(hand), handR);
    EXPECT_EQ(mirror->GetMirrorBone(handR), nullptr) << "no rule for a trailing _R";
    EXPECT_EQ(mirror->GetMirrorBone(tail), nullptr);
    ExpectNear(left->localRotation(), math::Euler({0, 0, 10}), "left");
    ExpectNear(right->localRotation(), math::Euler({0, 0, -10}), "right");
    EXPECT_NEAR(left->localPosition().x, 0.2f, 1e-5f);
}

TEST_F(MirrorBonesTest, APairExchangesReflectedPosesAndTheRootIsReflected) {
    // This frame builds the pairs while the bones still hold their reference pose. Animate is
    // added afterwards, so its rotations are not taken as the reference.
    Step(1);
    struct Animate : engine::Component {
        Animate() : Component("Animate") {}
        engine::Node* l = nullptr;
        engine::Node* r = nullptr;
        engine::Node* t = nullptr;
        // The right thigh is left unwritten on purpose for the expectations below: it keeps its
        // rest turn of -10 about z, and that reflects to +10 on the left. The parent moved here is
        // the root bone.
        void Update() override {
            l->setLocalRotation(math::Euler({30, 0, 10}));
            r->parent()->setLocalPosition({1, 2, 3});
            t->setLocalRotation(math::Euler({0, 40, 0}));
        }
    };
    auto animate = character->AddComponent<Animate>();
    animate->l = left.get();
    animate->r = right.get();
    animate->t = tail.get();
    Step(1);
    // The left thigh's swing shows on the right side, reflected; the right takes the left's rest.
    ExpectNear(right->localRotation(), math::Euler({30, 0, -10}) , "right gets the reflected swing");
    ExpectNear(left->localRotation(), math::Euler({0, 0, 10}), "left gets the right's reference, reflected");
    EXPECT_NEAR(root->localPosition().x, -1.0f, 1e-5f);
    EXPECT_NEAR(root->localPosition().y, 2.0f, 1e-5f);
    ExpectNear(tail->localRotation(), math::Euler({0, 40, 0}), "no counterpart: as animated");
    // The second argument picks the axis, so 1 negates y. A value that names no axis, such as 7 in
    // the next check, returns its input unchanged.
    EXPECT_EQ(MirrorBonesRuntime::MirrorVector({1, 2, 3}, 1), Vector3(1, -2, 3));
    const Quaternion q(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(MirrorBonesRuntime::MirrorQuaternion(q, 7), q);
}

TEST_F(MirrorBonesTest, WithoutTheSkinNothingIsBuiltAndItIsTriedAgainEachFrame) {
    auto other = engine::Node::Create("Other");
    other->SetActive(false);
    auto lone = other->AddComponent<MirrorBonesRuntime>();
    lone->_RootBone = root;
    other->SetActive(true);
    Step(2);
    EXPECT_EQ(lone->pairCount(), 0u);
    // Assigning the skin to a running component is enough; the node is not switched off and on
    // again before the pairs appear.
    lone->_SkinInRefPose = skin;
    Step(1);
    EXPECT_GT(lone->pairCount(), 0u);
}

}  // namespace
}  // namespace stalwyn::test
