// The source wrapper with its own asset id, and the built-in music player.
#include <gtest/gtest.h>

#include "lua/libs/AudioTestSupport.h"
#include "lua/libs/audio/OneShotMusicPlayer.h"
#include "lua/libs/audio/StalwynAudioSource.h"
#include "platform/device/Application.h"
#include "platform/engine/Scene.h"

namespace stalwyn::test {
namespace {

// Checks when StalwynAudioSource gives its asset id back, and that OneShotMusicPlayer plays on a
// named root in the kept scene and clears it away. The wrapper tests load a clip, remember its id
// and ask ResourceLoader whether it is still held after playback, a reload, a release or the
// node's destruction. The player tests look for the node by name, since the player is static and
// hands out no object.
constexpr const char* kBundle = "sound/audioclip/ui.assetpack";

/// A live root of the kept scene named `name`, or null.
std::shared_ptr<engine::Node> KeptRoot(const std::string& name) {
    // Without a kept scene there can be no such root, so null is a plain "not found" here.
    engine::Scene* kept = engine::SceneManager::KeptScene();
    if (kept == nullptr) return nullptr;
    for (const auto& root : kept->rootNodes())
        if (engine::IsAlive(root) && root->name() == name) return root;
    return nullptr;
}

class StalwynAudioSourceTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        speaker = engine::Node::Create("Speaker");
        wrapper = speaker->AddComponent<StalwynAudioSource>();
        // One frame for the new component to start up before a test uses it.
        Step();
    }
    std::shared_ptr<engine::Node> speaker;
    std::shared_ptr<StalwynAudioSource> wrapper;
};

TEST_F(StalwynAudioSourceTest, TheIdIsHeldWhileItPlaysAndGivenBackAfter) {
    ASSERT_NE(wrapper->source(), nullptr);
    wrapper->Load(kBundle, "Click");
    const int64_t id = wrapper->assetId();
    ASSERT_TRUE(ResourceLoader::HoldsAsset(id));
    // Load works at once: the clip is there without a step, unlike the loads of AudioManager.
    ASSERT_NE(wrapper->source()->clip(), nullptr);
    wrapper->setVolume(0.5f);
    wrapper->setPitch(1.0f);
    wrapper->setPriority(3);
    EXPECT_FLOAT_EQ(wrapper->volume(), 0.5f);
    EXPECT_EQ(wrapper->priority(), 3);
    wrapper->Play();
    Step(10, 0.02f);  // 0.2 s of a 0.3 s clip
    EXPECT_TRUE(ResourceLoader::HoldsAsset(id));
    // Now 0.4 s have passed, beyond the end of the clip, so the id is given back and the wrapper's
    // own copy is reset to 0.
    Step(10, 0.02f);
    EXPECT_FALSE(ResourceLoader::HoldsAsset(id));
    EXPECT_EQ(wrapper->assetId(), 0);
}

TEST_F(StalwynAudioSourceTest, ALoopingSourceKeepsItsIdUntilDestroyed) {
    wrapper->setLoop(true);
    wrapper->Load(kBundle, "Click");
    const int64_t first = wrapper->assetId();
    wrapper->Load(kBundle, "Click");  // a second load gives the first id back
    const int64_t second = wrapper->assetId();
    EXPECT_FALSE(ResourceLoader::HoldsAsset(first));
    // 0.6 s is twice the clip's length, so a source that did not loop would have given its id back
    // by now.
    Step(30, 0.02f);
    EXPECT_TRUE(ResourceLoader::HoldsAsset(second));
    engine::Object::Destroy(speaker);
    Step();
    EXPECT_FALSE(ResourceLoader::HoldsAsset(second));
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 0u);
}

TEST_F(StalwynAudioSourceTest, SetClipAndReleaseGiveTheIdBackOnce) {
    wrapper->setLoop(true);
    wrapper->Load(kBundle, "Click");
    const int64_t id = wrapper->assetId();
    wrapper->SetClip(nullptr);
    EXPECT_FALSE(ResourceLoader::HoldsAsset(id));
    wrapper->Load(kBundle, "Click");
    wrapper->Release();
    // The second call has no id left and must change nothing.
    wrapper->Release();
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 0u);
    // A name that is no clip: an id is issued all the same and given back in the next frame.
    wrapper->setLoop(false);
    wrapper->Load(kBundle, "Notes");
    EXPECT_EQ(wrapper->source()->clip(), nullptr);
    Step();
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 0u);
}

class OneShotMusicPlayerTest : public AudioTest {
protected:
    void TearDown() override {
        // Stops the static player before the fixture goes, because its node lives in the kept
        // scene and a failed ASSERT could leave it playing.
        OneShotMusicPlayer::Stop();
        AudioTest::TearDown();
    }
};

TEST_F(OneShotMusicPlayerTest, PlaysABuiltInClipOnAKeptNodeAndStops) {
    // Play is given the bare name: the clip is looked up in Resources below the data path, without
    // folder or extension.
    WriteSoundFile(std::filesystem::path(engine::Application::dataPath()) / "Resources/Login.ogg",
                   SoundFormat::OggVorbis, 0.5);
    OneShotMusicPlayer::Play("Login", true);
    EXPECT_TRUE(OneShotMusicPlayer::IsPlaying());
    EXPECT_NE(KeptRoot("OneShotMusic_Login"), nullptr);
    // 1.2 s against a clip of 0.5 s, so only looping keeps it going.
    Step(60, 0.02f);
    EXPECT_TRUE(OneShotMusicPlayer::IsPlaying());  // looping
    OneShotMusicPlayer::Play("Login", false);      // replaces the node
    Step();
    OneShotMusicPlayer::Stop();
    Step();
    EXPECT_FALSE(OneShotMusicPlayer::IsPlaying());
    // Neither the replaced node nor its successor, which had the same name, may be left.
    EXPECT_EQ(KeptRoot("OneShotMusic_Login"), nullptr);
    OneShotMusicPlayer::Stop();  // nothing plays: safe
}

TEST_F(OneShotMusicPlayerTest, AMissingClipIsReportedAndLeavesNoNode) {
    // Names with a parent folder or an absolute path end like an unknown name: nothing plays and
    // no node stays.
    for (const std::string name : {"Nothing", "../Resources/Login", "/etc/passwd"}) {
        OneShotMusicPlayer::Play(name, false);
        Step();
        EXPECT_FALSE(OneShotMusicPlayer::IsPlaying());
        EXPECT_EQ(KeptRoot("OneShotMusic_" + name), nullptr);
    }
    // One line per failed call, carrying the name as it was passed.
    EXPECT_EQ(std::count(console.begin(), console.end(),
                         "E [OneShotMusicPlayer] 没找到音频资源: Nothing"),
              1);
}

}  // namespace
}  // namespace stalwyn::test
