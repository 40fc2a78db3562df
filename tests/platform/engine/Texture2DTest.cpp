// CPU textures: decoding PNG and JPEG bytes, encoding PNG, and refusing bytes that are no picture.
#include "platform/engine/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

using stalwyn::engine::Texture2D;

namespace {

// Checks image decoding and encoding with pictures made in memory, so no sample files are needed.
// JPEG bytes come from this helper, which has libjpeg compress one row of a single colour repeated
// over the height; PNG bytes come from the texture's own encoder. Decoding goes into a 200 by 200
// texture, so its size afterwards shows whether the bytes were accepted.
std::vector<uint8_t> Jpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The error manager must be in place before the compressor is created, because creation itself
    // may report errors through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0, libjpeg allocates the output itself and leaves it to the
    // caller to free.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; quality comes after, or
    // the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[x * 3] = r;
        row[x * 3 + 1] = g;
        row[x * 3 + 2] = b;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> bytes(out, out + size);
    std::free(out);
    return bytes;
}

TEST(Texture2DTest, PngRoundTripKeepsSizeAndPixels) {
    Texture2D source(3, 2);
    // The 3 * 2 * 4 = 24 bytes get the values 0 to 230, all different and without wrapping, so
    // swapped rows or channels would show. Alpha varies too.
    for (size_t i = 0; i < source.pixels().size(); ++i) source.pixels()[i] = uint8_t(i * 10);
    const auto png = source.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    Texture2D loaded(200, 200);
    ASSERT_TRUE(loaded.LoadImage(png));
    EXPECT_EQ(loaded.width(), 3);
    EXPECT_EQ(loaded.height(), 2);
    EXPECT_EQ(loaded.pixels(), source.pixels());
}

TEST(Texture2DTest, JpegDecodesToOpaqueRgba) {
    Texture2D texture(200, 200);
    ASSERT_TRUE(texture.LoadImage(Jpeg(16, 8, 200, 40, 10)));
    EXPECT_EQ(texture.width(), 16);
    EXPECT_EQ(texture.height(), 8);
    const auto& p = texture.pixels();
    // JPEG is lossy even at quality 100, hence the tolerance; it carries no alpha, so the decoder
    // has to fill in 255.
    EXPECT_NEAR(p[0], 200, 3);
    EXPECT_NEAR(p[1], 40, 3);
    EXPECT_NEAR(p[2], 10, 3);
    EXPECT_EQ(p[3], 255);
}

TEST(Texture2DTest, BytesThatAreNoPictureLeaveTheTextureAsItWas) {
    auto png = Texture2D(4, 4).EncodeToPNG();
    auto jpeg = Jpeg(8, 8, 1, 2, 3);
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        {'h', 'e', 'l', 'l', 'o'},
        std::vector<uint8_t>(png.begin(), png.begin() + 20),    // cut-off PNG
        std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 40),  // cut-off JPEG
    };
    for (const auto& bytes : cases) {
        Texture2D texture(200, 200);
        EXPECT_FALSE(texture.LoadImage(bytes));
        EXPECT_EQ(texture.width(), 200);
        EXPECT_EQ(texture.pixels().size(), 200u * 200u * 4u);
    }
    EXPECT_TRUE(Texture2D(0, 0).EncodeToPNG().empty());
}

}  // namespace
