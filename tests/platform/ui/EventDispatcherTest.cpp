// Listener lists of one dispatcher and bubbling through the display tree, including lists that
// change while they run.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/device/Console.h"
#include "platform/ui/display/Container.h"
#include "platform/ui/events/EventTypes.h"
#include "platform/ui/widgets/object/GComponent.h"

namespace stalwyn::test {
namespace {

using ui::EventContext;

// Exercises listener lists by having callbacks write to a log and comparing that log with the
// expected sequence of calls. Direct dispatches run one object's listeners, while bubbles pass the
// capture listeners from the root down and then the plain ones from the leaf up. Many cases change
// the list, the tree or the event from inside a callback, so the log shows which listeners still
// run and weak pointers show what was released. Listeners hold references to locals of their test.
// Hooks that are static on the dispatcher are set back to null by the test that set them.
class EventDispatcherTest : public UiTest {
protected:
    std::shared_ptr<ui::Container> box_ = std::make_shared<ui::Container>();
    std::vector<std::string> log_;
};

TEST_F(EventDispatcherTest, BothCallbackFormsRunInOrderAndKeysAreHeldOnce) {
    box_->AddEventListener("e", [this]() { log_.push_back("zero"); });
    box_->AddEventListener("e", [this](EventContext& c) { log_.push_back("one:" + c.dataText()); });
    // Only the address of this variable matters, as the identity part of the callback key; its
    // value is not read.
    int key;
    box_->AddEventListener("e", [this]() { log_.push_back("keyed"); }, {&key, nullptr});
    // The key is already in the list, so this callback is not added and the earlier one stays in
    // its place: the log shows "keyed", not "keyed again".
    box_->AddEventListener("e", [this]() { log_.push_back("keyed again"); }, {&key, nullptr});
    box_->DispatchEvent("e", std::string("x"));
    // The listeners taking the context run first, then those without argument, each in order.
    EXPECT_EQ(log_, (std::vector<std::string>{"one:x", "zero", "keyed"}));
    box_->RemoveEventListener("e", ui::CallbackKey{&key, nullptr});
    // Four calls added three listeners, as the repeated key did not count, and removing the keyed
    // one leaves two.
    EXPECT_EQ(box_->listenerCount("e"), 2u);
}

TEST_F(EventDispatcherTest, SoundEventsFollowTheirFormAndAClearDropsThem) {
    std::vector<std::string> sounds;
    // The hook is static and captures the local list, so it has to be reset before the test
    // returns.
    ui::EventDispatcher::soundHook = [&](const std::string& s) { sounds.push_back(s); };
    box_->AddEventListener("e", [this]() { log_.push_back("zero"); });
    // The flag picks the listener form the sound belongs to: false for callbacks without argument,
    // true for those taking the context.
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
    // Replaces the time source for all dispatchers, so the test decides how much time passes
    // between dispatches.
    ui::EventDispatcher::clock = [&] { return now; };
    int calls = 0;
    box_->AddEventListener("e", [&]() { ++calls; });
    ui::EventListener(box_, "e").setClickDelay(500);
    EXPECT_EQ(ui::EventListener(box_, "e").clickDelay(), 500);
    box_->DispatchEvent("e");
    // 200 is below the delay of 500, so the next dispatch is dropped and the count stays at 1.
    now += 200;
    box_->DispatchEvent("e");
    EXPECT_EQ(calls, 1);
    // The delay is measured from the last accepted dispatch. Were the dropped one counted, the gap
    // would be 400 and this dispatch would be lost as well.
    now += 400;  // 600 after the accepted one
    box_->DispatchEvent("e");
    EXPECT_EQ(calls, 2);
    // Without a delay a dispatch is accepted even though the clock has not moved since the last
    // one.
    ui::EventListener(box_, "e").setClickDelay(0);
    box_->DispatchEvent("e");
    EXPECT_EQ(calls, 3);
    ui::EventDispatcher::clock = nullptr;
}

TEST_F(EventDispatcherTest, ListenersChangedDuringDispatch) {
    // Declared before the listeners because the first one captures it by reference; its real value
    // arrives only when the second listener is added.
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
        // The fixture's box_ still owns the dispatcher, so disposing empties its listeners without
        // freeing the object. The checks below rely on that.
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
    // The exception must not leave this call: it would skip the second listener and end the test.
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
        // Copied into a string of its own, since the listeners below run after the loop and need
        // the name by value.
        std::string name = n;
        d->AddCapture("e", [this, name](EventContext&) { log_.push_back("capture " + name); });
        d->AddEventListener("e", [this, name](EventContext& c) {
            log_.push_back(name);
            // Stops the way up at mid, so root's plain listener is missing from the log although
            // its capture listener ran.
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
        // The root had no listener for "e" when the bubble began. The chain therefore can't be
        // fixed to the dispatchers that had one at the start.
        root->AddEventListener("e", [this](EventContext&) { log_.push_back("root added"); });
    });
    // A listener bubbling another event from elsewhere in the middle of this one.
    mid->AddEventListener("e", [this, leaf = leaf.get()](EventContext&) {
        log_.push_back("mid");
        // The inner bubble runs to its end, through leaf and root, before the outer one goes on
        // from mid to root. Shared state between the two chains would lose "root added".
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
        // The initiator stays the display object on which the bubble began, even when the listener
        // belongs to a component further up.
        log_.push_back("outer sees " + std::string(c.initiator.get() == inner->displayObject().get() ? "inner" : "?"));
    });
    inner->onClick()->Add([this]() { log_.push_back("inner"); });
    // The event is raised on the display object, yet listeners added through the component's
    // onClick hear it, the inner component first and then the outer.
    inner->displayObject()->BubbleEvent("onClick");
    EXPECT_EQ(log_, (std::vector<std::string>{"inner", "outer sees inner"}));
}

TEST_F(EventDispatcherTest, TypesAreInternedOnceAndNamesReachListenersEitherWay) {
    const std::string name = "onSomethingNew";
    // One name given as a string, a literal and a view has to yield equal types, whatever storage
    // the characters came from.
    const ui::EventType fromString{name}, fromLiteral{"onSomethingNew"}, fromView{std::string_view(name)};
    EXPECT_EQ(fromString, fromLiteral);
    EXPECT_EQ(fromString, fromView);
    EXPECT_EQ(fromString.name(), name);
    EXPECT_NE(fromString, ui::EventType("onSomethingElse"));
    EXPECT_TRUE(ui::EventType("").empty());
    // The toolkit's own types are the names scripts use.
    for (auto [type, text] : {std::pair{ui::events::kClick, "onClick"}, {ui::events::kTouchBegin, "onTouchBegin"},
                              {ui::events::kGestureAction, "onGestureAction"}, {ui::events::kChanged, "onChanged"}}) {
        EXPECT_EQ(type, ui::EventType(text));
        EXPECT_EQ(type.name(), text);
    }
    // Added by constant, raised by name, and the other way round; the context reports the name.
    box_->AddEventListener(ui::events::kClick, [this](EventContext& c) { log_.push_back(c.type.name()); });
    box_->AddEventListener(name, [this](EventContext& c) { log_.push_back(c.type.name()); });
    // Raised from a run-time string, while the listener was registered with the constant; both
    // must lead to the same interned type.
    box_->DispatchEvent(std::string("onClick"));
    box_->BubbleEvent(fromLiteral);
    EXPECT_EQ(log_, (std::vector<std::string>{"onClick", "onSomethingNew"}));
}

TEST_F(EventDispatcherTest, ListsChangedByTheirOwnListenersDuringADispatch) {
    struct Case {
        const char* name;
        // What the first of three listeners does on its first call.
        std::function<void(ui::Container&, std::vector<ui::EventDispatcher::ListenerId>&, std::vector<std::string>&)> first;
        // The log of the dispatch in which the first listener makes its change, and of a plain one
        // after it, which shows the list that was left behind.
        std::vector<std::string> firstDispatch, secondDispatch;
    };
    const Case cases[] = {
        {"removes itself",
         [](ui::Container& box, auto& ids, auto&) { box.RemoveEventListener("e", ids[0]); },
         {"0", "1", "2"},
         {"1", "2"}},
        {"removes the last",
         [](ui::Container& box, auto& ids, auto&) { box.RemoveEventListener("e", ids[2]); },
         {"0", "1"},
         {"0", "1"}},
        {"removes every listener of the type",
         [](ui::Container& box, auto&, auto&) { box.RemoveEventListeners("e"); },
         {"0"},
         {}},
        {"adds one, which runs from the next dispatch on",
         [](ui::Container& box, auto&, auto& log) { box.AddEventListener("e", [&log] { log.push_back("new"); }); },
         {"0", "1", "2"},
         {"0", "1", "2", "new"}},
        {"dispatches the same type again",
         [](ui::Container& box, auto&, auto& log) {
             // The inner dispatch goes through all three listeners, where the first only logs, and
             // then the outer one resumes at the second: 0, inner:, 0, 1, 2, :inner, 1, 2.
             log.push_back("inner:");
             box.DispatchEvent("e");
             log.push_back(":inner");
         },
         {"0", "inner:", "0", "1", "2", ":inner", "1", "2"},
         {"0", "1", "2"}},
        {"removes the second, then dispatches again",
         [](ui::Container& box, auto& ids, auto& log) {
             // Removed before the inner dispatch starts, so both the inner and the outer run have
             // to skip it: "1" appears in neither.
             box.RemoveEventListener("e", ids[1]);
             log.push_back("inner:");
             box.DispatchEvent("e");
             log.push_back(":inner");
         },
         {"0", "inner:", "0", "2", ":inner", "2"},
         {"0", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = std::make_shared<ui::Container>();
        std::vector<std::string> log;
        // Filled while the listeners are added and read only during a dispatch, so a callback can
        // use ids[2] even though it was registered before that id existed.
        std::vector<ui::EventDispatcher::ListenerId> ids;
        bool done = false;
        ids.push_back(box->AddEventListener("e", [&] {
            log.push_back("0");
            // Lets the first listener make its change once. Without this the cases that dispatch
            // again would recurse without end.
            if (std::exchange(done, true)) return;
            c.first(*box, ids, log);
        }));
        ids.push_back(box->AddEventListener("e", [&] { log.push_back("1"); }));
        ids.push_back(box->AddEventListener("e", [&] { log.push_back("2"); }));
        box->DispatchEvent("e");
        EXPECT_EQ(log, c.firstDispatch);
        log.clear();
        box->DispatchEvent("e");
        EXPECT_EQ(log, c.secondDispatch);
        // The callbacks refer to locals of this round that are destroyed before box, so they are
        // dropped first.
        box->RemoveEventListeners();
    }
}

TEST_F(EventDispatcherTest, ARemovedListenerLetsGoOfWhatItHoldsOnceTheDispatchEnds) {
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    ui::EventDispatcher::ListenerId id = 0;
    // Holds its own copy of token, while id is taken by reference because it gets its value only
    // after the listener is added.
    id = box_->AddEventListener("e", [this, &id, token] {
        box_->RemoveEventListener("e", id);
        // Reads the captured token after the listener has removed itself. The callback therefore
        // has to stay alive until it returns, or this would read freed memory.
        log_.push_back("ran " + std::to_string(*token));
    });
    // Leaves the listener's copy as the only owner, so the weak pointer tells when the callback
    // itself is destroyed.
    token.reset();
    box_->DispatchEvent("e");
    EXPECT_TRUE(watch.expired());
    // Adds nothing to the log, which shows that the listener was really removed and not just
    // passed over once.
    box_->DispatchEvent("e");
    EXPECT_EQ(log_, (std::vector<std::string>{"ran 0"}));
    // Removed outside a dispatch: released at once.
    auto other = std::make_shared<int>(1);
    watch = other;
    id = box_->AddCapture("e", [other](EventContext&) {});
    other.reset();
    // No dispatch is running, so nothing can still be using the callback and there is no reason to
    // delay its release.
    box_->RemoveEventListener("e", id);
    EXPECT_TRUE(watch.expired());
}

TEST_F(EventDispatcherTest, BubblingPassesChangedOnTheWay) {
    struct Tree {
        std::shared_ptr<ui::Container> root = std::make_shared<ui::Container>();
        std::shared_ptr<ui::Container> mid = std::make_shared<ui::Container>();
        std::shared_ptr<ui::Container> leaf = std::make_shared<ui::Container>();
        Tree() {
            root->AddChild(mid);
            mid->AddChild(leaf);
        }
    };
    struct Case {
        const char* name;
        // A plain function pointer is enough because the set-up lambdas capture nothing; all they
        // need comes in as arguments.
        void (*setUp)(Tree&, std::vector<std::string>&);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a leaf listener removes the root's listener before the bubble gets there",
         [](Tree& t, auto& log) {
             // The listener takes a plain pointer. Root owns mid and mid owns leaf, so a shared
             // pointer to root inside leaf's listener would close an ownership cycle.
             auto* root = t.root.get();
             t.leaf->AddEventListener("e", [&log, root] {
                 log.push_back("leaf");
                 root->RemoveEventListeners("e");
             });
             t.mid->AddEventListener("e", [&log] { log.push_back("mid"); });
             t.root->AddEventListener("e", [&log] { log.push_back("root"); });
         },
         {"leaf", "mid"}},
        {"a capture listener stops the event: no lower capture and no bubbling listener runs",
         [](Tree& t, auto& log) {
             t.root->AddCapture("e", [&log](EventContext&) { log.push_back("capture root"); });
             t.mid->AddCapture("e", [&log](EventContext& c) {
                 log.push_back("capture mid");
                 // Stopping in the capture pass ends the whole event: the leaf's capture listener
                 // is not reached and the way up does not start.
                 c.StopPropagation();
             });
             t.leaf->AddCapture("e", [&log](EventContext&) { log.push_back("capture leaf"); });
             t.leaf->AddEventListener("e", [&log] { log.push_back("leaf"); });
         },
         {"capture root", "capture mid"}},
        {"an upper capture listener removes a lower one",
         [](Tree& t, auto& log) {
             auto* leaf = t.leaf.get();
             t.root->AddCapture("e", [&log, leaf](EventContext&) {
                 log.push_back("capture root");
                 // Drops the leaf's listeners for this type in both forms, so neither "capture
                 // leaf" nor "leaf" is logged, while the root's plain listener still runs.
                 leaf->RemoveEventListeners("e");
             });
             t.leaf->AddCapture("e", [&log](EventContext&) { log.push_back("capture leaf"); });
             t.leaf->AddEventListener("e", [&log] { log.push_back("leaf"); });
             t.root->AddEventListener("e", [&log] { log.push_back("root"); });
         },
         {"capture root", "root"}},
        {"a leaf listener adds one to the root, which had none: it hears this bubble",
         [](Tree& t, auto& log) {
             auto* root = t.root.get();
             t.leaf->AddEventListener("e", [&log, root] {
                 log.push_back("leaf");
                 // Added when the bubble has already left the starting point but not yet reached
                 // the root, so the root's list must be looked up on arrival.
                 root->AddEventListener("e", [&log] { log.push_back("root added"); });
             });
         },
         {"leaf", "root added"}},
        {"a listener changes the type: the rest of the chain hears the new one",
         [](Tree& t, auto& log) {
             t.leaf->AddEventListener("e", [&log](EventContext& c) {
                 log.push_back("leaf");
                 // The type is read again for each dispatcher on the way, so mid runs its listener
                 // for "f" and not the one for "e".
                 c.type = "f";
             });
             t.mid->AddEventListener("e", [&log] { log.push_back("mid e"); });
             t.mid->AddEventListener("f", [&log] { log.push_back("mid f"); });
         },
         {"leaf", "mid f"}},
        {"stopping in the middle of one dispatcher's listeners lets its others run",
         [](Tree& t, auto& log) {
             t.mid->AddEventListener("e", [&log](EventContext& c) {
                 log.push_back("mid stops");
                 // The stop takes effect between dispatchers, not inside one list: mid's second
                 // listener still runs, but root's does not.
                 c.StopPropagation();
             });
             t.mid->AddEventListener("e", [&log] { log.push_back("mid after"); });
             t.root->AddEventListener("e", [&log] { log.push_back("root"); });
         },
         {"mid stops", "mid after"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        std::vector<std::string> log;
        c.setUp(tree, log);
        tree.leaf->BubbleEvent("e");
        EXPECT_EQ(log, c.expected);
        // Drops the callbacks while the log they refer to still exists, as log is destroyed before
        // tree.
        for (auto* d : {tree.root.get(), tree.mid.get(), tree.leaf.get()}) d->RemoveEventListeners();
    }
}

TEST_F(EventDispatcherTest, CaptureListenersAddedAgainAfterAllWereRemovedStillRun) {
    auto child = std::make_shared<ui::Container>();
    box_->AddChild(child);
    ui::EventDispatcher::ListenerId id = 0;
    id = box_->AddCapture("e", [&](EventContext&) {
        log_.push_back("once");
        // Leaves box_ with no capture listener, so the second bubble logs nothing.
        box_->RemoveEventListener("e", id);
    });
    child->BubbleEvent("e");
    child->BubbleEvent("e");
    // Must be heard by the third bubble. If the dispatcher kept a mark that it has no capture
    // listeners, this one would stay silent.
    box_->AddCapture("e", [this](EventContext&) { log_.push_back("again"); });
    child->BubbleEvent("e");
    EXPECT_EQ(log_, (std::vector<std::string>{"once", "again"}));
}

// Adds a listener that logs one line. It keeps the log by reference and the text as a pointer, so
// the log must outlive the listener and line should be a literal.
void Say(ui::Container* d, const char* type, std::vector<std::string>& log, const char* line) {
    d->AddEventListener(type, [&log, line] { log.push_back(line); });
}

// The tree lets go of parts of itself while a bubble passes them: every dispatcher on the way
// stays valid until the bubble is over, and what nothing holds any more goes afterwards.
TEST_F(EventDispatcherTest, TreeTakenApartByItsOwnListenersDuringABubble) {
    // Only the root is held from outside; the tree holds the rest.
    struct Tree {
        std::shared_ptr<ui::Container> root = std::make_shared<ui::Container>();
        // Plain pointers that keep nothing alive, valid only as long as the tree or a running
        // bubble holds the objects.
        ui::Container* mid = nullptr;
        ui::Container* leaf = nullptr;
        // Watches the objects without owning them. rootWeak is initialised from root, so root has
        // to be declared before it.
        std::weak_ptr<ui::Container> rootWeak = root, midWeak, leafWeak;
        Tree() {
            // These locals end with the constructor, after which root is the only owner of mid,
            // and mid the only owner of leaf.
            auto m = std::make_shared<ui::Container>();
            auto l = std::make_shared<ui::Container>();
            root->AddChild(m);
            m->AddChild(l);
            mid = m.get();
            leaf = l.get();
            midWeak = m;
            leafWeak = l;
        }
    };
    using Log = std::vector<std::string>;
    struct Case {
        const char* name;
        void (*setUp)(Tree&, Log&);
        Log expected;
        // Names of the objects that must be destroyed once the bubble is over. Those not listed
        // must still be alive, so holding on too long fails as well as letting go too early.
        Log goneAfterwards;
    };
    const Case cases[] = {
        {"a leaf listener takes its parent out of the tree",
         [](Tree& t, Log& log) {
             t.leaf->AddEventListener("e", [&t, &log] {
                 log.push_back("leaf");
                 // Drops the tree's only reference to mid, and with it leaf, whose listener is
                 // running right now. Both have to live on, and mid and root still hear the event
                 // although they are no longer connected.
                 t.root->RemoveChild(t.mid);
             });
             Say(t.mid, "e", log, "mid");
             Say(t.root.get(), "e", log, "root");
         },
         {"leaf", "mid", "root"},
         {"mid", "leaf"}},
        {"a leaf listener drops the last reference to the root and disposes it",
         [](Tree& t, Log& log) {
             t.leaf->AddEventListener("e", [&t, &log] {
                 log.push_back("leaf");
                 // Moves ownership into the callback, so the last outside reference ends when it
                 // returns. Disposing also clears the listeners up the tree, which is why only
                 // "leaf" is logged.
                 auto root = std::move(t.root);
                 root->Dispose();
             });
             Say(t.mid, "e", log, "mid");
             Say(t.root.get(), "e", log, "root");
         },
         {"leaf"},
         {"root", "mid", "leaf"}},
        {"a mid listener drops the last reference to the root: the root still hears the event",
         [](Tree& t, Log& log) {
             t.mid->AddEventListener("e", [&t, &log] {
                 log.push_back("mid");
                 // Lets go of the root without disposing it, so its listeners are intact and it
                 // still hears the event, unlike in the case above.
                 t.root.reset();
             });
             Say(t.root.get(), "e", log, "root");
         },
         {"mid", "root"},
         {"root", "mid", "leaf"}},
        {"a listener of a bubble inside the bubble takes the middle out; the outer one goes on",
         [](Tree& t, Log& log) {
             t.mid->AddEventListener("e", [&t, &log] {
                 log.push_back("mid");
                 t.leaf->BubbleEvent("inner");
                 // The inner bubble is over, the outer one is not: what it passes is still here.
                 log.push_back(t.midWeak.expired() ? "mid gone" : "mid kept");
             });
             t.leaf->AddEventListener("inner", [&t, &log] {
                 log.push_back("leaf inner");
                 // Takes mid out while both bubbles are running. Mid still hears "inner"
                 // afterwards, since the way up was settled before the removal.
                 t.root->RemoveChild(t.mid);
             });
             Say(t.mid, "inner", log, "mid inner");
             Say(t.root.get(), "inner", log, "root inner");
             Say(t.root.get(), "e", log, "root");
         },
         {"mid", "leaf inner", "mid inner", "root inner", "mid kept", "root"},
         {"mid", "leaf"}},
        {"a capture listener of the root takes the leaf out before the bubbling pass",
         [](Tree& t, Log& log) {
             t.root->AddCapture("e", [&t, &log](EventContext&) {
                 log.push_back("capture root");
                 // The leaf leaves the tree before the way up has begun, yet its listener runs
                 // first: the chain is taken from the tree as it was when the bubble started.
                 t.mid->RemoveChildren();
             });
             Say(t.leaf, "e", log, "leaf");
             Say(t.mid, "e", log, "mid");
             Say(t.root.get(), "e", log, "root");
         },
         {"capture root", "leaf", "mid", "root"},
         {"leaf"}},
        {"a mid listener disposes the mid: its children are disposed, the root still hears it",
         [](Tree& t, Log& log) {
             t.mid->AddEventListener("e", [&t, &log] {
                 log.push_back("mid");
                 // Mid and leaf are both gone afterwards, so disposing also takes mid out of its
                 // parent. The root was already on the chain and is not disposed, so it still
                 // runs.
                 t.mid->Dispose();
             });
             Say(t.root.get(), "e", log, "root");
         },
         {"mid", "root"},
         {"mid", "leaf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        Log log;
        // The listeners keep a reference to this tree, so it must stay where it is until the
        // bubble is over.
        c.setUp(tree, log);
        tree.leaf->BubbleEvent("e");
        EXPECT_EQ(log, c.expected);
        // Read after BubbleEvent has returned but while tree is still in scope, so an object
        // expires only if the case itself let go of it.
        const std::pair<const char*, bool> gone[] = {
            {"root", tree.rootWeak.expired()}, {"mid", tree.midWeak.expired()}, {"leaf", tree.leafWeak.expired()}};
        for (auto [name, expired] : gone)
            EXPECT_EQ(expired, std::find(c.goneAfterwards.begin(), c.goneAfterwards.end(), std::string(name)) !=
                                   c.goneAfterwards.end())
                << name;
    }
}

TEST_F(EventDispatcherTest, AUiObjectRemovedByItsOwnListenerStaysUntilTheBubbleIsOver) {
    auto outer = std::make_shared<ui::GComponent>();
    outer->Init();
    std::weak_ptr<ui::GObject> innerWeak;
    ui::DisplayObject* innerDisplay = nullptr;
    {
        // Made in a block of its own, so that when it closes outer is the only owner of the
        // component.
        auto inner = std::make_shared<ui::GComponent>();
        inner->Init();
        outer->AddChild(inner);
        innerWeak = inner;
        // Kept as a plain pointer to start the bubble from; a shared one would keep the display
        // object alive and blur the check at the end.
        innerDisplay = inner->displayObject().get();
        // Only the outer component holds it; its listener takes it out and disposes it.
        inner->onClick()->Add([this, outer = outer.get(), raw = inner.get()] {
            log_.push_back("inner");
            // Removes and disposes the component from within its own listener. The callback and
            // the display object must still last until the bubble ends, and the outer component
            // hears the click after this.
            outer->RemoveChild(raw, true);
        });
    }
    outer->onClick()->Add([this] { log_.push_back("outer"); });
    innerDisplay->BubbleEvent("onClick");
    EXPECT_EQ(log_, (std::vector<std::string>{"inner", "outer"}));
    // Nothing holds the component once the bubble has ended, so whatever kept it alive meanwhile
    // must have let go.
    EXPECT_TRUE(innerWeak.expired());
}

}  // namespace
}  // namespace stalwyn::test
