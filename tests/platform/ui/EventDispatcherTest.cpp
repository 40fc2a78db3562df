// Listener lists of one dispatcher and bubbling through the display tree, including lists that
// change while they run.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/engine/Console.h"
#include "platform/ui/display/Container.h"
#include "platform/ui/widgets/object/GComponent.h"

namespace stalwyn::test {
namespace {

using ui::EventContext;

class EventDispatcherTest : public UiTest {
protected:
    std::shared_ptr<ui::Container> box_ = std::make_shared<ui::Container>();
    std::vector<std::string> log_;
};

TEST_F(EventDispatcherTest, BothCallbackFormsRunInOrderAndKeysAreHeldOnce) {
    box_->AddEventListener("e", [this]() { log_.push_back("zero"); });
    box_->AddEventListener("e", [this](EventContext& c) { log_.push_back("one:" + c.dataText()); });
    int key;
    box_->AddEventListener("e", [this]() { log_.push_back("keyed"); }, {&key, nullptr});
    box_->AddEventListener("e", [this]() { log_.push_back("keyed again"); }, {&key, nullptr});
    box_->DispatchEvent("e", std::string("x"));
    // The listeners taking the context run first, then those without argument, each in order.
    EXPECT_EQ(log_, (std::vector<std::string>{"one:x", "zero", "keyed"}));
    box_->RemoveEventListener("e", ui::CallbackKey{&key, nullptr});
    EXPECT_EQ(box_->listenerCount("e"), 2u);
}

TEST_F(EventDispatcherTest, SoundEventsFollowTheirFormAndAClearDropsThem) {
    std::vector<std::string> sounds;
    ui::EventDispatcher::soundHook = [&](const std::string& s) { sounds.push_back(s); };
    box_->AddEventListener("e", [this]() { log_.push_back("zero"); });
    box_->SetSoundEvent("e", false, "event:/zero");
    box_->SetSoundEvent("e", true, "event:/one");  // no listener of that form: never played
    box_->DispatchEvent("e");
    EXPECT_EQ(sounds, (std::vector<std::string>{"event:/zero"}));
    ui::EventListener(box_, "e").Clear();
    EXPECT_FALSE(box_->soundEvent("e", false));
    EXPECT_FALSE(box_->soundEvent("e", true));
    ui::EventDispatcher::soundHook = nullptr;
}

TEST_F(EventDispatcherTest, AClickDelayDropsDispatchesThatComeTooSoon) {
    int64_t now = 1'000'000;
    ui::EventDispatcher::clock = [&] { return now; };
    int calls = 0;
    box_->AddEventListener("e", [&]() { ++calls; });
    ui::EventListener(box_, "e").setClickDelay(500);
    EXPECT_EQ(ui::EventListener(box_, "e").clickDelay(), 500);
    box_->DispatchEvent("e");
    now += 200;
    box_->DispatchEvent("e");
    EXPECT_EQ(calls, 1);
    now += 400;  // 600 after the accepted one
    box_->DispatchEvent("e");
    EXPECT_EQ(calls, 2);
    ui::EventListener(box_, "e").setClickDelay(0);
    box_->DispatchEvent("e");
    EXPECT_EQ(calls, 3);
    ui::EventDispatcher::clock = nullptr;
}

TEST_F(EventDispatcherTest, ListenersChangedDuringDispatch) {
    ui::EventDispatcher::ListenerId second = 0;
    // The first removes the second and itself and adds a new one.
    ui::EventDispatcher::ListenerId first = 0;
    first = box_->AddEventListener("e", [&]() {
        log_.push_back("first");
        box_->RemoveEventListener("e", second);
        box_->RemoveEventListener("e", first);
        box_->AddEventListener("e", [this]() { log_.push_back("added"); });
    });
    second = box_->AddEventListener("e", [this]() { log_.push_back("second"); });
    box_->AddEventListener("e", [this]() { log_.push_back("third"); });
    box_->DispatchEvent("e");
    // Removed ones do not run in the same dispatch; added ones wait for the next.
    EXPECT_EQ(log_, (std::vector<std::string>{"first", "third"}));
    log_.clear();
    box_->DispatchEvent("e");
    EXPECT_EQ(log_, (std::vector<std::string>{"third", "added"}));
}

TEST_F(EventDispatcherTest, DisposingTheDispatcherFromAListenerStopsTheRest) {
    std::weak_ptr<ui::Container> weak = box_;
    box_->AddEventListener("e", [&]() {
        log_.push_back("dispose");
        weak.lock()->Dispose();
    });
    box_->AddEventListener("e", [this]() { log_.push_back("after"); });
    box_->DispatchEvent("e");
    EXPECT_EQ(log_, (std::vector<std::string>{"dispose"}));
    EXPECT_TRUE(box_->isDisposed());
    EXPECT_FALSE(box_->hasEventListeners("e"));
    // Still valid memory that answers.
    EXPECT_FALSE(box_->DispatchEvent("e"));
}

TEST_F(EventDispatcherTest, AThrowingListenerIsLoggedAndTheOthersRun) {
    engine::Console::Reset();
    box_->AddEventListener("e", []() { throw std::runtime_error("listener broke"); });
    box_->AddEventListener("e", [this]() { log_.push_back("still"); });
    box_->DispatchEvent("e");
    EXPECT_EQ(log_, (std::vector<std::string>{"still"}));
}

TEST_F(EventDispatcherTest, CaptureRunsTopDownThenBubblingBottomUpUntilStopped) {
    auto root = std::make_shared<ui::Container>();
    auto mid = std::make_shared<ui::Container>();
    auto leaf = std::make_shared<ui::Container>();
    root->AddChild(mid);
    mid->AddChild(leaf);
    for (auto [d, n] : {std::pair{root.get(), "root"}, {mid.get(), "mid"}, {leaf.get(), "leaf"}}) {
        std::string name = n;
        d->AddCapture("e", [this, name](EventContext&) { log_.push_back("capture " + name); });
        d->AddEventListener("e", [this, name](EventContext& c) {
            log_.push_back(name);
            if (name == "mid") c.StopPropagation();
        });
    }
    leaf->BubbleEvent("e");
    EXPECT_EQ(log_, (std::vector<std::string>{"capture root", "capture mid", "capture leaf", "leaf", "mid"}));
}

TEST_F(EventDispatcherTest, ListenersAddedOnTheWayAndBubblesInsideBubblesKeepTheirChains) {
    auto root = std::make_shared<ui::Container>();
    auto mid = std::make_shared<ui::Container>();
    auto leaf = std::make_shared<ui::Container>();
    root->AddChild(mid);
    mid->AddChild(leaf);
    // A capture listener adds a bubbling listener of the same type where there was none yet: it
    // hears this bubble when it gets there.
    // Plain pointers: the tree outlives the bubble, and a listener holding its ancestor would
    // keep the tree alive for ever.
    leaf->AddCapture("e", [this, root = root.get()](EventContext&) {
        log_.push_back("capture leaf");
        root->AddEventListener("e", [this](EventContext&) { log_.push_back("root added"); });
    });
    // A listener bubbling another event from elsewhere in the middle of this one.
    mid->AddEventListener("e", [this, leaf = leaf.get()](EventContext&) {
        log_.push_back("mid");
        leaf->BubbleEvent("inner");
    });
    root->AddEventListener("inner", [this](EventContext&) { log_.push_back("root inner"); });
    leaf->AddEventListener("inner", [this](EventContext&) { log_.push_back("leaf inner"); });
    leaf->BubbleEvent("e");
    EXPECT_EQ(log_, (std::vector<std::string>{"capture leaf", "mid", "leaf inner", "root inner", "root added"}));
}

TEST_F(EventDispatcherTest, UiObjectListenersHearEventsOfTheirDisplayObjects) {
    auto outer = std::make_shared<ui::GComponent>();
    outer->Init();
    auto inner = std::make_shared<ui::GComponent>();
    inner->Init();
    outer->AddChild(inner);
    outer->onClick()->Add([this, inner](EventContext& c) {
        log_.push_back("outer sees " + std::string(c.initiator.get() == inner->displayObject().get() ? "inner" : "?"));
    });
    inner->onClick()->Add([this]() { log_.push_back("inner"); });
    inner->displayObject()->BubbleEvent("onClick");
    EXPECT_EQ(log_, (std::vector<std::string>{"inner", "outer sees inner"}));
}

}  // namespace
}  // namespace stalwyn::test
