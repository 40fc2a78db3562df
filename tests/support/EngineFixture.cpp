#include "support/EngineFixture.h"

#include <atomic>
#include <unistd.h>

#include "platform/engine/Application.h"
#include "platform/engine/Console.h"

namespace stalwyn::test {

void EngineTest::SetUp() {
    static std::atomic<int> counter{0};
    dataRoot_ = std::filesystem::temp_directory_path() /
                ("stalwyn-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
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
    engine::Engine::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dataRoot_, ec);
}

}  // namespace stalwyn::test
