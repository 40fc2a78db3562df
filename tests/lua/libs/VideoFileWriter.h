/*
 * Encodes and muxes a synthetic clip in one blocking call, with size, length and frame rate taken
 * from a VideoSpec. Frames go to the encoder one at a time, and after each one a drain step passes
 * the finished packets to the muxer; a null frame flushes the rest before the trailer is written.
 * Timestamps count frames in units of 1/fps and are rescaled to the stream's time base on the way.
 * A failing call that goes through Check ends the run with an exception.
 */
#pragma once
// Writes a small real MP4 for the video tests: a few grey MPEG-4 frames encoded by libavcodec and
// muxed by libavformat, optionally declaring a pixel aspect ratio (which the MP4 muxer stores in
// a "pasp" box of the video's sample description).
#include <stdexcept>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

namespace stalwyn::test {

// The defaults make a one-second clip, 10 frames at 10 per second. Even sizes suit the half-size
// chroma planes: 48 luma rows go with 24 chroma rows.
struct VideoSpec {
    int width = 64;
    int height = 48;
    int frames = 10;
    int fps = 10;
    int aspectNum = 0;  // 0: no pixel aspect ratio declared
    int aspectDen = 1;
};

// libav reports failure as a negative code, and some calls return positive values on success, so
// the test is for below zero and not for non-zero.
inline void Check(int rc, const char* what) {
    if (rc < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(rc, text, sizeof text);
        throw std::runtime_error(std::string(what) + ": " + text);
    }
}

inline void WriteTestVideo(const std::string& path, const VideoSpec& spec = {}) {
    AVFormatContext* out = nullptr;
    Check(avformat_alloc_output_context2(&out, nullptr, "mp4", path.c_str()), "output context");
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) throw std::runtime_error("no MPEG-4 encoder");
    AVStream* stream = avformat_new_stream(out, nullptr);
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    enc->width = spec.width;
    enc->height = spec.height;
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    enc->time_base = AVRational{1, spec.fps};
    enc->framerate = AVRational{spec.fps, 1};
    enc->gop_size = 5;
    if (spec.aspectNum > 0) enc->sample_aspect_ratio = AVRational{spec.aspectNum, spec.aspectDen};
    // Such a container keeps the codec headers once in its own header instead of in the packets.
    // The encoder has to know this before it is opened.
    if (out->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(enc, codec, nullptr), "open encoder");
    Check(avcodec_parameters_from_context(stream->codecpar, enc), "stream parameters");
    // This is a request: avformat_write_header may pick another time base, which is why drain
    // rescales each packet.
    stream->time_base = enc->time_base;
    stream->sample_aspect_ratio = enc->sample_aspect_ratio;
    Check(avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE), "open file");
    Check(avformat_write_header(out, nullptr), "header");

    AVFrame* frame = av_frame_alloc();
    frame->format = enc->pix_fmt;
    frame->width = enc->width;
    frame->height = enc->height;
    Check(av_frame_get_buffer(frame, 0), "frame buffer");
    AVPacket* packet = av_packet_alloc();
    // EAGAIN means the encoder wants another frame and EOF that the flush is complete; both end
    // the drain normally, while other negative codes throw.
    auto drain = [&] {
        for (;;) {
            const int rc = avcodec_receive_packet(enc, packet);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
            Check(rc, "encode");
            av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
            packet->stream_index = stream->index;
            Check(av_interleaved_write_frame(out, packet), "write");
        }
    };
    for (int i = 0; i < spec.frames; ++i) {
        // The encoder may still hold a reference to the buffer sent last time; this call gives the
        // frame a private copy if so, before its pixels are overwritten.
        Check(av_frame_make_writable(frame), "writable");
        for (int p = 0; p < 3; ++p) {
            const int h = p == 0 ? frame->height : frame->height / 2;
            // Fills whole lines, padding included, with a ramp that shifts by 8 per frame and
            // wraps at 256: frame 2 at x 10 gets 16 + 16 + 10 = 42.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < frame->linesize[p]; ++x) frame->data[p][y * frame->linesize[p] + x] = uint8_t(16 + 8 * i + x);
        }
        frame->pts = i;
        Check(avcodec_send_frame(enc, frame), "send frame");
        drain();
    }
    // A null frame starts the flush, after which drain collects the packets the encoder was
    // holding back.
    Check(avcodec_send_frame(enc, nullptr), "flush");
    drain();
    Check(av_write_trailer(out), "trailer");
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&enc);
    // The trailer still writes to the file, so the file is closed after it and before the context
    // that holds pb is freed.
    avio_closep(&out->pb);
    avformat_free_context(out);
}

}  // namespace stalwyn::test
