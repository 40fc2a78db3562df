#pragma once
// What a video file holds, read from its container by libavformat: the picture size, the length
// and the frame rate of its best video stream, and whether it carries sound.
#include <string>

namespace stalwyn::video {

struct VideoInfo {
    int width = 0;
    int height = 0;
    double lengthSeconds = 0;
    double frameRate = 0;
    bool hasAudio = false;
};

class VideoProbe {
public:
    /// The largest picture side accepted; a file claiming more is refused.
    static constexpr int MaxSide = 16384;

    /// Reads `path`; throws std::runtime_error with the reason when it is no readable video.
    static VideoInfo Probe(const std::string& path);
};

}  // namespace stalwyn::video
