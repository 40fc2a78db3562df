// The game-server frame reader: a stream fed whole raises the same frames, and fails the same
// way, as the same stream fed in pieces of any size.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "net/connection/FrameReader.h"

namespace {

struct Recorder : stalwyn::FrameReader::Handler {
    std::vector<std::string> frames;
    void OnText(std::string_view utf8) override { frames.push_back("T" + std::string(utf8)); }
    void OnProtocol(int32_t messageId, std::span<const uint8_t> payload) override {
        frames.push_back("P" + std::to_string(messageId) + ":" +
                         std::string(payload.begin(), payload.end()));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first byte chooses the piece sizes; a small limit keeps long frames cheap to reach.
    const uint8_t seed = data[0];
    const std::span<const uint8_t> stream(data + 1, size - 1);
    constexpr uint32_t kLimit = 4096;

    stalwyn::FrameReader whole(kLimit);
    Recorder wholeFrames;
    whole.Feed(stream, wholeFrames);

    stalwyn::FrameReader split(kLimit);
    Recorder splitFrames;
    size_t at = 0;
    for (size_t piece = 0; at < stream.size(); ++piece) {
        const size_t n = std::min(stream.size() - at, size_t(1) + (seed + piece * 7) % 13);
        split.Feed(stream.subspan(at, n), splitFrames);
        at += n;
    }
    FUZZ_CHECK(wholeFrames.frames == splitFrames.frames);
    FUZZ_CHECK(whole.failed() == split.failed());
    if (!whole.failed()) FUZZ_CHECK(whole.RemainingBytes() == split.RemainingBytes());
    FUZZ_CHECK(whole.RemainingBytes() <= kLimit);
    return 0;
}
