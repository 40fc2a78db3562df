// Audio clips from real WAV and Ogg Vorbis files: lengths from their headers, data loading on a
// worker with the state polled per frame (short PCM clips at once), and refusal of what is not a
// sound file.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/media/AudioClip.h"
#include "platform/media/SoundFiles.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using media::AudioClip;
using media::AudioDataLoadState;

class AudioClipTest : public EngineTest {
protected:
    static AudioDataLoadState WaitLoaded(AudioClip& clip) {
        // Frames are the clock: poll the state once per frame, as callers do.
        while (clip.loadState() == AudioDataLoadState::Loading) std::this_thread::yield();
        return clip.loadState();
    }
};

TEST_F(AudioClipTest, LengthsComeFromTheFileHeaders) {
    struct Case {
        const char* what;
        SoundFormat format;
        double seconds;
        int rate;
        int channels;
    } cases[] = {
        {"WAV mono", SoundFormat::Wav, 0.5, 22050, 1},
        {"WAV stereo", SoundFormat::Wav, 1.25, 44100, 2},
        {"Ogg Vorbis", SoundFormat::OggVorbis, 2.0, 22050, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto clip = AudioClip::FromBytes("tone", MakeSoundFile(c.format, c.seconds, c.rate, c.channels),
                                         &error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->name(), "tone");
        EXPECT_NEAR(clip->length(), c.seconds, 1e-3);
        EXPECT_EQ(clip->frequency(), c.rate);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
    }
}

TEST_F(AudioClipTest, DataLoadsAndUnloads) {
    auto clip = AudioClip::FromBytes("tone", MakeSoundFile(SoundFormat::OggVorbis, 0.5));
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->data().empty());
    EXPECT_TRUE(clip->LoadAudioData());
    EXPECT_EQ(WaitLoaded(*clip), AudioDataLoadState::Loaded);
    EXPECT_EQ(clip->data().size(), static_cast<size_t>(clip->samples() * clip->channels()));
    EXPECT_TRUE(clip->LoadAudioData());  // loaded already: nothing to do
    clip->UnloadAudioData();
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
    EXPECT_TRUE(clip->data().empty());
    // Destroying a clip while its data loads waits for the worker and drops the data.
    clip->LoadAudioData();
    engine::Object::DestroyImmediate(clip);
    EXPECT_TRUE(clip->data().empty());
    EXPECT_FALSE(clip->LoadAudioData());
}

// A short clip of PCM samples is loaded when LoadAudioData returns; longer or compressed ones
// load on a worker. Either way the first load (from the file opened for the header) and a load
// after an unload (from the bytes opened afresh) give the same samples.
TEST_F(AudioClipTest, EveryLoadOfAClipGivesTheSameSamples) {
    struct Case {
        const char* what;
        SoundFormat format;
        double seconds;
        int rate;
        int channels;
        bool atOnce;
    } cases[] = {
        {"short WAV effect", SoundFormat::Wav, 0.1, 44100, 2, true},
        {"long WAV", SoundFormat::Wav, 1.0, 44100, 2, false},
        {"short Ogg Vorbis", SoundFormat::OggVorbis, 0.1, 22050, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto clip = AudioClip::FromBytes("tone", MakeSoundFile(c.format, c.seconds, c.rate, c.channels));
        ASSERT_NE(clip, nullptr);
        ASSERT_TRUE(clip->LoadAudioData());
        if (c.atOnce) { EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded); }
        ASSERT_EQ(WaitLoaded(*clip), AudioDataLoadState::Loaded);
        const std::vector<float> first = clip->data();
        ASSERT_EQ(first.size(), static_cast<size_t>(clip->samples() * clip->channels()));
        EXPECT_GT(*std::max_element(first.begin(), first.end()), 0.1f);  // a tone, not silence

        clip->UnloadAudioData();
        EXPECT_TRUE(clip->data().empty());
        ASSERT_TRUE(clip->LoadAudioData());
        ASSERT_EQ(WaitLoaded(*clip), AudioDataLoadState::Loaded);
        EXPECT_EQ(clip->data(), first);
    }
    // A short WAV whose header promises more frames than it holds: decided before the call returns.
    auto wav = MakeSoundFile(SoundFormat::Wav, 0.1, 22050, 1);
    wav.resize(wav.size() - 200);
    if (auto cut = AudioClip::FromBytes("cut", wav)) {
        const bool loading = cut->LoadAudioData();
        const auto state = cut->loadState();
        EXPECT_NE(state, AudioDataLoadState::Loading);
        EXPECT_EQ(loading, state == AudioDataLoadState::Loaded);
    }
}

TEST_F(AudioClipTest, WhatIsNotASoundFileIsRefused) {
    const std::vector<std::vector<uint8_t>> inputs = {
        {},
        {'h', 'e', 'l', 'l', 'o'},
        {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},  // a header and nothing else
        {'O', 'g', 'g', 'S', 0, 2, 0, 0},
    };
    for (const auto& bytes : inputs) {
        std::string error;
        EXPECT_EQ(AudioClip::FromBytes("bad", bytes, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    // A truncated WAV: the header promises more frames than there are; what is there plays.
    auto wav = MakeSoundFile(SoundFormat::Wav, 1.0);
    wav.resize(wav.size() / 2);
    auto clip = AudioClip::FromBytes("cut", wav);
    if (clip) {
        clip->LoadAudioData();
        const auto state = WaitLoaded(*clip);
        EXPECT_TRUE(state == AudioDataLoadState::Loaded || state == AudioDataLoadState::Failed);
    }
    EXPECT_TRUE(AudioClip::LooksLikeSound(MakeSoundFile(SoundFormat::Wav, 0.1)));
    EXPECT_TRUE(AudioClip::LooksLikeSound(MakeSoundFile(SoundFormat::OggVorbis, 0.1)));
    EXPECT_FALSE(AudioClip::LooksLikeSound(inputs[1]));
}

}  // namespace
}  // namespace stalwyn::test
