// The update dialog's start-up videos over real files: the logo video, then the looping muted
// login video whose first picture lets the update start; every missing video falls back.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/fsm/SimpleFsm.h"
#include "lua/libs/VideoFileWriter.h"
#include "lua/libs/video/EngineVideoController.h"
#include "platform/device/Application.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/video/VideoPlayer.h"
#include "startup/entry/StartGame.h"
#include "startup/entry/UpdateDialog.h"
#include "support/EngineFixture.h"

namespace stalwyn {
namespace {

namespace fs = std::filesystem;

// Plays small generated videos through a real StartGame entry, its video node and the player on
// it, and watches how UpdateDialog moves through its start-up phases. SetUp builds the entry and
// waits until it is initialised; each test then decides which files or nodes exist before it
// creates the dialog. Frames are stepped by hand while files load on a worker thread, so the tests
// wait on conditions, not on frame counts. The callback given to InitWidgetComponent counts how
// often the update starts.
class UpdateDialogVideoTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EngineVideoController::ResetSharedVolume();
        // An empty builder adds nothing to the state machine, so the entry initialises without
        // running a start sequence of its own.
        StartGame::SetSequenceBuilder([](SimpleFsm&) {});
        node_ = engine::Node::Create("Entry");
        entry_ = std::make_shared<StartGame>();
        // The video node and its components are in place before the entry is attached to its own
        // node below, so the entry has them from its first frame.
        entry_->EngineVideoNode = engine::Node::Create("EngineVideoNode");
        player_ = entry_->EngineVideoNode->AddComponent<video::VideoPlayer>();
        entry_->EngineVideoNode->AddComponent<EngineVideoController>();
        node_->AddComponent(entry_);
        EXPECT_TRUE(StepUntil([] { return StartGame::isInitialized(); }));
        fs::create_directories(Dir());
    }
    void TearDown() override {
        // The dialog goes first, while the entry and the player it works with still exist.
        dialog_.reset();
        // The node may already be gone: one test destroys it and clears the pointer.
        if (entry_ && entry_->EngineVideoNode) engine::Object::DestroyImmediate(entry_->EngineVideoNode);
        if (node_) engine::Object::DestroyImmediate(node_);
        entry_.reset();
        StartGame::ResetHooks();
        // The volume is shared between tests, and the login video leaves it at 0.
        EngineVideoController::ResetSharedVolume();
        EngineTest::TearDown();
    }
    static fs::path Dir() { return fs::path(engine::Application::streamingAssetsPath()) / "StartupVideo"; }
    /// Steps frames of 0.1 s until `done`; the files are read on a worker thread, so only a
    /// deadline far beyond any disk bounds the wait.
    template <class Pred>
    bool StepUntil(Pred done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Step(1, 0.1f);
            std::this_thread::yield();
        }
        // Asks once more after the loop, so a condition met by the last step still counts and a
        // timeout returns false. The predicate therefore runs again after it was true and must
        // bear that.
        return done();
    }

    std::shared_ptr<engine::Node> node_;
    std::shared_ptr<StartGame> entry_;
    std::shared_ptr<video::VideoPlayer> player_;
    std::unique_ptr<UpdateDialog> dialog_;
};

TEST_F(UpdateDialogVideoTest, TheUpdateStartsAtTheLoginVideosFirstPictureNotTheLogos) {
    // Five frames at 10 per second last 0.5 s, about five steps; the login video below lasts 1 s.
    test::WriteTestVideo((Dir() / "LOGO01.mp4").string(), {.frames = 5, .fps = 10});
    test::WriteTestVideo((Dir() / "LoginShow.mp4").string(), {.frames = 10, .fps = 10});
    dialog_ = std::make_unique<UpdateDialog>();
    int starts = 0;
    bool sawLogoPlaying = false;
    dialog_->InitWidgetComponent([&] { ++starts; });
    EXPECT_EQ(dialog_->startupVideoPhase(), UpdateDialog::StartupVideoPhase::Logo);
    EXPECT_EQ(starts, 0);
    ASSERT_TRUE(StepUntil([&] {
        // Sampled on every poll, since the logo phase is already over by the time starts goes up.
        if (dialog_->startupVideoPhase() == UpdateDialog::StartupVideoPhase::Logo && player_->isPlaying())
            sawLogoPlaying = true;
        return starts > 0;
    }));
    EXPECT_TRUE(sawLogoPlaying);
    EXPECT_EQ(dialog_->startupVideoPhase(), UpdateDialog::StartupVideoPhase::Login);
    EXPECT_TRUE(player_->isLooping);
    EXPECT_EQ(EngineVideoController::videoVolume(), 0.0f);
    EXPECT_EQ(dialog_->content().page, 0);
    EXPECT_TRUE(dialog_->content().videoVisible);
    // The login video loops on; the update started once.
    Step(30, 0.1f);
    EXPECT_TRUE(player_->isPlaying());
    EXPECT_EQ(starts, 1);
    dialog_->Destory();
    EXPECT_FALSE(player_->isPlaying());
}

TEST_F(UpdateDialogVideoTest, MissingVideosFallBackToNoVideo) {
    dialog_ = std::make_unique<UpdateDialog>();
    int starts = 0;
    dialog_->InitWidgetComponent([&] { ++starts; });
    // Finding out that the files are missing takes frames too, so the fallback is awaited, not
    // expected at once.
    ASSERT_TRUE(StepUntil([&] { return starts > 0; }));
    EXPECT_EQ(dialog_->startupVideoPhase(), UpdateDialog::StartupVideoPhase::None);
    EXPECT_FALSE(dialog_->content().videoVisible);
    EXPECT_TRUE(dialog_->content().visible);
}

TEST_F(UpdateDialogVideoTest, WithoutAVideoNodeTheUpdateStartsDuringInitialisation) {
    engine::Object::DestroyImmediate(entry_->EngineVideoNode);
    // Clearing the pointer leaves the entry with no node at all and makes TearDown skip it.
    entry_->EngineVideoNode.reset();
    dialog_ = std::make_unique<UpdateDialog>();
    int starts = 0;
    dialog_->InitWidgetComponent([&] { ++starts; });
    // No frame was stepped: the callback ran inside InitWidgetComponent.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(dialog_->content().page, 0);
}

}  // namespace
}  // namespace stalwyn
