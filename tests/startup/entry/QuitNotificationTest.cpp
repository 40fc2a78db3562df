// The application's quit as the entry component sends it: the scripts first, the entry's own
// listeners, then every subscriber of the application's quitting notification; the preload trace
// ends with "End", a listener that throws does not stop the others.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assets/templates/PreLoadHelper.h"
#include "core/fsm/SimpleFsm.h"
#include "platform/device/Application.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "startup/entry/StartGame.h"
#include "support/EngineFixture.h"

namespace stalwyn {
namespace {

class QuitNotificationTest : public test::EngineTest {
protected:
    void TearDown() override {
        for (auto& n : nodes_) engine::Object::DestroyImmediate(n);
        nodes_.clear();
        StartGame::ResetHooks();
        EngineTest::TearDown();
    }
    std::vector<std::shared_ptr<engine::Node>> nodes_;
};

TEST_F(QuitNotificationTest, TheEntrysListenersThenTheApplicationsSubscribersHearTheQuit) {
    StartGame::SetSequenceBuilder([](SimpleFsm&) {});
    nodes_.push_back(engine::Node::Create("Entry"));
    auto entry = nodes_.back()->AddComponent<StartGame>();
    nodes_.push_back(engine::Node::Create("PreLoad"));
    nodes_.back()->AddComponent<PreLoadHelper>();
    Step();
    PreLoadHelper::WriteLine("assets/res/ui/main");

    std::vector<std::string> heard;
    entry->AddQuitListener([&] { heard.push_back("entry"); });
    const auto throwing = engine::Application::AddQuittingListener([] { throw std::runtime_error("listener broke"); });
    const auto second = engine::Application::AddQuittingListener([&] { heard.push_back("application"); });
    const auto removed = engine::Application::AddQuittingListener([&] { heard.push_back("removed"); });
    engine::Application::RemoveQuittingListener(removed);
    entry->NotifyApplicationQuit();
    EXPECT_EQ(heard, (std::vector<std::string>{"entry", "application"}));

    std::ifstream trace(std::filesystem::path(engine::Application::streamingAssetsPath()) / "PreLoad.txt");
    std::stringstream text;
    text << trace.rdbuf();
    EXPECT_EQ(text.str(), "assets/res/ui/main\nEnd\n");
    engine::Application::RemoveQuittingListener(throwing);
    engine::Application::RemoveQuittingListener(second);

    // A destroyed preload helper no longer writes.
    engine::Object::DestroyImmediate(nodes_.back());
    nodes_.pop_back();
    entry->NotifyApplicationQuit();
    std::ifstream again(std::filesystem::path(engine::Application::streamingAssetsPath()) / "PreLoad.txt");
    std::stringstream after;
    after << again.rdbuf();
    EXPECT_EQ(after.str(), "assets/res/ui/main\nEnd\n");
}

}  // namespace
}  // namespace stalwyn
