#pragma once
// Fixture for tests that need the engine: a fresh engine on the manual clock and temporary data
// folders, torn down after the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace stalwyn::test {

/// Work that runs before the engine is reset, at the start and the end of every engine test (and
/// after every other test): the client's module shutdowns, added by the client test support, so
/// that each test starts from a client whose facades hold nothing.
void AddClientReset(void (*reset)());
void RunClientResets();

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs `frames` frames of `dt` seconds each.
    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) engine::Engine::Get().Step(dt);
    }

    std::filesystem::path dataRoot_;
};

}  // namespace stalwyn::test
