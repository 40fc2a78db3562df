// The scripts' tween driver: its edge cases from C++, and its overloads and callbacks from a
// script.
#include <gtest/gtest.h>

#include <vector>

#include "lua/libs/LibsTestSupport.h"
#include "lua/libs/tween/TweenDriver.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaStack.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/widgets/object/UIObjectFactory.h"

namespace stalwyn::test {
namespace {

using engine::Node;
using D = TweenDriver;

// Starts tweens through the driver, steps simulated time and then reads the nodes, widgets and
// callbacks they should have changed. Tweens advance only as frames are stepped, so a test usually
// lets slightly more time pass than the duration it gave. The driver and the tween manager are
// shared state outside the fixture, which is why the driver is reset after every test. Scripts
// reach the same driver through globals, with Lua functions in place of the C++ callbacks.
class TweenDriverTest : public LibsTest {
protected:
    void SetUp() override {
        LibsTest::SetUp();
        node = Node::Create("node");
    }
    // The driver goes first, while the base fixture still stands. Many callbacks capture a test's
    // locals by reference, so a tween that outlived its test could write to variables that no
    // longer exist.
    void TearDown() override {
        D::Reset();
        LibsTest::TearDown();
    }
    // Turns seconds into frames of 0.1 s. The added half rounds to the nearest frame: 0.3 gives
    // 3.5, cut to 3. Plain truncation could lose a frame when the product falls just under a whole
    // number.
    void Seconds(float s) { Step(static_cast<int>(s * 10.0f + 0.5f), 0.1f); }
    template <class T>
    void SetGlobal(const char* name, const std::shared_ptr<T>& value) {
        lua::LuaType<std::shared_ptr<T>>::Push(Lua().L(), value);
        lua_setglobal(Lua().L(), name);
    }
    std::shared_ptr<Node> node;
};

TEST_F(TweenDriverTest, BattleTweenKill) {
    D::BattleTweenKill();  // empty: nothing
    int calls = 0;
    D::BattleDOLocalMove(node, 1, 0, 0, 0.2f, [&] { ++calls; });
    // A second move on the same node does not replace the first; both finish and both call back.
    D::BattleDOLocalMove(node, 2, 0, 0, 0.2f, [&] { ++calls; });
    Seconds(0.5f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(D::battleTweenCount(), 2u);  // completed ones stay listed
    D::BattleTweenKill();
    EXPECT_EQ(D::battleTweenCount(), 0u);

    D::BattleDOLocalMove(node, 5, 0, 0, 1.0f, [&] { ++calls; });
    Seconds(0.3f);
    // Killed at 0.3 s of 1 s: the callback does not come, even after a further second, and the
    // node stays short of x = 5.
    D::BattleTweenKill();
    Seconds(1.0f);
    EXPECT_EQ(calls, 2);
    EXPECT_LT(node->localPosition().x, 5.0f);
}

TEST_F(TweenDriverTest, DOMoveWithoutEaseIsALinearLocalMoveWithACallItIsAWorldMove) {
    auto parent = Node::Create("parent");
    // The parent's offset of 10 tells local from world moves: local x = 0.5 halfway here, but in
    // the last check world x = 1, which is local x = -9.
    parent->setPosition({10, 0, 0});
    node->SetParent(parent, false);
    D::DOMove(node, 1, 2, 3, 1.0f);
    Seconds(0.5f);
    EXPECT_NEAR(node->localPosition().x, 0.5f, 1e-4);  // linear, local
    Seconds(0.6f);
    EXPECT_NEAR(node->localPosition().z, 3.0f, 1e-4);

    bool called = false;
    // The lambda is wrapped in D::Call explicitly, so that the overload with a callback is chosen.
    D::DOMove(node, 1, 2, 3, 1.0f, D::Call([&] { called = true; }));
    Seconds(1.1f);
    EXPECT_TRUE(called);
    EXPECT_NEAR(node->position().x, 1.0f, 1e-4);  // world
}

TEST_F(TweenDriverTest, AutoKillAndHandles) {
    // The last argument turns off automatic killing, so this handle is still active after its
    // tween has ended and must be killed by hand. The next one uses the default and is gone by
    // then.
    auto kept = D::DOLocalMove(node, {1, 0, 0}, 0.3f, 0, false);
    auto killed = D::DOLocalMove(node, {1, 0, 0}, 0.3f);
    Seconds(0.5f);
    EXPECT_TRUE(D::IsActive(kept));
    EXPECT_FALSE(D::IsActive(killed));
    EXPECT_FALSE(D::IsActive(nullptr));
    EXPECT_FALSE(D::IsPlaying(nullptr));
    D::Kill(nullptr);
    D::Kill(kept);
    EXPECT_FALSE(D::IsActive(kept));
    // A null node starts nothing and gives a null handle, which the calls above accept.
    EXPECT_EQ(D::DOLocalMove(nullptr, {1, 0, 0}, 1.0f), nullptr);
}

TEST_F(TweenDriverTest, ZigzagAndVanish) {
    node->setPosition({1, 1, 1});
    // The offsets add to the start: x goes from 1 to 1 + 2 = 3 and z from 1 to 1 + 5 = 6, while
    // the scale shrinks to zero. The two seconds stepped next exceed the returned 1.9.
    EXPECT_FLOAT_EQ(D::DOOtherShipFastDisappear(node, 2, 5, 0.1f, 0.5f), 1.9f);
    Seconds(2.0f);
    EXPECT_NEAR(node->localPosition().x, 3.0f, 1e-4);
    EXPECT_NEAR(node->localPosition().z, 6.0f, 1e-4);
    EXPECT_NEAR(node->localScale().x, 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(D::DOOtherShipFastDisappear(nullptr, 2, 5, 0.1f, 0.5f), 0.0f);
}

TEST_F(TweenDriverTest, HangUpDeactivatesBeforeItCalls) {
    auto target = Node::Create("target");
    target->setLocalPosition({0, 4, 0});
    // Starts as true, so that false can only come from the callback seeing the node already
    // switched off.
    bool activeWhenCalled = true;
    std::shared_ptr<Node> got;
    D::HangUpAnimator(node, target, 0.5f, [&](std::shared_ptr<Node> t) {
        activeWhenCalled = node->activeSelf();
        got = t;
    });
    Seconds(0.6f);
    EXPECT_FALSE(activeWhenCalled);
    EXPECT_EQ(got, target);
    EXPECT_NEAR(node->localPosition().y, 4.0f, 1e-4);
}

TEST_F(TweenDriverTest, HideMoveParentMoveAndShakes) {
    auto shown = Node::Create("shown");
    // The final flag decides whether the node is still shown after the move.
    D::DOLocalMoveHide(shown, 1, 0, 0, 0.2f, true);
    D::DOLocalMoveHide(node, 1, 0, 0, 0.2f, false);
    Seconds(0.3f);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(node->activeSelf());

    auto parent = Node::Create("parent");
    auto child = Node::Create("child", parent);
    child->SetActive(false);
    // With the child inactive the call starts nothing, and switching the child on afterwards does
    // not make up for it. When it does run, the parent moves, not the child passed in.
    D::MoveAddPosY(child, 2, 0.2f);
    child->SetActive(true);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(parent->localPosition().y, 0.0f);
    D::MoveAddPosY(child, 2, 0.2f);
    Seconds(0.3f);
    EXPECT_NEAR(parent->localPosition().y, 2.0f, 1e-4);
    EXPECT_THROW(D::MoveAddPosY(nullptr, 2, 0.2f), std::invalid_argument);

    D::Shake(parent);
    // Shakes pile up: the second does not kill the first, so the manager lists two tweens for this
    // target.
    D::Shake(parent);
    EXPECT_EQ(tween::TweenManager::Get().TweensByTarget(parent.get()).size(), 2u);
}

TEST_F(TweenDriverTest, ValueTweens) {
    std::vector<float> seen;
    float ended = -1;
    int ends = 0;
    // The update callback sees rising values, and the end callback comes once with the exact end
    // value.
    D::TweenToValue(0.0f, 10.0f, 1.0f, [&](float v) { seen.push_back(v); },
                    [&](float v) { ended = v; ++ends; });
    Seconds(1.2f);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(ended, 10.0f);

    bool killedEnd = false;
    auto t = D::TweenToValue(0.0f, 10.0f, 1.0f, nullptr, [&](float) { killedEnd = true; });
    // A killed tween skips its end callback. The null update callback is accepted.
    D::Kill(t);
    Seconds(1.2f);
    EXPECT_FALSE(killedEnd);

    Vector3 end(0.0f);
    D::TweenToValue(Vector3(0.0f), Vector3(1, 2, 3), 0.5f, nullptr, [&](Vector3 v) { end = v; });
    Seconds(0.6f);
    EXPECT_EQ(end, Vector3(1, 2, 3));

    tween::TweenManager::setTimeScale(0.5f);
    // Starting a value tween puts the global time scale back to 1, which affects other running
    // tweens as well.
    D::TweenToValue(0.0f, 1.0f, 1.0f, nullptr, nullptr);
    EXPECT_FLOAT_EQ(tween::TweenManager::timeScale(), 1.0f);
}

TEST_F(TweenDriverTest, ScaleAnimatorsSecondStepComesFromTheFirstsCompletion) {
    D::ScaleAnimator(node, 2, 0.2f, 0.5f, 0.2f);
    Seconds(0.1f);
    // The kill comes 0.1 s into a first step of 0.2 s. The scale then stays between 1 and 2, so
    // the second step was not queued beforehand.
    D::DOKill(node);  // during the first step: no second step
    Seconds(1.0f);
    EXPECT_GT(node->localScale().x, 1.0f);
    EXPECT_LT(node->localScale().x, 2.0f);
}

TEST_F(TweenDriverTest, ScriptsReachTheDriver) {
    SetGlobal("node", node);
    Run(R"(
        done = 0
        flips = {}
        local h = TweenDriver.DOLocalMove(node, Vector3.New(1, 0, 0), 0.2, 0, false)
        TweenDriver.DOMove(node, 0, 0, 0, 0.2, function() done = done + 1 end)
        TweenDriver.FlipAnimator(node, 90, 180, 0.1,
            function(t) table.insert(t, "one") end, function(t) table.insert(t, "two") end, flips)
        TweenDriver.TweenToValue(0, 10, 0.2, function(v) last = v end, function(v) final = v end)
        handle = h
        assert(TweenDriver.IsActive(nil) == false)
        TweenDriver.Kill(nil)
        assert(TweenDriver.IsTweening(node))
        assert(TweenDriver.DOOtherShipFastDisappear(nil, 1, 1, 1, 1) == 0)
    )");
    Seconds(0.5f);
    // The flips table was handed through to both callbacks, and its order proves that the halves
    // ran in turn. The handle was made without automatic killing, so it is active but no longer
    // playing.
    Run(R"(
        assert(done == 1, tostring(done))
        assert(#flips == 2 and flips[1] == "one" and flips[2] == "two")
        assert(final == 10)
        assert(TweenDriver.IsActive(handle) and not TweenDriver.IsPlaying(handle))
    )");
    EXPECT_NE(Error("TweenDriver.ChatMoveAnimator(nil, node, 1, 1)").find("null"), std::string::npos);
}

// Gives null if the factory's object is not a GImage.
std::shared_ptr<ui::GImage> NewImage() {
    return std::dynamic_pointer_cast<ui::GImage>(ui::UIObjectFactory::NewObject(ui::ObjectType::Image));
}

TEST_F(TweenDriverTest, FillAmountsKillTheImagesTweensFirst) {
    auto image = NewImage();
    ASSERT_NE(image, nullptr);
    bool alphaDone = false;
    D::DOImageAlpha(image, 0.0f, 1.0f, [&] { alphaDone = true; });
    bool firstDone = false;
    D::DOFillAmount(image, 0.0f, 1.0f, 1.0f, [&] { firstDone = true; }, false, 0.0f);
    D::DOFillAmount(image, 0.2f, 0.8f, 1.0f);
    // The start value is applied at once, before any frame has run.
    EXPECT_FLOAT_EQ(image->fillAmount, 0.2f);
    Seconds(1.1f);
    EXPECT_NEAR(image->fillAmount, 0.8f, 1e-4);
    EXPECT_FALSE(alphaDone);
    EXPECT_FALSE(firstDone);
    // Fills to a part of a total: 3 of 4 is 0.75. A total of 0, used below, counts as full and
    // avoids the division.
    D::DOFillAmountOf(image, 3, 4, 0.5f, 0);
    Seconds(0.6f);
    EXPECT_NEAR(image->fillAmount, 0.75f, 1e-4);
    D::DOFillAmountOf(image, 3, 0, 0.5f, 0);  // no total: full
    Seconds(0.6f);
    EXPECT_NEAR(image->fillAmount, 1.0f, 1e-4);
}

TEST_F(TweenDriverTest, AlphaSinAndTheEndlessLoopThatEndsWithItsWidget) {
    auto group = NewImage();
    group->setAlpha(0.0f);
    // The alpha climbs from 0 to its peak of 1 after one second and is back at 0 after three.
    D::DoAlphaSin(group, 1.0f, 3.0f);
    Seconds(1.0f);
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-3);
    Seconds(2.0f);
    EXPECT_NEAR(group->alpha(), 0.0f, 1e-3);

    auto bar = NewImage();
    // One second leads up to 100 and the next back to 0, without end, so disposing the widget is
    // what stops it.
    D::DOLoopAnchorPosY(bar, 0, 100, 1.0f);
    Seconds(1.0f);
    EXPECT_NEAR(bar->y(), 100.0f, 1e-3);
    Seconds(1.0f);
    EXPECT_NEAR(bar->y(), 0.0f, 1e-3);
    bar->Dispose();
    Seconds(2.0f);  // ends without touching the disposed widget
    // The manager is asked by address; bar still owns the disposed widget, so the pointer remains
    // valid.
    EXPECT_FALSE(tween::TweenManager::Get().IsTweening(bar.get()));

    bool called = false;
    auto rect = NewImage();
    auto other = NewImage();
    D::DOAnchorPos(other, 10, 20, 0.5f);
    D::DOMoveX(rect, -5, 30, 0.2f, [&] { called = true; });
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(other->y(), 20.0f);
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(rect->x(), -5.0f);
    EXPECT_FLOAT_EQ(rect->y(), 0.0f);
    // A null image throws, unlike a null node in DOLocalMove, which just gives a null handle.
    EXPECT_THROW(D::DOImageAlpha(nullptr, 1, 1), std::invalid_argument);
}

}  // namespace
}  // namespace stalwyn::test
