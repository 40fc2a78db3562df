/*
 * Opens a video container with libavformat and copies a few facts of its best video stream into a
 * VideoInfo. A file that cannot be opened, has no video stream or has an unsupported picture size
 * ends in an exception carrying the path. An unknown length or frame rate is no error and stays 0.
 */
#include "platform/video/VideoProbe.h"

#include <stdexcept>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
}

namespace stalwyn::video {

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Closes the input when Probe returns and when it throws; a failed avformat_open_input leaves ctx
// null, so nothing is closed then.
struct InputCloser {
    AVFormatContext* ctx = nullptr;
    ~InputCloser() {
        if (ctx) avformat_close_input(&ctx);
    }
};

}  // namespace

VideoInfo VideoProbe::Probe(const std::string& path) {
    InputCloser input;
    if (int rc = avformat_open_input(&input.ctx, path.c_str(), nullptr, nullptr); rc < 0)
        throw std::runtime_error("cannot open video " + path + ": " + AvError(rc));
    if (int rc = avformat_find_stream_info(input.ctx, nullptr); rc < 0)
        throw std::runtime_error("cannot read the streams of " + path + ": " + AvError(rc));
    const int index = av_find_best_stream(input.ctx, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) throw std::runtime_error(path + " holds no video stream");
    AVStream* stream = input.ctx->streams[index];
    VideoInfo info;
    info.width = stream->codecpar->width;
    info.height = stream->codecpar->height;
    if (info.width <= 0 || info.height <= 0 || info.width > MaxSide || info.height > MaxSide)
        throw std::runtime_error(path + ": unsupported picture size " + std::to_string(info.width) + "x" +
                                 std::to_string(info.height));
    // A stream's duration counts in time_base units: 900000 at 1/90000 is 10 seconds. Without one,
    // the container's duration in microseconds is used.
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        info.lengthSeconds = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    else if (input.ctx->duration != AV_NOPTS_VALUE && input.ctx->duration > 0)
        info.lengthSeconds = static_cast<double>(input.ctx->duration) / AV_TIME_BASE;
    const AVRational rate = av_guess_frame_rate(input.ctx, stream, nullptr);
    if (rate.num > 0 && rate.den > 0) info.frameRate = av_q2d(rate);
    info.hasAudio = av_find_best_stream(input.ctx, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
    return info;
}

}  // namespace stalwyn::video
