// The shipped content starts with its first scene once the whole script surface is registered,
// as the host registers it: the scene's entry node carries the entry component with its
// references to the persistent nodes, each carrying what the client expects of it.
#include <gtest/gtest.h>

#include "character/story/CharacterEyeBlinkManager.h"
#include "client/ScriptSurface.h"
#include "core/log/Log.h"
#include "lua/libs/audio/AudioManager.h"
#include "lua/libs/input/DeviceForwarders.h"
#include "lua/libs/video/EngineVideoController.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/reflect/ContentManifest.h"
#include "platform/reflect/ContentSceneSource.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/ui/display/StageCamera.h"
#include "platform/video/VideoPlayer.h"
#include "startup/entry/StartGame.h"
#include "startup/sdk/login/AndroidMessage.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

class ShippedContentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The entry component's own start-up sequence is not under test here.
        StartGame::SetSequenceBuilder([](SimpleFsm&) {});
    }
    void TearDown() override {
        StartGame::ResetHooks();
        Log::CloseAll();
        EngineTest::TearDown();
    }
};

TEST_F(ShippedContentTest, FirstSceneCarriesTheEntryComponentWithItsPersistentNodes) {
    RegisterScriptSurface();
    const std::filesystem::path shipped = std::filesystem::path(STALWYN_SOURCE_DIR) / "content";
    reflect::ContentSceneSource::Install(shipped);
    const auto manifest = reflect::ContentManifest::Read(shipped);
    engine::Scene* first = engine::SceneManager::LoadScene(manifest.firstScene);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(shipped / "StreamingAssets"));

    std::shared_ptr<StartGame> entry;
    for (const auto& root : first->rootNodes())
        if (!entry) entry = root->GetComponentInChildren<StartGame>(true);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->node()->name(), "Entry");
    EXPECT_EQ(entry->resolutionType, ResolutionType::Height);

    struct Expected {
        const char* field;
        std::shared_ptr<engine::Node> node;
        bool carries;
    };
    const Expected expected[] = {
        {"SoundObject", entry->SoundObject, entry->SoundObject && entry->SoundObject->GetComponent<AudioManager>()},
        {"StageCamera", entry->StageCamera,
         entry->StageCamera && entry->StageCamera->GetComponent<ui::StageCamera>() &&
             entry->StageCamera->GetComponent<engine::Camera>()},
        {"CellphoneShakeObject", entry->CellphoneShakeObject,
         entry->CellphoneShakeObject && entry->CellphoneShakeObject->GetComponent<CellphoneShakeObject>()},
        {"CharacterEyeBlinkManager", entry->CharacterEyeBlinkManager,
         entry->CharacterEyeBlinkManager &&
             entry->CharacterEyeBlinkManager->GetComponent<character::CharacterEyeBlinkManager>()},
        {"ScreenOrientationObject", entry->ScreenOrientationObject,
         entry->ScreenOrientationObject && entry->ScreenOrientationObject->GetComponent<ScreenOrientationObject>()},
        {"GyroObject", entry->GyroObject, entry->GyroObject && entry->GyroObject->GetComponent<GyroObject>()},
        {"SdkMessageReceiver", entry->SdkMessageReceiver,
         entry->SdkMessageReceiver && entry->SdkMessageReceiver->GetComponent<AndroidMessage>()},
        {"EngineVideoNode", entry->EngineVideoNode,
         entry->EngineVideoNode && entry->EngineVideoNode->GetComponent<video::VideoPlayer>() &&
             entry->EngineVideoNode->GetComponent<EngineVideoController>()},
        {"TemplateSceneNode", entry->TemplateSceneNode, entry->TemplateSceneNode != nullptr},
    };
    for (const auto& e : expected) {
        ASSERT_NE(e.node, nullptr) << e.field;
        EXPECT_TRUE(e.carries) << e.field << " lacks its component";
    }
    ASSERT_NE(entry->BaseCamera, nullptr);
    EXPECT_EQ(entry->BaseCamera->node()->name(), "MainCamera");
    // The stage camera waits, switched off, for the application set-up.
    EXPECT_FALSE(entry->StageCamera->GetComponent<ui::StageCamera>()->enabled());

    // The start-up routine waits for the tracking settings first.
    ASSERT_TRUE(StepUntil([] { return StartGame::isInitialized(); }));
    EXPECT_EQ(StartGame::instance(), entry.get());
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->node(), entry->SoundObject.get());
    EXPECT_NE(audio->bgmAudioSource(), nullptr);
    EXPECT_EQ(character::CharacterEyeBlinkManager::Instance()->node(), entry->CharacterEyeBlinkManager.get());
}

}  // namespace
}  // namespace stalwyn::test
