/*
 * Encodes a 440 Hz tone through libsndfile into a temporary file, reads the bytes back and deletes
 * the file, so that tests can hand a complete encoded sound to a loader from memory. A second
 * helper stores the same bytes at a path the caller chooses, for code that loads from disk.
 */
#pragma once
// Real sound files for tests, written with libsndfile: a WAV (16-bit PCM) or an Ogg Vorbis file
// of a sine tone with a given length.
#include <sndfile.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace stalwyn::test {

enum class SoundFormat { Wav, OggVorbis };

inline std::vector<uint8_t> MakeSoundFile(SoundFormat format, double seconds,
                                          int sampleRate = 22050, int channels = 1) {
    // The process id separates test processes that share the temporary folder, and the atomic
    // counter separates calls and threads within one process.
    static std::atomic<int> counter{0};
    const auto path = std::filesystem::temp_directory_path() /
                      ("stalwyn-sound-" + std::to_string(::getpid()) + "-" +
                       std::to_string(counter++) + (format == SoundFormat::Wav ? ".wav" : ".ogg"));
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format == SoundFormat::Wav ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16)
                                             : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // There is no handle after a failed open, so the error is asked for with null.
    if (file == nullptr) throw std::runtime_error(sf_strerror(nullptr));
    // Rounding matters because a length such as 0.1 s has no exact binary form: 0.1 × 22050 must
    // give 2205 frames, not 2204.
    const auto frames = static_cast<sf_count_t>(std::llround(seconds * sampleRate));
    // Samples are interleaved: channel c of frame i sits at i * channels + c, and all channels
    // carry the same tone.
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    for (sf_count_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i) * channels + c] =
                0.5f * static_cast<float>(std::sin(2 * M_PI * 440.0 * i / sampleRate));
    // This call counts frames, not single samples, so the channel count must not be multiplied in.
    sf_writef_float(file, samples.data(), frames);
    // Closing flushes the data and completes the file, so it has to come before the file is read
    // back.
    sf_close(file);
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

inline void WriteSoundFile(const std::filesystem::path& path, SoundFormat format, double seconds) {
    // An output stream does not create missing folders.
    std::filesystem::create_directories(path.parent_path());
    const auto bytes = MakeSoundFile(format, seconds);
    // The unnamed stream is destroyed at the end of the statement, so the file is closed when the
    // function returns.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace stalwyn::test
