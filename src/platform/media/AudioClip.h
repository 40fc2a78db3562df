#pragma once
// A sound asset: its encoded file (WAV or Ogg Vorbis) with what its header says (length,
// frequency, channels, sample frames), and its decoded samples once its audio data is loaded.
//
// There is no sound device: the samples are decoded for real (libsndfile) and held while the data
// is loaded, and sources play a clip by advancing a play position against its length. Loading the
// data runs on a worker thread; loadState() reports Loading until it is done and is polled from
// the main thread, as a caller that waits for the data checks it once per frame. A short clip of
// plain PCM samples decodes on the calling thread instead, loaded (or failed) when
// LoadAudioData returns. The header is read once: the file FromBytes opened serves the first
// data load.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/BackgroundWork.h"
#include "platform/engine/Object.h"

namespace stalwyn::media {

enum class AudioDataLoadState { Unloaded = 0, Loading = 1, Loaded = 2, Failed = 3 };

class AudioClip final : public engine::Object {
public:
    /// A clip from the bytes of a WAV or Ogg Vorbis file, read as far as its header; nullptr
    /// (with the reason in `error`) when the bytes are not a sound file libsndfile can read.
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::vector<uint8_t> bytes,
                                                std::string* error = nullptr);
    /// True when the bytes start like a WAV ("RIFF....WAVE") or Ogg ("OggS") file.
    static bool LooksLikeSound(std::span<const uint8_t> bytes);

    ~AudioClip() override;

    /// Seconds: sample frames / frequency.
    float length() const;
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int64_t samples() const { return frames_; }

    AudioDataLoadState loadState();
    /// Starts loading the audio data (nothing when loading or loaded); true unless it failed.
    bool LoadAudioData();
    /// Drops the decoded samples; a load in progress is waited for first.
    bool UnloadAudioData();
    /// The decoded interleaved samples while loaded; empty otherwise.
    const std::vector<float>& data() const { return samples_; }

private:
    struct OpenFile;

    AudioClip(std::string name, std::shared_ptr<const std::vector<uint8_t>> file, int frequency,
              int channels, int64_t frames);
    void OnObjectDestroyed() override;
    /// The samples of the file, from `open` when given, else from the bytes opened afresh.
    static std::optional<std::vector<float>> Decode(std::unique_ptr<OpenFile> open,
                                                    std::shared_ptr<const std::vector<uint8_t>> file);
    /// Ends a load with its result: Loaded with the samples, or Failed.
    void Take(std::optional<std::vector<float>> result);

    std::shared_ptr<const std::vector<uint8_t>> file_;
    std::unique_ptr<OpenFile> open_;  // until the first data load
    bool inline_ = false;             // short plain PCM: decoded on the calling thread
    int frequency_ = 0;
    int channels_ = 0;
    int64_t frames_ = 0;
    AudioDataLoadState state_ = AudioDataLoadState::Unloaded;
    engine::BackgroundTask<std::optional<std::vector<float>>> decoding_;
    std::vector<float> samples_;
};

}  // namespace stalwyn::media
