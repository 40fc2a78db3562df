#pragma once
// The pixel aspect ratio an MP4 file declares in its "pasp" box (horizontal over vertical pixel
// spacing), found by a raw scan of the file's bytes.
#include <string>

namespace stalwyn {

class Mp4PixelAspect {
public:
    static constexpr size_t ChunkSize = 65536;
    /// Bytes a pass carries into the next, so a box header across a chunk boundary is found.
    static constexpr size_t Carry = 15;

    /// The first "pasp" box with a size of 16 or more and two non-zero spacings wins; 1 when no
    /// file is there, none qualifies, or reading fails (which writes a warning to the console).
    static float Read(const std::string& path);
};

}  // namespace stalwyn
