// Loading a sound clip's audio data against libsndfile decoding the same bytes.
//
// BM_AudioClipLoad makes a clip from a WAV file's bytes (16-bit stereo PCM at 44.1 kHz), starts
// loading its data and polls its state until the samples are there, as a caller waiting a frame at
// a time would, without the frames. BM_SndfileLoadReference copies the same bytes, opens them with
// libsndfile through the same in-memory reads, checks the header and decodes every frame to
// floats on the calling thread. Sizes: a 0.1 s effect and a 5 s piece of music.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/media/AudioClip.h"

using namespace stalwyn;

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(uint8_t(v >> (8 * k)));
}
// One by one: g++ 12 takes a list inserted into the empty vector for a write past its end
// (-Wstringop-overflow).
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (; *tag != '\0'; ++tag) out.push_back(uint8_t(*tag));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

std::vector<uint8_t> Wav(int64_t frames) {
    const uint32_t dataBytes = uint32_t(frames * kChannels * 2);
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVEfmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, kChannels);
    Put32(out, kRate);
    Put32(out, kRate * kChannels * 2);
    Put16(out, kChannels * 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    uint32_t noise = 1;
    for (int64_t i = 0; i < frames * kChannels; ++i) {
        noise = noise * 1664525u + 1013904223u;
        Put16(out, uint16_t(noise >> 16));
    }
    return out;
}

int64_t Frames(const benchmark::State& state) { return state.range(0) * kRate / 1000; }

void BM_AudioClipLoad(benchmark::State& state) {
    const std::vector<uint8_t> wav = Wav(Frames(state));
    size_t samples = 0;
    for (auto _ : state) {
        auto clip = media::AudioClip::FromBytes("clip", wav);
        if (!clip || !clip->LoadAudioData()) {
            state.SkipWithError("load");
            break;
        }
        while (clip->loadState() == media::AudioDataLoadState::Loading) std::this_thread::yield();
        samples = clip->data().size();
        benchmark::DoNotOptimize(clip->data().data());
    }
    state.counters["samples"] = double(samples);
}
BENCHMARK(BM_AudioClipLoad)->Arg(100)->Arg(5000)->Unit(benchmark::kMicrosecond);

struct Memory {
    const std::vector<uint8_t>* bytes;
    sf_count_t at = 0;
};
sf_count_t Length(void* m) { return sf_count_t(static_cast<Memory*>(m)->bytes->size()); }
sf_count_t Seek(sf_count_t offset, int whence, void* m) {
    auto* f = static_cast<Memory*>(m);
    const sf_count_t size = sf_count_t(f->bytes->size());
    const sf_count_t to = whence == SEEK_CUR ? f->at + offset : whence == SEEK_END ? size + offset : offset;
    if (to < 0 || to > size) return -1;
    return f->at = to;
}
sf_count_t Read(void* out, sf_count_t count, void* m) {
    auto* f = static_cast<Memory*>(m);
    const sf_count_t n = std::max<sf_count_t>(0, std::min(count, sf_count_t(f->bytes->size()) - f->at));
    if (n > 0) std::memcpy(out, f->bytes->data() + f->at, size_t(n));
    f->at += n;
    return n;
}
sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* m) { return static_cast<Memory*>(m)->at; }

void BM_SndfileLoadReference(benchmark::State& state) {
    const std::vector<uint8_t> wav = Wav(Frames(state));
    SF_VIRTUAL_IO io{&Length, &Seek, &Read, &Write, &Tell};
    size_t samples = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> bytes = wav;
        Memory memory{&bytes};
        SF_INFO info{};
        SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
        if (!file || info.channels != kChannels || info.samplerate != kRate) {
            state.SkipWithError("open");
            break;
        }
        std::vector<float> decoded(size_t(info.frames) * size_t(info.channels));
        if (sf_readf_float(file, decoded.data(), info.frames) != info.frames) state.SkipWithError("read");
        sf_close(file);
        samples = decoded.size();
        benchmark::DoNotOptimize(decoded.data());
    }
    state.counters["samples"] = double(samples);
}
BENCHMARK(BM_SndfileLoadReference)->Arg(100)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
