#pragma once
// Sequences in packages: the reader of the "timeline" asset kind (docs/CONTENT.md has the
// format). Downloaded files are untrusted: size, nesting, counts, texts and times are bounded,
// and every fault is a std::runtime_error that starts with the file's name.
#include <memory>
#include <string>
#include <string_view>

#include "platform/timeline/TimelineAsset.h"

namespace stalwyn::engine {

struct TimelineLimits {
    static constexpr size_t kMaxBytes = 1 << 20;
    static constexpr int kMaxDepth = 24;  // JSON nesting, so 8 levels of groups
    static constexpr int kMaxGroupDepth = 8;
    static constexpr size_t kMaxTracks = 1024;
    static constexpr size_t kMaxClipsPerTrack = 4096;
    static constexpr size_t kMaxMarkers = 4096;
    static constexpr size_t kMaxText = 256;
    static constexpr double kMaxTime = 86400.0;
    static constexpr double kMaxSpeed = 100.0;
};

/// Reads a sequence file; `file` names it in errors. Track kinds must be registered.
std::shared_ptr<TimelineAsset> ReadTimeline(std::string_view text, const std::string& file);

}  // namespace stalwyn::engine
