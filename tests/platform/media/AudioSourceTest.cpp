// Audio sources advance on the engine clock against the real length of their clip: they end,
// loop, pause, play one-shots, and stop when their clip is unloaded.
#include <gtest/gtest.h>

#include "platform/engine/Node.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/SoundFiles.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using media::AudioClip;
using media::AudioListener;
using media::AudioSource;

// Each test starts with a source on its own node that holds a 0.5 s WAV clip and has not been told
// to play.
class AudioSourceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The listener's pause is shared by the whole process, so it is reset before and after
        // each test; a pause left set would freeze the sources of the next one.
        AudioListener::Reset();
        clip = AudioClip::FromBytes("half", MakeSoundFile(SoundFormat::Wav, 0.5));
        ASSERT_NE(clip, nullptr);
        node = engine::Node::Create("Speaker");
        source = node->AddComponent<AudioSource>();
        source->setClip(clip);
        Step();
    }
    void TearDown() override {
        AudioListener::Reset();
        EngineTest::TearDown();
    }
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<engine::Node> node;
    std::shared_ptr<AudioSource> source;
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthThenStops) {
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Step(29, 1.0f / 60);  // 0.483 s
    EXPECT_TRUE(source->isPlaying());
    // 29 steps of 1/60 s are summed in floating point, hence the small tolerance.
    EXPECT_NEAR(source->time(), 29.0f / 60, 1e-4);
    Step(1, 1.0f / 60);  // 0.5 s
    EXPECT_FALSE(source->isPlaying());
    // At its end the position goes back to zero; it does not stay at 0.5 s.
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, PitchScalesTheClockAndLoopingWraps) {
    source->setPitch(2.0f);
    source->loop = true;
    source->Play();
    Step(20, 0.02f);  // 0.4 s of time is 0.8 s of audio: wrapped once
    EXPECT_TRUE(source->isPlaying());
    // 0.8 s less one clip length of 0.5 s leaves 0.3 s.
    EXPECT_NEAR(source->time(), 0.3f, 1e-4);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndTheListenerPausesAll) {
    source->Play();
    Step(10, 0.02f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Step(50, 0.02f);
    // Ten steps of 0.02 s gave 0.2 s. The 50 steps since then add up to 1 s, which would have run
    // past the end of the clip had they counted.
    EXPECT_NEAR(source->time(), 0.2f, 1e-4);
    source->UnPause();
    // The source's own pause is already lifted, so only the listener can be holding the position
    // now.
    AudioListener::setPause(true);
    Step(50, 0.02f);
    EXPECT_NEAR(source->time(), 0.2f, 1e-4);
    AudioListener::setPause(false);
    Step(5, 0.02f);
    // Playback goes on from the held position: 0.2 s plus 5 × 0.02 s.
    EXPECT_NEAR(source->time(), 0.3f, 1e-4);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClip) {
    auto shortClip = AudioClip::FromBytes("short", MakeSoundFile(SoundFormat::OggVorbis, 0.1));
    ASSERT_NE(shortClip, nullptr);
    // Play is not called in this test, so the source can count as playing only because of the
    // one-shot.
    source->PlayOneShot(shortClip);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), clip);  // the source's own clip is untouched
    Step(4, 0.02f);  // 0.08 s
    EXPECT_TRUE(source->isPlaying());
    Step(2, 0.02f);  // 0.12 s: past the 0.1 s clip
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, AnUnloadedClipStopsTheSource) {
    source->Play();
    Step(2, 0.02f);
    engine::Object::DestroyImmediate(clip);
    // The source gets one step to notice the loss; stopping inside the destroy call itself is not
    // asked for.
    Step();
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // a dead clip plays nothing
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SettingsAreClampedAndANewClipStops) {
    // Each value lies outside its range and must land on the nearest limit: 2 becomes 1, -4
    // becomes 0 and 9 becomes 3.
    source->setVolume(2.0f);
    source->setPriority(-4);
    source->setPitch(9.0f);
    EXPECT_EQ(source->volume(), 1.0f);
    EXPECT_EQ(source->priority(), 0);
    EXPECT_EQ(source->pitch(), 3.0f);
    source->Play();
    // No step runs before the check, so the setter itself has to stop playback.
    source->setClip(AudioClip::FromBytes("other", MakeSoundFile(SoundFormat::Wav, 0.2)));
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace stalwyn::test
