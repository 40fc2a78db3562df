/*
 * Gives each engine test a reset engine and its own temporary folders, and manages what lasts for
 * the whole test program. Resets registered with AddClientReset run at the start and end of every
 * engine test, and once more from a listener when any test ends, so a reset must tolerate being
 * repeated. Libraries given to StartLibraries are started before the first test and stopped after
 * the last. Both registrations belong before the tests run.
 */
#include "support/EngineFixture.h"

#include <atomic>
#include <random>
#include <unistd.h>

#include <utility>
#include <vector>

#include "platform/device/Application.h"
#include "platform/device/Console.h"

namespace stalwyn::test {

namespace {

// A local static is built on first use, so registering from another source file's static
// initialiser works in whatever order those run.
std::vector<void (*)()>& ClientResets() {
    static std::vector<void (*)()> resets;
    return resets;
}

class ClientResetAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { RunClientResets(); }
};

// Holds plain pointers, so the libraries must outlive the test run. They stop in reverse order, so
// a later one never outlasts an earlier one it may build on.
class LibrariesStarted : public ::testing::Environment {
public:
    explicit LibrariesStarted(std::vector<const engine::Library*> libraries) : libraries_(std::move(libraries)) {}
    void SetUp() override {
        for (const engine::Library* library : libraries_) engine::Engine::Get().Start(*library);
    }
    void TearDown() override {
        for (auto it = libraries_.rbegin(); it != libraries_.rend(); ++it) engine::Engine::Get().Stop(**it);
    }

private:
    std::vector<const engine::Library*> libraries_;
};

}  // namespace

// The result is always true; it only lets the call initialise a constant at namespace scope.
// GoogleTest takes ownership of the environment.
bool StartLibraries(std::initializer_list<const engine::Library*> libraries) {
    ::testing::AddGlobalTestEnvironment(new LibrariesStarted(std::vector<const engine::Library*>(libraries)));
    return true;
}

void AddClientReset(void (*reset)()) {
    // Only the first registration adds the listener; a second one would run the whole list twice
    // per test.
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
        // create_directory returns false for a folder that already exists, and the loop then tries
        // a new counter and random number.
        dataRoot_ = std::filesystem::temp_directory_path() /
                    ("stalwyn-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                     "-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(dataRoot_));
    std::filesystem::create_directories(dataRoot_ / "persistent");
    std::filesystem::create_directories(dataRoot_ / "streaming");
    std::filesystem::create_directories(dataRoot_ / "temp");
    engine::Engine::Reset();
    engine::Application::RestoreDefaults();
    engine::Application::SetPersistentDataPath((dataRoot_ / "persistent").string());
    engine::Application::SetStreamingAssetsPath((dataRoot_ / "streaming").string());
    engine::Application::SetTemporaryCachePath((dataRoot_ / "temp").string());
    // This path is only named; unlike the other three, its folder is not created.
    engine::Application::SetDataPath((dataRoot_ / "data").string());
}

void EngineTest::TearDown() {
    // The resets run while the engine they may still use is in place.
    RunClientResets();
    engine::Engine::Reset();
    // Console listeners of this test capture the fixture, which is about to go.
    engine::Console::Reset();
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing; at worst the folder stays behind.
    std::filesystem::remove_all(dataRoot_, ec);
}

}  // namespace stalwyn::test
