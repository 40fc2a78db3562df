#include "support/EngineFixture.h"

#include <atomic>
#include <random>
#include <unistd.h>

#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Console.h"

namespace stalwyn::test {

namespace {

std::vector<void (*)()>& ClientResets() {
    static std::vector<void (*)()> resets;
    return resets;
}

class ClientResetAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { RunClientResets(); }
};

}  // namespace

void AddClientReset(void (*reset)()) {
    if (ClientResets().empty())
        ::testing::UnitTest::GetInstance()->listeners().Append(new ClientResetAfterEachTest);
    ClientResets().push_back(reset);
}

void RunClientResets() {
    for (auto reset : ClientResets()) reset();
}

void EngineTest::SetUp() {
    RunClientResets();
    static std::atomic<int> counter{0};
    std::random_device random;
    // A folder no earlier process left behind: a test killed or stopped before its tear-down
    // leaves its folder, and process ids come round again in a long run.
    do {
        dataRoot_ = std::filesystem::temp_directory_path() /
                    ("stalwyn-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                     "-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(dataRoot_));
    std::filesystem::create_directories(dataRoot_ / "persistent");
    std::filesystem::create_directories(dataRoot_ / "streaming");
    std::filesystem::create_directories(dataRoot_ / "temp");
    engine::Engine::Reset();
    engine::Application::ResetForTests();
    engine::Application::SetPersistentDataPath((dataRoot_ / "persistent").string());
    engine::Application::SetStreamingAssetsPath((dataRoot_ / "streaming").string());
    engine::Application::SetTemporaryCachePath((dataRoot_ / "temp").string());
    engine::Application::SetDataPath((dataRoot_ / "data").string());
}

void EngineTest::TearDown() {
    RunClientResets();
    engine::Engine::Reset();
    // Console listeners of this test capture the fixture, which is about to go.
    engine::Console::ResetForTests();
    std::error_code ec;
    std::filesystem::remove_all(dataRoot_, ec);
}

}  // namespace stalwyn::test
