// Reading streaming-asset texts in a routine: a real file, a missing one, a refused path.
#include "core/files/StreamingAssetsLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "support/EngineFixture.h"

using namespace stalwyn;
namespace fs = std::filesystem;

namespace {

// StartCoroutine is called on a component, so the tests attach this empty one to a node to run the
// loader's routine.
class Host : public engine::Component {};

// An empty text alone can't tell "called with none" from "never called", so the calls are counted
// beside it; a count above 1 also shows a callback that ran twice.
struct Outcome {
    int calls = 0;
    std::optional<std::string> text;
};

class StreamingAssetsLoaderTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        // Only errors are collected, so plain logs and warnings don't disturb the counts the tests
        // check. The handler captures this, so it must not run once the fixture is gone.
        subscription = engine::Console::Subscribe(
            [this](const std::string& condition, const std::string&, engine::LogType type) {
                std::lock_guard lock(mutex);
                if (type == engine::LogType::Error) consoleErrors.push_back(condition);
            });
        host = engine::Node::Create("host")->AddComponent<Host>();
        streaming = dataRoot_ / "streaming";
    }
    void TearDown() override {
        engine::Console::Reset();
        EngineTest::TearDown();
    }

    // Starts the routine, lets the engine run two steps and returns what the callback stored. The
    // callback writes into a local by reference, so the load has to end within those steps.
    Outcome Read(const std::string& relativePath) {
        Outcome outcome;
        host->StartCoroutine(StreamingAssetsLoader::ReadTextFileAsync(
            relativePath, [&outcome](const std::optional<std::string>& text) {
                ++outcome.calls;
                outcome.text = text;
            }));
        Step(2);
        return outcome;
    }

    std::mutex mutex;
    std::vector<std::string> consoleErrors;
    engine::Console::SubscriptionId subscription = 0;
    std::shared_ptr<Host> host;
    fs::path streaming;
};

TEST_F(StreamingAssetsLoaderTest, ReadsATextBelowTheStreamingAssets) {
    fs::create_directories(streaming / "QualityCfgTemplate");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // read starts.
    std::ofstream(streaming / "QualityCfgTemplate" / "ConstCfg.json") << R"({"DefaultLevel":2})";
    const Outcome outcome = Read("QualityCfgTemplate/ConstCfg.json");
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.text, std::optional<std::string>(R"({"DefaultLevel":2})"));
    EXPECT_TRUE(consoleErrors.empty());
}

TEST_F(StreamingAssetsLoaderTest, MissingFileGivesNoneAndAConsoleError) {
    const Outcome outcome = Read("TrackConfig.json");
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.text.has_value());
    ASSERT_EQ(consoleErrors.size(), 1u);
    const std::string& line = consoleErrors[0];
    // Only the two ends of the message are fixed; the reason between them is left open. The path
    // here is the full one, while a refused path is reported as the caller gave it.
    EXPECT_TRUE(line.starts_with("Error reading file: ")) << line;
    EXPECT_TRUE(line.ends_with("\nPath: " + (streaming / "TrackConfig.json").string())) << line;
}

TEST_F(StreamingAssetsLoaderTest, PathsLeavingTheStreamingAssetsAreRefused) {
    // The target exists, so an empty result below comes from the refusal and not from a missing
    // file.
    std::ofstream(dataRoot_ / "secret.txt") << "outside";
    // Links planted inside the folder lead out of it just the same.
    std::filesystem::create_symlink(dataRoot_ / "secret.txt", dataRoot_ / "streaming" / "link");
    std::filesystem::create_directory_symlink(dataRoot_, dataRoot_ / "streaming" / "up");
    // In order: a step to the parent, an absolute path, a link to a file, a link to a folder with
    // a file behind it, and a name with a zero byte. That last one needs its explicit length of
    // 10, or the string would end at the zero byte and repeat "link".
    for (const std::string& path :
         std::vector<std::string>{"../secret.txt", (dataRoot_ / "secret.txt").string(), "link",
                                  "up/secret.txt", std::string("link\0.json", 10)}) {
        SCOPED_TRACE(path);
        // Errors pile up across the loop, so without this the count of 1 would fail from the
        // second path on.
        consoleErrors.clear();
        const Outcome outcome = Read(path);
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_FALSE(outcome.text.has_value());
        ASSERT_EQ(consoleErrors.size(), 1u);
        EXPECT_EQ(consoleErrors[0],
                  "Error reading file: the path leaves the streaming-assets folder\nPath: " + path);
    }
}

TEST_F(StreamingAssetsLoaderTest, AMissingCallbackIsSkipped) {
    std::ofstream(streaming / "a.txt") << "text";
    host->StartCoroutine(StreamingAssetsLoader::ReadTextFileAsync("a.txt", nullptr));
    host->StartCoroutine(StreamingAssetsLoader::ReadTextFileAsync("absent.txt", nullptr));
    Step(2);
    // Both routines have ended, with or without a file to read. The single error belongs to the
    // absent file, which is reported even when nobody takes the result.
    EXPECT_EQ(engine::Engine::Get().routineCount(), 0u);
    EXPECT_EQ(consoleErrors.size(), 1u);
}

}  // namespace
