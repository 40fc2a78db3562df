#pragma once
// Fixture for tests that need the engine: a fresh engine on the manual clock and temporary data
// folders, torn down after the test.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <initializer_list>

#include "platform/engine/Engine.h"
#include "platform/engine/Library.h"
#include "platform/engine/Time.h"

namespace stalwyn::test {

/// Work that runs before the engine is reset, at the start and the end of every engine test (and
/// after every other test): the shutdowns of the modules a program uses (support/modules), so
/// that each test starts from facades that hold nothing.
void AddClientReset(void (*reset)());
void RunClientResets();

/// Starts the ticks of `libraries` for the whole program once its tests begin, as the client
/// context starts them for the client. Call at namespace scope:
///   const bool started = test::StartLibraries({&tween::TweenLibrary()});
bool StartLibraries(std::initializer_list<const engine::Library*> libraries);

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs `frames` frames of `dt` seconds each.
    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) engine::Engine::Get().Step(dt);
    }

    /// Steps frames of `dt` seconds until `done` holds. Work on other threads (files, sockets)
    /// bounds no frame count, so only a real-time deadline far beyond any answer keeps a broken
    /// test from hanging; a slow but working one always gets there.
    template <class Pred>
    bool StepUntil(Pred done, float dt = 1.0f / 60.0f) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step(1, dt);
            std::this_thread::yield();
        }
        return true;
    }

    std::filesystem::path dataRoot_;
};

}  // namespace stalwyn::test
