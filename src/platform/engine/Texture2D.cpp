/*
 * Turns PNG or JPEG bytes into RGBA pixels, writes pixels back out as PNG and hands out the stock
 * textures. LoadImage picks a decoder by the leading bytes; the decoder fills a Decoded, which
 * moves into the texture only after full success, so a failed load changes nothing. Both decoders
 * pass the size from the picture's header through Acceptable before they allocate pixels. Errors
 * travel in two ways: the PNG reader returns them, while the JPEG reader and the PNG writer jump
 * back to a setjmp point.
 */
#include "platform/engine/Texture2D.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "platform/engine/EngineState.h"

namespace stalwyn::engine {

namespace {

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// Takes 64-bit sides so that the product cannot overflow once both sides have passed their own
// limit. 16384 x 4096 is exactly kMaxPixels (67108864) and passes; 16384 x 4097 is refused
// although each side is allowed.
bool Acceptable(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= Texture2D::kMaxSide &&
           height <= Texture2D::kMaxSide && width * height <= Texture2D::kMaxPixels;
}

bool IsPng(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

bool IsJpeg(std::span<const uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

bool DecodePng(std::span<const uint8_t> bytes, Decoded& out) {
    png_image image;
    // libpng's simplified reader expects a zeroed struct with only the version filled in.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    if (!Acceptable(image.width, image.height)) {
        png_image_free(&image);
        return false;
    }
    // Makes libpng convert greyscale, palette and 16-bit pictures to 8-bit RGBA. It must be set
    // before PNG_IMAGE_SIZE, which works out the buffer size from the format.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows from the top down, the layout pixels() promises.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels = std::move(pixels);
    return true;
}

struct JpegError {
    // Must stay the first member: libjpeg hands back only a pointer to the manager, and
    // OnJpegError casts it to the whole JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return; its default handler would end the process.
[[noreturn]] void OnJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void OnJpegMessage(j_common_ptr) {}  // warnings about damaged data are not worth a console line

// Kept apart from DecodeJpeg so no object with a destructor lives in the frame that longjmp
// unwinds.
bool DecodeJpegInto(std::span<const uint8_t> bytes, jpeg_decompress_struct& info, JpegError& error,
                    uint8_t** buffer, int& width, int& height) {
    // The error manager goes in before jpeg_create_decompress, which can already report an error.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnJpegError;
    error.manager.output_message = OnJpegMessage;
    // The first pass gets 0 and goes on; a later longjmp from OnJpegError comes back here with 1.
    // Pixels allocated by then are not freed here: the caller reaches them through *buffer.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
        !Acceptable(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Three bytes per pixel for greyscale files too, matching the stride below. It has to be
    // chosen before jpeg_start_decompress, which fixes the output format.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    const size_t stride = static_cast<size_t>(width) * 3;
    *buffer = static_cast<uint8_t*>(std::malloc(stride * static_cast<size_t>(height)));
    if (*buffer == nullptr) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // jpeg_read_scanlines advances output_scanline itself, so the row address is worked out afresh
    // on each pass.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = *buffer + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool DecodeJpeg(std::span<const uint8_t> bytes, Decoded& out) {
    jpeg_decompress_struct info;
    JpegError error;
    uint8_t* rgb = nullptr;
    int width = 0;
    int height = 0;
    const bool ok = DecodeJpegInto(bytes, info, error, &rgb, width, height);
    if (!ok) {
        // Not null when the error struck after the buffer was allocated; freeing null does
        // nothing.
        std::free(rgb);
        return false;
    }
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    out.pixels.resize(count * 4);
    // Widens 3 bytes to 4, since JPEG has no alpha: pixel 2 reads bytes 6 to 8 and fills bytes 8
    // to 11, the last one opaque.
    for (size_t i = 0; i < count; ++i) {
        out.pixels[i * 4 + 0] = rgb[i * 3 + 0];
        out.pixels[i * 4 + 1] = rgb[i * 3 + 1];
        out.pixels[i * 4 + 2] = rgb[i * 3 + 2];
        out.pixels[i * 4 + 3] = 0xff;
    }
    std::free(rgb);
    out.width = width;
    out.height = height;
    return true;
}

}  // namespace

// The buffer is sized from the clamped members, which works because width_ and height_ are
// declared before pixels_. A 4 x 4 texture gets 64 bytes; -3 x 5 becomes 0 x 5 with none.
Texture2D::Texture2D(int width, int height)
    : Object("Texture2D"),
      width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
    Decoded decoded;
    const bool ok = (IsPng(bytes) && DecodePng(bytes, decoded)) ||
                    (IsJpeg(bytes) && DecodeJpeg(bytes, decoded));
    if (!ok) return false;
    width_ = decoded.width;
    height_ = decoded.height;
    pixels_ = std::move(decoded.pixels);
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    if (width_ == 0 || height_ == 0) return {};
    // libpng's writer with its default settings, streaming into the result in one pass.
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    // A failed info allocation and any later libpng error share this clean-up; the jump lands here
    // from whichever write call failed.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return {};
    }
    // libpng calls this for each chunk of output, and the bytes are appended to the vector passed
    // as its io pointer.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* o = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int r = 0; r < height_; ++r)
        png_write_row(png, const_cast<png_bytep>(pixels_.data() + static_cast<size_t>(r) * width_ * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

namespace {
// Returns the texture held in the slot while it is alive, otherwise builds a new one and stores it
// there. An empty slot casts to null and takes the same path as a destroyed texture. All callers
// share one object, so a write to its pixels shows everywhere.
std::shared_ptr<Texture2D> Stock(std::shared_ptr<Object>& slot, const char* name, uint8_t rgb, uint8_t alpha) {
    if (auto held = std::static_pointer_cast<Texture2D>(slot); held && held->IsAlive()) return held;
    auto texture = std::make_shared<Texture2D>(4, 4);
    texture->setName(name);
    auto& px = texture->pixels();
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = px[i + 1] = px[i + 2] = rgb;
        px[i + 3] = alpha;
    }
    slot = texture;
    return texture;
}
}  // namespace

std::shared_ptr<Texture2D> Texture2D::whiteTexture() {
    // Each colour needs its own slot, because Stock returns a live texture without comparing its
    // colour.
    return Stock(Engine::Get().state().stockTextures[0], "white", 255, 255);
}
std::shared_ptr<Texture2D> Texture2D::blackTexture() {
    return Stock(Engine::Get().state().stockTextures[1], "black", 0, 255);
}
std::shared_ptr<Texture2D> Texture2D::linearGrayTexture() {
    return Stock(Engine::Get().state().stockTextures[2], "linearGray", 128, 128);
}

}  // namespace stalwyn::engine
