// The one-source constraint library, from C++ and from a script.
#include <gtest/gtest.h>

#include "lua/libs/LibsTestSupport.h"
#include "lua/libs/constraint/ConstraintStaticFunction.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaStack.h"

namespace stalwyn::test {
namespace {

using engine::Node;
using F = ConstraintStaticFunction;

// Binds target, a and b through the library and reads the constraint's sources and fields,
// stepping the engine where the resulting position matters. SetUp gives the three nodes positions
// that differ on every axis, so a coordinate that was copied, shifted or kept can be told apart.
// The last test repeats the calls from Lua, where SetGlobal hands the nodes over as globals.
class ConstraintStaticFunctionTest : public LibsTest {
protected:
    void SetUp() override {
        LibsTest::SetUp();
        target = Node::Create("target");
        a = Node::Create("a");
        b = Node::Create("b");
        a->setPosition({1, 2, 3});
        b->setPosition({4, 5, 6});
        target->setPosition({0, 10, 0});
    }
    template <class T>
    void SetGlobal(const char* name, const std::shared_ptr<T>& value) {
        // Pushes the shared pointer itself, so the script works on the same node as the test.
        lua::LuaType<std::shared_ptr<T>>::Push(Lua().L(), value);
        lua_setglobal(Lua().L(), name);
    }
    std::shared_ptr<Node> target, a, b;
};

TEST_F(ConstraintStaticFunctionTest, TwiceLeavesOnePositionConstraintWithTheSecondSource) {
    F::AddSinglePositionConstraint(target, a, {0, 0, 0});
    // The second call finds the component of the first, drops source a and binds b; it neither
    // adds a component nor blends two sources.
    auto c = F::AddSinglePositionConstraint(target, b, {0, 1, 0});
    EXPECT_EQ(target->GetComponents<constraints::PositionConstraint>().size(), 1u);
    ASSERT_EQ(c->sourceCount(), 1);
    EXPECT_EQ(c->GetSource(0).sourceTransform.lock(), b);
    EXPECT_FLOAT_EQ(c->GetSource(0).weight, 1.0f);
    EXPECT_TRUE(c->locked);
    EXPECT_TRUE(c->constraintActive);
    EXPECT_EQ(c->translationAxis, constraints::Axis::All);
    Step();
    // The offset is added to the source's height: 5 + 1 = 6.
    EXPECT_NEAR(target->position().y, 6.0f, 1e-4);
}

TEST_F(ConstraintStaticFunctionTest, AddingToAConstraintWithSourcesClearsEveryConstraintOfTheTarget) {
    auto position = F::AddSinglePositionConstraint(target, a, {0, 0, 0});
    F::AddSingleRotationConstraint(target, a, {0, 0, 0});
    EXPECT_EQ(position->sourceCount(), 1);  // the rotation constraint was new: nothing cleared
    // The rotation constraint already has a source, so this call first clears every constraint on
    // the target. The position constraint loses its source too and is not bound again; a caller
    // who wants both must add the position again afterwards.
    auto rotation = F::AddSingleRotationConstraint(target, b, {0, 90, 0});
    EXPECT_EQ(position->sourceCount(), 0);
    EXPECT_EQ(rotation->sourceCount(), 1);
    EXPECT_FLOAT_EQ(rotation->rotationOffset.y, 90.0f);
}

TEST_F(ConstraintStaticFunctionTest, XZKeepsTheHeightAndParentIgnoresItsOffsets) {
    F::AddSinglePositionConstraintXZ(target, a, {0, 0, 0});
    Step();
    EXPECT_NEAR(target->position().x, 1.0f, 1e-4);
    // The height stays at the target's own 10 instead of the source's 2, while x and z come from
    // the source.
    EXPECT_NEAR(target->position().y, 10.0f, 1e-4);
    EXPECT_NEAR(target->position().z, 3.0f, 1e-4);

    auto follower = Node::Create("follower");
    // Large offsets make it plain that they are ignored: the follower ends at x = 4, not at 4 + 9
    // = 13.
    auto parent = F::AddSingleParentConstraint(follower, b, {9, 9, 9}, {0, 45, 0});
    Step();
    EXPECT_NEAR(follower->position().x, 4.0f, 1e-4);
    EXPECT_FLOAT_EQ(parent->GetTranslationOffset(0).x, 0.0f);
}

TEST_F(ConstraintStaticFunctionTest, ClearAllSourceSkipsInactiveDescendants) {
    auto child = Node::Create("child", target);
    auto hidden = Node::Create("hidden", target);
    F::AddSinglePositionConstraint(target, a, {0, 0, 0});
    auto onChild = F::AddSingleRotationConstraint(child, a, {0, 0, 0});
    auto onHidden = F::AddSingleRotationConstraint(hidden, a, {0, 0, 0});
    // Hidden only after its constraint was bound, so the source still counted below is one that
    // the clearing passed over.
    hidden->SetActive(false);
    F::ClearAllSource(target);
    EXPECT_EQ(target->GetComponent<constraints::PositionConstraint>()->sourceCount(), 0);
    EXPECT_EQ(onChild->sourceCount(), 0);
    EXPECT_EQ(onHidden->sourceCount(), 1);
    auto bare = Node::Create("bare");
    F::ClearAllSource(bare);  // no constraints: nothing
    // A null target is an error, unlike a node without constraints, which is accepted. A null
    // source is refused as well.
    EXPECT_THROW(F::ClearAllSource(nullptr), std::invalid_argument);
    EXPECT_THROW(F::AddSinglePositionConstraint(target, nullptr, {0, 0, 0}), std::invalid_argument);
}

TEST_F(ConstraintStaticFunctionTest, ScriptsBindAndClear) {
    SetGlobal("target", target);
    SetGlobal("motion", b);
    // The source may be passed as a constraint source or as a plain node, and the axis number 5
    // reads back unchanged. The handle c stays valid through the later calls, because they reuse
    // the component, and so it can show the cleared count at the end.
    Run(R"(
        local source = ConstraintStaticFunction.CreateConstraintSource(motion)
        assert(source.weight == 1)
        local c = ConstraintStaticFunction.AddSinglePositionConstraint(target, source,
            Vector3.New(0, 1, 0), 5)
        assert(c.translationAxis == 5, tostring(c.translationAxis))
        assert(c.locked and c.constraintActive, tostring(c.locked))
        ConstraintStaticFunction.AddSingleParentConstraint(target, motion, Vector3.New(0, 0, 0),
            Vector3.New(0, 0, 0))
        ConstraintStaticFunction.AddSingleRotationConstraint(target, motion, Vector3.New(0, 0, 0))
        ConstraintStaticFunction.AddSinglePositionConstraintXZ(target, motion, Vector3.New(0, 0, 0))
        ConstraintStaticFunction.ClearAllSource(target)
        assert(c.sourceCount == 0)
    )");
    // Error returns the message of a failed script, so any text at all means that the nil source
    // was refused.
    EXPECT_NE(Error("ConstraintStaticFunction.AddSinglePositionConstraint(target, nil, Vector3.New(0,0,0))"), "");
}

}  // namespace
}  // namespace stalwyn::test
