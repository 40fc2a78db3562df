// PNG and JPEG pictures from packages and servers: bytes that are no picture (or too big a one)
// leave the texture as it was, never crash or allocate past the bounds; a picture that decodes
// fills exactly its pixels and encodes back to a PNG of the same pixels.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzCheck.h"
#include "platform/engine/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using stalwyn::engine::Texture2D;
    Texture2D texture(2, 3);
    if (!texture.LoadImage(std::span<const uint8_t>(data, size))) {
        FUZZ_CHECK(texture.width() == 2 && texture.height() == 3 && texture.pixels().size() == 24);
        return 0;
    }
    FUZZ_CHECK(texture.width() > 0 && texture.height() > 0);
    FUZZ_CHECK(texture.width() <= Texture2D::kMaxSide && texture.height() <= Texture2D::kMaxSide);
    FUZZ_CHECK(int64_t{texture.width()} * texture.height() <= Texture2D::kMaxPixels);
    FUZZ_CHECK(texture.pixels().size() == size_t(texture.width()) * size_t(texture.height()) * 4);
    const auto png = texture.EncodeToPNG();
    Texture2D again(1, 1);
    FUZZ_CHECK(again.LoadImage(png));
    FUZZ_CHECK(again.pixels() == texture.pixels());
    return 0;
}
