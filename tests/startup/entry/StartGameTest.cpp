// The entry component: what runs before and after initialisation, the per-frame order, the
// main-thread queue, errors at the frame boundary, the single-instance rule and quitting.
#include <gtest/gtest.h>

#include <memory>

#include <functional>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/log/Log.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "startup/entry/StartGame.h"
#include "startup/entry/StartupState.h"
#include "startup/entry/UpdateDialog.h"
#include "support/EngineFixture.h"

namespace stalwyn {
namespace {

using Trace = std::vector<std::string>;

/// A state that records its calls and finishes when told.
class RecordingState final : public StartupState {
public:
    // The trace is held by reference: both states and the fixture's hooks write into one list, so
    // the order between them can be compared. It must outlive the state.
    RecordingState(Trace& trace, std::string tag) : trace_(trace), tag_(std::move(tag)) {}
    void Update() override {
        trace_.push_back(tag_ + ".Update");
        if (throwInUpdate) throw std::runtime_error("state failed");
        // Only the flag is set here. The sequence acts on it in the next frame, where the exit and
        // the next state's entry follow.
        if (finishInUpdate) _isFinish = true;
    }
    void Exit() override { trace_.push_back(tag_ + ".Exit"); }
    bool finishInUpdate = false;
    bool throwInUpdate = false;

protected:
    void OnEnter() override { trace_.push_back(tag_ + ".Enter"); }

private:
    Trace& trace_;
    std::string tag_;
};

// StartGame takes its sequence and its observer from static hooks, so they are set here before a
// component exists and reset after each test. Both hooks capture the fixture and must not outlast
// it.
class StartGameTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        first_ = std::make_shared<RecordingState>(trace_, "First");
        second_ = std::make_shared<RecordingState>(trace_, "Second");
        // Both states are of one class, so the observer announces "RecordingState" for either; the
        // tags First and Second tell them apart in the trace.
        StartGame::SetSequenceBuilder([this](SimpleFsm& fsm) {
            fsm.AddState(first_);
            fsm.AddState(second_);
        });
        StartGame::SetStateObserver([this](const std::string& name) { trace_.push_back("observed " + name); });
        consoleId_ = engine::Console::Subscribe([this](const std::string& text, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Exception) exceptions_.push_back(text);
            if (type == engine::LogType::Warning) warnings_.push_back(text);
        });
    }
    void TearDown() override {
        // Unsubscribed first: the callback writes into the fixture, and what the destruction below
        // logs is not part of a test.
        engine::Console::Unsubscribe(consoleId_);
        if (node_) engine::Object::DestroyImmediate(node_);
        node_.reset();
        entry_.reset();
        StartGame::ResetHooks();
        Log::CloseAll();
        EngineTest::TearDown();
    }
    // Adds the component and steps frames until start-up has finished. A test then begins with
    // First already entered and two lines in the trace; one that compares later calls clears them
    // first.
    std::shared_ptr<StartGame> Create() {
        node_ = engine::Node::Create("Entry");
        entry_ = node_->AddComponent<StartGame>();
        // The start-up routine waits for the tracking settings (read off the main thread) first;
        // nothing of the sequence runs before.
        EXPECT_TRUE(StepUntil([this] {
            // Tested before the emptiness check: once initialisation has completed, the trace
            // already holds the first state's announcement and entry.
            if (StartGame::isInitialized()) return true;
            EXPECT_TRUE(trace_.empty());
            return false;
        }));
        return entry_;
    }

    Trace trace_;
    std::vector<std::string> exceptions_;
    std::vector<std::string> warnings_;
    std::shared_ptr<RecordingState> first_, second_;
    std::shared_ptr<engine::Node> node_;
    std::shared_ptr<StartGame> entry_;
    engine::Console::SubscriptionId consoleId_ = 0;
};

TEST_F(StartGameTest, RunsTheSequenceThenTheDrainEachFrameOnceInitialised) {
    Create();
    ASSERT_TRUE(StartGame::isInitialized());
    EXPECT_EQ(StartGame::instance(), entry_.get());
    // The first state was entered by the start-up routine, and announced.
    EXPECT_EQ(trace_, (Trace{"observed RecordingState", "First.Enter"}));
    trace_.clear();
    entry_->RunOnMainThread([this] { trace_.push_back("action"); });
    first_->finishInUpdate = true;
    Step();
    // The state's update comes before the drain, though the action was queued before the frame
    // began.
    EXPECT_EQ(trace_, (Trace{"First.Update", "action"}));
    trace_.clear();
    Step();
    // One frame covers the whole change: the finished state leaves, and the next is announced,
    // entered and updated at once. First is not updated again.
    EXPECT_EQ(trace_, (Trace{"First.Exit", "observed RecordingState", "Second.Enter", "Second.Update"}));
}

// An action that queues another sees it run in the same drain; a throwing action ends the
// frame's drain and the rest run in the next frame's.
TEST_F(StartGameTest, ActionsQueuedDuringTheDrainRunInItAndAThrowingActionEndsIt) {
    Create();
    Trace ran;
    entry_->RunOnMainThread([&] {
        ran.push_back("a");
        entry_->RunOnMainThread([&] { ran.push_back("queued by a"); });
    });
    entry_->RunOnMainThread([&] { ran.push_back("b"); });
    Step();
    EXPECT_EQ(ran, (Trace{"a", "b", "queued by a"}));

    ran.clear();
    entry_->RunOnMainThread([&] { ran.push_back("before"); });
    entry_->RunOnMainThread([] { throw std::runtime_error("action failed"); });
    entry_->RunOnMainThread([&] { ran.push_back("after"); });
    Step();
    EXPECT_EQ(ran, (Trace{"before"}));
    ASSERT_EQ(exceptions_.size(), 1u);
    EXPECT_NE(exceptions_[0].find("action failed"), std::string::npos);
    Step();
    // The throwing action has left the queue; were it still at the front, it would end this drain
    // too and "after" would not run.
    EXPECT_EQ(ran, (Trace{"before", "after"}));
    EXPECT_THROW(entry_->RunOnMainThread(nullptr), std::invalid_argument);
}

// A self-requeuing action runs at most the bound in one frame; the drain says so and goes on in
// the next frame.
TEST_F(StartGameTest, TheDrainStopsAtItsBoundPerFrame) {
    Create();
    auto count = std::make_shared<size_t>(0);
    auto again = std::make_shared<std::function<void()>>();
    *again = [count, again, this] {
        // The limit of three times the bound keeps the chain requeuing through both frames tested:
        // with a bound of 10000, the count is 10000 after the first and 20000 after the second.
        if (++*count < 3 * StartGame::kMaxActionsPerFrame) entry_->RunOnMainThread(*again);
    };
    entry_->RunOnMainThread(*again);
    Step();
    EXPECT_EQ(*count, StartGame::kMaxActionsPerFrame);
    EXPECT_NE(std::find(warnings_.begin(), warnings_.end(),
                        "main-thread actions: 10000 ran this frame; the rest run next frame"),
              warnings_.end());
    Step();
    EXPECT_EQ(*count, 2 * StartGame::kMaxActionsPerFrame);
    *again = nullptr;  // breaks the cycle the closure holds
}

TEST_F(StartGameTest, ActionsFromOtherThreadsRunInQueueOrderOnTheMainThread) {
    Create();
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> order;
    bool offMain = false;
    std::thread producer([&] {
        for (int i = 0; i < 100; ++i)
            ASSERT_TRUE(StartGame::Post([&, i] {
                order.push_back(i);
                offMain |= std::this_thread::get_id() != mainThread;
            }));
    });
    // Joined before the frame, so all 100 actions are queued when the drain starts and the
    // producer is done with the locals it refers to.
    producer.join();
    Step();
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
    EXPECT_FALSE(offMain);
}

TEST_F(StartGameTest, AFailingStateIsLoggedAndTheFrameGoesOn) {
    Create();
    first_->throwInUpdate = true;
    bool drained = false;
    entry_->RunOnMainThread([&] { drained = true; });
    Step();
    // The state's exception does not cost the frame its drain, which still runs after the failed
    // update.
    EXPECT_TRUE(drained);
    ASSERT_EQ(exceptions_.size(), 1u);
    EXPECT_NE(exceptions_[0].find("state failed"), std::string::npos);
}

TEST_F(StartGameTest, ASecondEntryComponentDestroysTheFirstOnesNodeAndStartsAgain) {
    Create();
    // Held apart because node_ is about to name the new node, and TearDown destroys only that one.
    auto oldNode = node_;
    std::weak_ptr<StartGame> oldEntry = entry_;
    // First was announced during Create; with the trace cleared, an announcement below can only
    // come from the new component's start.
    trace_.clear();
    node_ = engine::Node::Create("Entry2");
    entry_ = node_->AddComponent<StartGame>();
    Step();
    EXPECT_EQ(StartGame::instance(), entry_.get());
    EXPECT_FALSE(oldNode->IsAlive());
    EXPECT_NE(std::find(trace_.begin(), trace_.end(), "observed RecordingState"), trace_.end());
}

TEST_F(StartGameTest, DestoryAllClosesTheDialogOnceAndQuitListenersHearTheQuit) {
    Create();
    entry_->DestoryAll();  // no dialog: nothing
    auto dialog = std::make_shared<UpdateDialog>();
    entry_->SetLogicUpdateDialog(dialog);
    // Closing also lets go of the dialog, so the call after it finds none, as the first did.
    entry_->DestoryAll();
    EXPECT_TRUE(dialog->destroyed());
    EXPECT_EQ(entry_->LogicUpdateDialog(), nullptr);
    entry_->DestoryAll();

    Trace heard;
    entry_->AddQuitListener([&] { heard.push_back("client"); });
    const auto id = entry_->AddQuitListener([&] { heard.push_back("removed"); });
    entry_->AddQuitListener([&] { heard.push_back("preload End"); });
    entry_->RemoveQuitListener(id);
    entry_->NotifyApplicationQuit();
    EXPECT_EQ(heard, (Trace{"client", "preload End"}));
}

}  // namespace
}  // namespace stalwyn
