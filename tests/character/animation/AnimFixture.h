#pragma once
// Character-animation fixtures: a bare graph of clip nodes for the node and graph tables, and the
// sample package with a few clip assets (looping idle and run, a one-shot attack, a file that is
// no clip) for the cache, the component and the script functions.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/AssetsTestSupport.h"
#include "character/animation/TavroAnimationClipCache.h"
#include "platform/anim/AnimationClip.h"

namespace stalwyn::test {

inline constexpr const char* kIdlePath = "assets/res/extra/anim/idle";
inline constexpr const char* kRunPath = "assets/res/extra/anim/run";
inline constexpr const char* kAttackPath = "assets/res/extra/anim/attack";
inline constexpr const char* kBrokenPath = "assets/res/extra/anim/broken";
inline constexpr const char* kMissingPath = "assets/res/extra/anim/nothing";

inline std::shared_ptr<engine::AnimationClip> MakeClip(const std::string& name, float length,
                                                      engine::WrapMode mode = engine::WrapMode::Loop) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->length = length;
    clip->wrapMode = mode;
    clip->isLooping = mode == engine::WrapMode::Loop;
    return clip;
}

class AnimPackageTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        InitOffline("v1", [](const std::filesystem::path& source) {
            auto clip = [&](const char* file, const char* body) {
                WriteFile(source / "assets/res/extra/anim" / file,
                          std::string(R"({"format":"stalwyn-animclip","version":1,)") + body + "}");
            };
            clip("idle.anim", R"("length":2,"wrapMode":"Loop","loop":true)");
            clip("run.anim", R"("length":0.8,"wrapMode":"Loop","loop":true)");
            clip("attack.anim", R"("length":0.5,"wrapMode":"Once")");
            WriteFile(source / "assets/res/extra/anim/broken.anim", "not a clip");
        });
    }
    void TearDown() override {
        TavroAnim::TavroAnimationClipCache::Shutdown();
        AssetsTest::TearDown();
    }
    size_t ErrorsWith(const std::string& text) const {
        size_t n = 0;
        for (const auto& line : console)
            if (line.rfind("E ", 0) == 0 && line.find(text) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace stalwyn::test
