// The gallery save's CPU work: the bilinear cut-out of an image from its atlas, against a
// nearest-neighbour copy of the same region (the cheapest way to produce the same pixels count);
// and its PNG encode, against libpng's default write settings on the same image.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <random>

#include "platform/engine/Texture2D.h"
#include "startup/sdk/gallery/ImageCutout.h"

namespace {

using stalwyn::CutoutSource;
using stalwyn::Vector2;
using stalwyn::engine::Texture2D;

// The side lengths, in texels, of the square atlas and the square cut-out. The atlas offsets in
// Source() plus kImage must stay within kAtlas: 700 + 512 = 1212 fits in 2048.
constexpr int kAtlas = 2048;
constexpr int kImage = 512;

// Builds the atlas on the first call and keeps it for the whole run. The static shared pointer
// owns the texture, so the returned reference stays valid and the benchmarks read the same pixels.
const Texture2D& Atlas() {
    static const auto atlas = [] {
        auto owned = std::make_shared<Texture2D>(kAtlas, kAtlas);
        Texture2D& t = *owned;
        // The fixed seed gives the same noise on every run. The order of the two draws per pixel
        // matters too: changing it changes the picture and with it the PNG sizes.
        std::mt19937 rng(7);
        auto& px = t.pixels();
        for (int y = 0; y < kAtlas; ++y)
            for (int x = 0; x < kAtlas; ++x) {
                uint8_t* p = px.data() + (static_cast<size_t>(y) * kAtlas + x) * 4;
                p[0] = static_cast<uint8_t>(x);
                // The cast keeps the low 8 bits, so the gradient wraps: y = 255 with noise 3 gives
                // 258, stored as 2.
                p[1] = static_cast<uint8_t>(y + (rng() & 7));
                p[2] = static_cast<uint8_t>((x ^ y) + (rng() & 3));
                p[3] = 255;
            }
        return owned;
    }();
    return *atlas;
}

CutoutSource Source() {
    CutoutSource s;
    s.naturalWidth = s.naturalHeight = kImage;
    s.drawRect = {0, 0, kImage, kImage};
    const float u0 = 300.0f / kAtlas, u1 = (300.0f + kImage) / kAtlas;
    const float v0 = 700.0f / kAtlas, v1 = (700.0f + kImage) / kAtlas;
    // The corner order matters: the nearest-neighbour reference takes its v range from corners 0
    // and 1 and its u range from corners 1 and 2. The region is 512 texels wide and high, so one
    // output pixel covers one atlas texel.
    s.uv = {Vector2{u0, v0}, Vector2{u0, v1}, Vector2{u1, v1}, Vector2{u1, v0}};
    return s;
}

void BM_CutoutBilinear(benchmark::State& state) {
    // Fetched before the loop, so that building the atlas on the first call is not timed.
    const auto& atlas = Atlas();
    const auto source = Source();
    for (auto _ : state) {
        auto out = stalwyn::RebuildTextureFromAtlas(atlas, source);
        benchmark::DoNotOptimize(out->pixels().data());
    }
    state.SetItemsProcessed(state.iterations() * kImage * kImage);
    // Each iteration adds 512 * 512 / 1e6 = 0.262 megapixels, and kIsRate divides the total by the
    // time: 4 ms per iteration would show about 65.5.
    state.counters["Mpixel/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kImage * kImage / 1e6,
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CutoutBilinear)->Unit(benchmark::kMillisecond);

// The same output: for every pixel the nearest atlas texel of the same mapping.
void BM_CutoutNearestReference(benchmark::State& state) {
    const auto& atlas = Atlas();
    const auto source = Source();
    for (auto _ : state) {
        // Allocated inside the loop, so the cost of a new output texture is part of the
        // reference's time.
        auto out = std::make_shared<Texture2D>(kImage, kImage);
        uint8_t* dst = out->pixels().data();
        const uint8_t* src = atlas.pixels().data();
        for (int r = 0; r < kImage; ++r) {
            // Samples at pixel centres, with v falling as r grows. For r = 0, v = 511.5 / 512, so
            // sv * kAtlas = 1212 - 511.5 = 700.5 and sy = 700; the last row gives 1211.
            const float v = (kImage - r - 0.5f) / kImage;
            const float sv = source.uv[1].y + v * (source.uv[0].y - source.uv[1].y);
            const int sy = std::min(kAtlas - 1, static_cast<int>(sv * kAtlas));
            for (int c = 0; c < kImage; ++c) {
                const float u = (c + 0.5f) / kImage;
                const float su = source.uv[1].x + u * (source.uv[2].x - source.uv[1].x);
                // Column c lands on 300.5 + c, so c = 0 reads texel 300. The clamp keeps a
                // coordinate of exactly 1.0 from indexing one past the last texel.
                const int sx = std::min(kAtlas - 1, static_cast<int>(su * kAtlas));
                std::memcpy(dst + (static_cast<size_t>(r) * kImage + c) * 4, src + (static_cast<size_t>(sy) * kAtlas + sx) * 4, 4);
            }
        }
        benchmark::DoNotOptimize(out->pixels().data());
    }
    state.SetItemsProcessed(state.iterations() * kImage * kImage);
    state.counters["Mpixel/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kImage * kImage / 1e6,
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CutoutNearestReference)->Unit(benchmark::kMillisecond);

// Cut out once and shared by both encoders, so their times and png_bytes refer to identical
// pixels.
const Texture2D& Picture() {
    static const auto picture = stalwyn::RebuildTextureFromAtlas(Atlas(), Source());
    return *picture;
}

void BM_PngEncode(benchmark::State& state) {
    const auto& picture = Picture();
    size_t bytes = 0;
    for (auto _ : state) {
        auto png = picture.EncodeToPNG();
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    // Counts the raw RGBA input, 1048576 bytes per image, not the compressed output, so the
    // throughput does not depend on how small the PNG gets.
    state.SetBytesProcessed(state.iterations() * kImage * kImage * 4);
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngEncode)->Unit(benchmark::kMillisecond);

// libpng's own writer with every setting left at its default, into memory.
void BM_PngLibpngDefaultReference(benchmark::State& state) {
    const auto& picture = Picture();
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<uint8_t> out;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        // libpng reports an error by jumping back here, so this must be set before the calls below
        // that can fail.
        if (setjmp(png_jmpbuf(png))) {
            png_destroy_write_struct(&png, &info);
            state.SkipWithError("libpng failed");
            return;
        }
        // The callback captures nothing, as libpng needs a plain function pointer; it reaches the
        // vector through the io pointer. libpng hands over the file in pieces, so each call
        // appends.
        png_set_write_fn(
            png, &out,
            [](png_structp p, png_bytep data, png_size_t n) {
                auto* o = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
                o->insert(o->end(), data, data + n);
            },
            nullptr);
        png_set_IHDR(png, info, kImage, kImage, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // Rows go out in storage order, each 512 * 4 = 2048 bytes after the previous one, between
        // png_write_info and png_write_end.
        for (int r = 0; r < kImage; ++r)
            png_write_row(png, const_cast<png_bytep>(picture.pixels().data() + static_cast<size_t>(r) * kImage * 4));
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * kImage * kImage * 4);
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngLibpngDefaultReference)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
