#include "platform/media/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace stalwyn::media {
namespace {

/// libsndfile reads the file from memory through these.
struct MemoryFile {
    const std::vector<uint8_t>* bytes;
    sf_count_t position = 0;
};

sf_count_t Length(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes->size());
}
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(f->bytes->size());
    sf_count_t to = offset;
    if (whence == SEEK_CUR) to = f->position + offset;
    if (whence == SEEK_END) to = size + offset;
    if (to < 0 || to > size) return -1;
    f->position = to;
    return to;
}
sf_count_t Read(void* out, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(f->bytes->size());
    const sf_count_t n = std::max<sf_count_t>(0, std::min(count, size - f->position));
    if (n > 0) std::memcpy(out, f->bytes->data() + f->position, static_cast<size_t>(n));
    f->position += n;
    return n;
}
sf_count_t Write(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t Tell(void* user) {
    return static_cast<MemoryFile*>(user)->position;
}

SF_VIRTUAL_IO kVirtualIo{&Length, &Seek, &Read, &Write, &Tell};

/// An open sound file over `bytes`; closes itself.
class SoundFile {
public:
    explicit SoundFile(const std::vector<uint8_t>& bytes) : memory_{&bytes} {
        std::memset(&info_, 0, sizeof info_);
        file_ = sf_open_virtual(&kVirtualIo, SFM_READ, &info_, &memory_);
    }
    ~SoundFile() {
        if (file_) sf_close(file_);
    }
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    SNDFILE* get() const { return file_; }
    const SF_INFO& info() const { return info_; }
    std::string error() const { return sf_strerror(file_); }

private:
    MemoryFile memory_;
    SF_INFO info_;
    SNDFILE* file_ = nullptr;
};

/// Decodes every frame of an open file; nullopt when it holds fewer than its header says. The
/// samples grow as they are decoded, so a header that claims more than the file holds costs no
/// more memory than the file's real samples.
std::optional<std::vector<float>> DecodeOpen(SoundFile& sound) {
    const SF_INFO& info = sound.info();
    constexpr sf_count_t kBlockFrames = 65536;
    std::vector<float> samples;
    sf_count_t done = 0;
    while (done < info.frames) {
        const sf_count_t want = std::min(kBlockFrames, info.frames - done);
        samples.resize(static_cast<size_t>(done + want) * info.channels);
        const sf_count_t read =
            sf_readf_float(sound.get(), samples.data() + static_cast<size_t>(done) * info.channels, want);
        if (read != want) return std::nullopt;
        done += read;
    }
    return samples;
}

// Bounds for what a header may claim: a corrupt or hostile file must not make the decoder
// allocate without limit.
constexpr int64_t kMaxFrames = int64_t{48000} * 60 * 30;  // half an hour at 48 kHz
constexpr int kMaxChannels = 8;

// Up to this many samples of plain PCM decode on the calling thread: a short effect decodes in
// less time than handing it to a worker and hearing back takes. Compressed files always go to
// a worker.
constexpr int64_t kInlineSamples = 16384;

bool DecodesInline(const SF_INFO& info) {
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    const bool plain = subtype == SF_FORMAT_PCM_S8 || subtype == SF_FORMAT_PCM_U8 ||
                       subtype == SF_FORMAT_PCM_16 || subtype == SF_FORMAT_PCM_24 ||
                       subtype == SF_FORMAT_PCM_32 || subtype == SF_FORMAT_FLOAT ||
                       subtype == SF_FORMAT_DOUBLE;
    return plain && int64_t(info.frames) * info.channels <= kInlineSamples;
}

}  // namespace

/// The file as FromBytes opened it, its header read: kept for the first data load, so a clip's
/// header is parsed once.
struct AudioClip::OpenFile {
    explicit OpenFile(const std::vector<uint8_t>& bytes) : sound(bytes) {}
    SoundFile sound;
};

bool AudioClip::LooksLikeSound(std::span<const uint8_t> bytes) {
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return true;
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<uint8_t> bytes,
                                                std::string* error) {
    auto file = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    auto open = std::make_unique<OpenFile>(*file);
    if (!open->sound.get()) {
        if (error) *error = name + ": not a readable sound file (" + open->sound.error() + ")";
        return nullptr;
    }
    const SF_INFO& info = open->sound.info();
    if (info.samplerate <= 0 || info.channels <= 0 || info.channels > kMaxChannels ||
        info.frames < 0 || info.frames > kMaxFrames) {
        if (error) *error = name + ": the sound file's header is out of range";
        return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(file),
                                                         info.samplerate, info.channels,
                                                         static_cast<int64_t>(info.frames)));
    clip->inline_ = DecodesInline(info);
    clip->open_ = std::move(open);
    return clip;
}

AudioClip::AudioClip(std::string name, std::shared_ptr<const std::vector<uint8_t>> file,
                     int frequency, int channels, int64_t frames)
    : Object(std::move(name)),
      file_(std::move(file)),
      frequency_(frequency),
      channels_(channels),
      frames_(frames) {}

AudioClip::~AudioClip() {
    decoding_.wait();
}

std::optional<std::vector<float>> AudioClip::Decode(std::unique_ptr<OpenFile> open,
                                                    std::shared_ptr<const std::vector<uint8_t>> file) {
    // A later load (after an unload) opens the bytes afresh.
    if (!open) open = std::make_unique<OpenFile>(*file);
    if (!open->sound.get()) return std::nullopt;
    return DecodeOpen(open->sound);
}

void AudioClip::Take(std::optional<std::vector<float>> result) {
    if (result) {
        samples_ = std::move(*result);
        state_ = AudioDataLoadState::Loaded;
    } else {
        state_ = AudioDataLoadState::Failed;
    }
}

float AudioClip::length() const {
    return frequency_ > 0 ? static_cast<float>(static_cast<double>(frames_) / frequency_) : 0.0f;
}

AudioDataLoadState AudioClip::loadState() {
    if (state_ == AudioDataLoadState::Loading && decoding_.ready()) Take(decoding_.get());
    return state_;
}

bool AudioClip::LoadAudioData() {
    if (!IsAlive()) return false;
    switch (loadState()) {
        case AudioDataLoadState::Loading:
        case AudioDataLoadState::Loaded:
            return true;
        case AudioDataLoadState::Failed:
            return false;
        case AudioDataLoadState::Unloaded:
            break;
    }
    if (inline_) {
        Take(Decode(std::move(open_), file_));
        return state_ == AudioDataLoadState::Loaded;
    }
    state_ = AudioDataLoadState::Loading;
    decoding_ = engine::BackgroundTask<std::optional<std::vector<float>>>::Run(
        "the decoding of audio clip " + name(),
        [open = std::move(open_), file = file_]() mutable { return Decode(std::move(open), file); });
    return true;
}

bool AudioClip::UnloadAudioData() {
    decoding_.wait();
    open_.reset();
    loadState();
    if (state_ == AudioDataLoadState::Loaded) state_ = AudioDataLoadState::Unloaded;
    samples_.clear();
    samples_.shrink_to_fit();
    return true;
}

void AudioClip::OnObjectDestroyed() {
    UnloadAudioData();
}

}  // namespace stalwyn::media
