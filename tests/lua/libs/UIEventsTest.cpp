// The UI event library as scripts use it: listeners put on UI nodes from Lua, raised by touches
// the engine's input feeds through the real event system and the toolkit's hit test; slots
// replaced or emptied while an event is being delivered; destroyed nodes; the 3-D node click with
// its distance rule and the "ignoreclick" tag; bundle-and-name template loads.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../LuaTestPackage.h"
#include "LibsTestSupport.h"
#include "lua/libs/uievents/SceneNodeClick.h"
#include "lua/libs/uievents/UIEventStaticFunctions.h"
#include "lua/libs/uievents/UIPointEventBehaviour.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/device/Input.h"
#include "platform/engine/Node.h"
#include "platform/device/Screen.h"
#include "platform/eventsystem/EventSystem.h"
#include "platform/eventsystem/GraphicRaycaster.h"
#include "platform/lua/LuaStack.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/display/Container.h"
#include "platform/ui/display/Stage.h"

namespace stalwyn::test {
namespace {

using engine::Input;
using engine::Node;
using engine::TouchPhase;

// Screen and stage are both set to this size, so a touch converts to stage coordinates by flipping
// y alone.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Makes a bare container with nothing drawn in it; opaque is set so that its plain rectangle
// counts in the hit test. The caller still has to add it to the stage.
std::shared_ptr<ui::Container> Box(float x, float y, float w, float h, const std::string& name) {
    auto b = std::make_shared<ui::Container>();
    b->setName(name);
    b->SetXY(x, y);
    b->SetSize(w, h);
    b->opaque = true;
    return b;
}

// Fixture with one button on the stage, exposed to scripts as the global "button" beside "canvas"
// and an empty table "log". Listeners append words to log, and a test compares the joined words,
// so one string checks both which callbacks ran and in what order.
class UIEventsTest : public LibsTest {
protected:
    void SetUp() override {
        LibsTest::SetUp();
        // Input is static state that outlives a test; it is cleared here and again in TearDown so
        // that a touch left down by one test cannot leak into the next.
        Input::Clear();
        engine::Screen::SetResolution(kWidth, kHeight, true);
        ui::Stage& stage = ui::Stage::inst();
        stage.readEngineInput = false;
        stage.SetStageSize(kWidth, kHeight);
        // Stage pixels, y down: the button spans (100..300, 100..200).
        button_ = Box(100, 100, 200, 100, "button");
        stage.AddChild(button_);
        button_->node();
        canvas_ = stage.node();
        canvas_->AddComponent<eventsystem::GraphicRaycaster>();
        Node::Create("EventSystem")->AddComponent<eventsystem::EventSystem>();
        SetGlobal("button", button_->node());
        SetGlobal("canvas", canvas_);
        Run("log = {}");
    }
    // The order matters: the fixture's own references go first, then the Lua state whose globals
    // refer to the same nodes, then the stage those nodes belong to, and the base fixture last.
    void TearDown() override {
        button_.reset();
        canvas_.reset();
        state.reset();
        ui::Stage::Shutdown();
        Input::Clear();
        LibsTest::TearDown();
    }

    // Push leaves the value on top of the Lua stack and lua_setglobal pops it, so the stack is
    // level again on return.
    void SetGlobal(const char* name, const std::shared_ptr<Node>& node) {
        lua_State* L = Lua().L();
        lua::LuaType<std::shared_ptr<Node>>::Push(L, node);
        lua_setglobal(L, name);
    }
    /// A touch at stage pixels, through one engine frame.
    void TouchAt(TouchPhase phase, float x, float y) {
        // The engine's touch y runs upwards and the stage's downwards: stage y 150 is fed as 1080
        // - 150 = 930. Stepping once per touch gives press, move and release a frame of their own.
        Input::FeedTouch(0, phase, {x, static_cast<float>(kHeight) - y});
        Step();
    }
    // The default point (150, 150) lies inside the button.
    void Tap(float x = 150, float y = 150) {
        TouchAt(TouchPhase::Began, x, y);
        TouchAt(TouchPhase::Ended, x, y);
    }
    // Joins the entries with single spaces; an empty log gives "", which is how tests show that
    // nothing fired. The log is not cleared here, so entries pile up over several taps.
    std::string Log() {
        Run("logText = table.concat(log, ' ')");
        return GlobalString("logText");
    }

    std::shared_ptr<ui::Container> button_;
    std::shared_ptr<Node> canvas_;
};

// The table passed after the function arrives as its first argument and the event data as its
// second. Finger 0 at x 150 therefore logs the owner's name, pointer id 0 and 150, the floor
// removing a fraction from the float.
TEST_F(UIEventsTest, ScriptFormGetsItsTableThenTheEventData) {
    Run(R"(
        local owner = { name = 'owner' }
        UIEventStaticFunctions.AddPointerClickListener(button, function(self, data)
            log[#log + 1] = self.name .. ':' .. data.pointerId .. ':' .. math.floor(data.position.x)
        end, owner)
    )");
    Tap(150, 150);
    EXPECT_EQ(Log(), "owner:0:150");
}

// The first move, 20 pixels, yields both begin and drag in its frame; the second yields drag
// alone. The release then runs up, click and end in that order: having dragged does not cancel the
// click while the finger is still over the button.
TEST_F(UIEventsTest, PlainFormAndEveryKindFireFromTouches) {
    Run(R"(
        local function note(what) return function(data) log[#log + 1] = what end end
        UIEventStaticFunctions.AddPointerDownListener(button, note('down'))
        UIEventStaticFunctions.AddPointerUpListener(button, note('up'))
        UIEventStaticFunctions.AddPointerClickListener(button, note('click'))
        UIEventStaticFunctions.AddBeginDragListener(button, note('begin'))
        UIEventStaticFunctions.AddDragListener(button, note('drag'))
        UIEventStaticFunctions.AddEndDragListener(button, note('end'))
    )");
    TouchAt(TouchPhase::Began, 150, 150);
    TouchAt(TouchPhase::Moved, 170, 150);
    TouchAt(TouchPhase::Moved, 180, 150);
    TouchAt(TouchPhase::Ended, 180, 150);
    EXPECT_EQ(Log(), "down begin drag drag up click end");
}

// A node has one slot per event kind, so adding is an assignment and does not build a list of
// listeners.
TEST_F(UIEventsTest, AddingAKindAgainReplacesIt) {
    Run(R"(
        UIEventStaticFunctions.AddPointerClickListener(button, function() log[#log + 1] = 'first' end)
        UIEventStaticFunctions.AddPointerClickListener(button, function() log[#log + 1] = 'second' end)
    )");
    Tap();
    EXPECT_EQ(Log(), "second");
}

TEST_F(UIEventsTest, RemovingAKindEmptiesOnlyThatSlot) {
    Run(R"(
        UIEventStaticFunctions.AddPointerDownListener(button, function() log[#log + 1] = 'down' end)
        UIEventStaticFunctions.AddPointerUpListener(button, function() log[#log + 1] = 'up' end)
        UIEventStaticFunctions.RemovePointerUpListener(button)
        UIEventStaticFunctions.RemoveDragListener(button)  -- adds the drag listener, empty
    )");
    Tap();
    EXPECT_EQ(Log(), "down");
    Run("assert(UIDragEventBehaviour.Get(button) ~= nil)");
}

// Get attaches the component on demand: no listener has been put on the button yet, and still both
// calls return the same object.
TEST_F(UIEventsTest, ComponentsAreReachableAndSettableFromScripts) {
    Run(R"(
        local point = UIPointEventBehaviour.Get(button)
        assert(point == UIPointEventBehaviour.Get(button))
        point:SetPointerClick(function(self, data) log[#log + 1] = self.tag end, { tag = 'set' })
    )");
    Tap();
    EXPECT_EQ(Log(), "set");
    Run("UIPointEventBehaviour.Get(button):RemoveAllEvents()");
    Tap();
    // The log still holds the first tap's entry, so an unchanged "set" means the second tap added
    // nothing.
    EXPECT_EQ(Log(), "set");
}

// In the first tap the down callback overwrites its own slot and still runs to its end, so the
// callable must stay alive while it is being called. The emptied up slot is already silent for
// that release, and click then removes itself. That leaves the second tap with just the
// replacement, "down2".
TEST_F(UIEventsTest, ListenersChangedDuringDeliveryTakeEffectForTheNextEvent) {
    Run(R"(
        UIEventStaticFunctions.AddPointerDownListener(button, function()
            log[#log + 1] = 'down'
            -- empties the up slot of this very press, and replaces the running callback
            UIEventStaticFunctions.RemovePointerUpListener(button)
            UIEventStaticFunctions.AddPointerDownListener(button, function() log[#log + 1] = 'down2' end)
            log[#log + 1] = 'still-running'
        end)
        UIEventStaticFunctions.AddPointerUpListener(button, function() log[#log + 1] = 'up' end)
        UIEventStaticFunctions.AddPointerClickListener(button, function()
            log[#log + 1] = 'click'
            UIEventStaticFunctions.RemovePointerClickListener(button)
        end)
    )");
    Tap();
    Tap();
    EXPECT_EQ(Log(), "down still-running click down2");
}

TEST_F(UIEventsTest, DestroyedNodeEmptiesItsListenersAndIsRefused) {
    Run(R"(
        UIEventStaticFunctions.AddPointerClickListener(button, function() log[#log + 1] = 'click' end)
    )");
    // This reference keeps the component object alive past its node, so that its slot can be
    // inspected after the destruction.
    auto listener = button_->node()->GetComponent<UIPointEventBehaviour>();
    ASSERT_TRUE(listener);
    EXPECT_TRUE(listener->PointerClick.isSet());
    engine::Object::DestroyImmediate(button_->node());
    EXPECT_FALSE(listener->PointerClick.isSet());
    Tap();
    EXPECT_EQ(Log(), "");
    // The Lua global still refers to the destroyed node. The message must name that case apart
    // from a nil argument, which is checked next.
    EXPECT_NE(Error("UIEventStaticFunctions.AddPointerClickListener(button, function() end)")
                  .find("destroyed"),
              std::string::npos);
    EXPECT_NE(Error("UIEventStaticFunctions.AddPointerDownListener(nil, function() end)")
                  .find("null"),
              std::string::npos);
}

TEST_F(UIEventsTest, CallbackDestroyingItsNodeEndsThePressQuietly) {
    Run(R"(
        UIEventStaticFunctions.AddPointerUpListener(button, function() log[#log + 1] = 'up' end)
        UIEventStaticFunctions.AddPointerClickListener(button, function() log[#log + 1] = 'click' end)
    )");
    // The plain form, from the engine side: the down callback destroys the node it sits on.
    std::weak_ptr<Node> node = button_->node();
    bool downRan = false;
    // The callback is stored on the very node it destroys, so it captures a weak reference; a
    // strong one would make the node keep itself alive.
    UIEventStaticFunctions::AddPointerDownListener(button_->node(), [node, &downRan](const auto&) {
        downRan = true;
        engine::Object::DestroyImmediate(node.lock());
    });
    Tap();
    EXPECT_TRUE(downRan);
    // Up and click had listeners when the press began, yet neither may run once the node is gone.
    EXPECT_EQ(Log(), "");
}

// The error must not escape from the frame step or abandon the press: the release that follows
// still has to produce its click.
TEST_F(UIEventsTest, ScriptErrorInAListenerIsReportedAndLaterEventsStillArrive) {
    Run(R"(
        UIEventStaticFunctions.AddPointerDownListener(button, function() error('broken listener') end)
        UIEventStaticFunctions.AddPointerClickListener(button, function() log[#log + 1] = 'click' end)
    )");
    Tap();
    EXPECT_EQ(Log(), "click");
}

TEST_F(UIEventsTest, TheFirstListenerBringsUpTheEventSystemWhereNoneIsYet) {
    // As the client runs: nothing but the stage, until a script puts a listener on a node.
    engine::Object::DestroyImmediate(eventsystem::EventSystem::current()->nodeShared());
    // The raycaster has to go too, because the first listener is expected to bring back both it
    // and the event system.
    engine::Object::DestroyImmediate(canvas_->GetComponent<eventsystem::GraphicRaycaster>());
    ASSERT_FALSE(eventsystem::EventSystem::current());
    Run("UIEventStaticFunctions.AddPointerClickListener(button, function() log[#log + 1] = 'click' end)");
    ASSERT_TRUE(eventsystem::EventSystem::current());
    Tap();
    Run("UIEventStaticFunctions.AddPointerDownListener(button, function() end)");
    // A second listener finds the raycaster already on the canvas and must not attach another, or
    // a touch could be hit-tested twice.
    EXPECT_EQ(canvas_->GetComponents<eventsystem::GraphicRaycaster>().size(), 1u);
    EXPECT_EQ(Log(), "click");
}

// --- clicks on 3-D nodes ------------------------------------------------------------------------

class SceneNodeClickTest : public UIEventsTest {
protected:
    // Adds a camera at z -10 facing a 20 by 20 box at the origin, so a ray through the screen
    // centre meets the ship. The box is tall enough that a release 400 pixels above the centre
    // still ends on it.
    void SetUp() override {
        UIEventsTest::SetUp();
        auto cameraNode = Node::Create("Main Camera");
        cameraNode->setTag("MainCamera");
        cameraNode->setPosition({0, 0, -10});
        cameraNode->AddComponent<engine::Camera>();
        ship_ = Node::Create("ship");
        ship_->AddComponent<physics::BoxCollider>()->size = {20, 20, 1};
        click_ = ship_->AddComponent<SceneNodeClick>();
        SetGlobal("ship", ship_);
        // SetGlobal takes nodes, so the component is pushed by hand under its own Lua type.
        lua_State* L = Lua().L();
        lua::LuaType<std::shared_ptr<SceneNodeClick>>::Push(L, click_);
        lua_setglobal(L, "click");
        // The two callbacks get separate tables, so the log tells which ran; "click guide" means
        // both did, the ordinary one first.
        Run(R"(
            click:SetLuaCallBack(function(t) log[#log + 1] = t.name end, { name = 'click' })
            click:SetGuideLuaCallBack(function(t) log[#log + 1] = t.name end, { name = 'guide' })
        )");
    }
    /// Press and release in screen pixels (y up) through engine frames.
    void PressRelease(Vector2 press, Vector2 release) {
        // Unlike TouchAt, these points are already in the engine's y-up pixels and are fed without
        // a flip.
        Input::FeedTouch(0, TouchPhase::Began, press);
        Step();
        Input::FeedTouch(0, TouchPhase::Ended, release);
        Step();
    }
    static constexpr Vector2 kCentre{kWidth / 2.0f, kHeight / 2.0f};
    std::shared_ptr<Node> ship_;
    std::shared_ptr<SceneNodeClick> click_;
};

TEST_F(SceneNodeClickTest, OnlyTheHorizontalTravelDecides) {
    struct Case {
        Vector2 offset;
        const char* expect;
    };
    for (const Case& c : {Case{{4.9f, -300.0f}, "click guide"}, {{-4.9f, 0.0f}, "click guide"},
                          {{5.0f, 0.0f}, ""}, {{-5.0f, 0.0f}, ""}, {{0.0f, 400.0f}, "click guide"}}) {
        // Emptied for each case, since Log leaves earlier entries in place.
        Run("log = {}");
        PressRelease(kCentre, kCentre + c.offset);
        EXPECT_EQ(Log(), c.expect) << c.offset.x << "," << c.offset.y;
    }
    // The last case moved by (0, 400), so the stored press and release points agree in x.
    EXPECT_FLOAT_EQ(click_->touchSecond.x - click_->touchFirst.x, 0.0f);
    // std::to_string gives "960.000000", which Lua reads as a number equal to 960.
    Run("assert(click.touchFirst.x == " + std::to_string(kCentre.x) + ")");
}

// The cover spans the whole stage, so it lies under the pointer at the centre. Untagged it blocks
// both callbacks; with the tag it is still hit, but the form without arguments leaves it out of
// the count.
TEST_F(SceneNodeClickTest, UiUnderThePointerBlocksUnlessTaggedIgnoreClick) {
    auto cover = Box(0, 0, kWidth, kHeight, "cover");
    ui::Stage::inst().AddChild(cover);
    cover->node();
    PressRelease(kCentre, kCentre);
    EXPECT_EQ(Log(), "");
    Run("assert(SceneNodeClick.IsPointerOverSceneNode())");
    Run("assert(SceneNodeClick.IsPointerOverSceneNode(canvas))");

    cover->node()->setTag("ignoreclick");
    PressRelease(kCentre, kCentre);
    EXPECT_EQ(Log(), "click guide");
    Run("assert(not SceneNodeClick.IsPointerOverSceneNode())");
    // The canvas form counts every hit.
    Run("assert(SceneNodeClick.IsPointerOverSceneNode(canvas))");
    // The fixture puts no raycaster on the ship, so asking about it as a canvas reports nothing.
    Run("assert(not SceneNodeClick.IsPointerOverSceneNode(ship))");
}

// The two callbacks are independent: clearing the ordinary one with nil must not stop the guide
// one.
TEST_F(SceneNodeClickTest, GuideCallbackAloneStillRaises) {
    Run("click:SetLuaCallBack(nil, nil)");
    PressRelease(kCentre, kCentre);
    EXPECT_EQ(Log(), "guide");
}

TEST_F(SceneNodeClickTest, ReleaseOffTheNodeOrPressElsewhereIsNoClick) {
    PressRelease(kCentre, {2.0f, 2.0f});
    PressRelease({2.0f, 2.0f}, kCentre);
    EXPECT_EQ(Log(), "");
}

// --- template loads by bundle and name -----------------------------------------------------------

class LoadFunctionsTest : public MainPackageTest {};

TEST_F(LoadFunctionsTest, LoadsATemplateForTheScriptAndReleasesIt) {
    RegisterScriptSurface();
    std::unique_ptr<lua::LuaState> own;
    // Reuses the current Lua state when there is one. Otherwise own creates it and keeps it alive
    // to the end of the test, because L is just a reference.
    if (lua::LuaState::Current() == nullptr) own = std::make_unique<lua::LuaState>();
    lua::LuaState& L = *lua::LuaState::Current();
    // The callback compares gotId with the global id, which is assigned after LoadSceneNodeAsync
    // returns. A "true" there shows that the callback ran later, not from inside the call.
    L.DoString(R"(
        loaded = nil
        id = LoadFunctions.LoadSceneNodeAsync('assets/res/prefab/crate.assetpack', 'Crate',
            function(template, gotId, bundle, name)
                loaded = tostring(template ~= nil) .. ' ' .. tostring(gotId == id) .. ' ' .. bundle .. ' ' .. name
            end)
        missing = LoadFunctions.LoadSceneNodeAsync('assets/res/ui/none.assetpack', 'None', function() loaded = 'wrong' end)
    )");
    // The package is read on worker threads: wait on the outcome, with a generous deadline.
    auto loadedYet = [&L] {
        // Lua turns the test into a boolean global, which is read and popped again so that
        // repeated polling does not grow the stack.
        L.DoString("done = loaded ~= nil");
        lua_getglobal(L.L(), "done");
        const bool done = lua_toboolean(L.L(), -1);
        lua_pop(L.L(), 1);
        return done;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Step runs the engine frames that move the load forward on this thread, and the short sleep
    // gives the workers time. On a timeout loaded is still nil and the assert below fails.
    while (!loadedYet() && std::chrono::steady_clock::now() < deadline) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Passing loaded as the assert message shows the actual text on a mismatch. The first id is
    // released twice on purpose: the repeat must neither raise an error nor upset the count of
    // held assets.
    L.DoString(R"(
        assert(loaded == 'true true assets/res/prefab/crate.assetpack Crate', loaded)
        LoadFunctions.ReleaseAsset(id)
        LoadFunctions.ReleaseAsset(missing)
        LoadFunctions.ReleaseAsset(id)
    )");
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 0u);
}

}  // namespace
}  // namespace stalwyn::test
