// The shipped content starts with its first scene once the whole script surface is registered,
// as the host registers it; the launch scene's sound node carries the audio component.
#include <gtest/gtest.h>

#include "client/ScriptSurface.h"
#include "lua/libs/audio/AudioManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/reflect/ContentManifest.h"
#include "platform/reflect/ContentSceneSource.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

class ShippedContentTest : public EngineTest {};

TEST_F(ShippedContentTest, StartsWithItsFirstSceneAndItsAudioComponent) {
    RegisterScriptSurface();
    const std::filesystem::path shipped = std::filesystem::path(STALWYN_SOURCE_DIR) / "content";
    reflect::ContentSceneSource::Install(shipped);
    const auto manifest = reflect::ContentManifest::Read(shipped);
    engine::Scene* first = engine::SceneManager::LoadScene(manifest.firstScene);
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->rootCount(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(shipped / "StreamingAssets"));
    Step();
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->node()->name(), "Sound");
    EXPECT_NE(audio->bgmAudioSource(), nullptr);
}

}  // namespace
}  // namespace stalwyn::test
