/*
 * Searches a file chunk by chunk for a qualifying "pasp" box, without walking the MP4 box tree.
 * Read turns a missing file or a failed scan into the neutral ratio 1, so callers need no error
 * handling.
 */
#include "lua/libs/video/Mp4PixelAspect.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/device/Console.h"

namespace stalwyn {

namespace {

uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

float Scan(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) throw std::runtime_error(std::strerror(errno));
    std::vector<unsigned char> buffer(Mp4PixelAspect::ChunkSize + Mp4PixelAspect::Carry);
    size_t carried = 0;
    for (;;) {
        const size_t read = std::fread(buffer.data() + carried, 1, Mp4PixelAspect::ChunkSize, file.get());
        if (read == 0) {
            if (std::ferror(file.get())) throw std::runtime_error(std::strerror(errno));
            return 1.0f;
        }
        const size_t total = carried + read;
        // Tests every offset that has 16 bytes after it: size, type, horizontal and vertical
        // spacing, four bytes each. Spacings 64 and 45 give about 1.422.
        for (size_t i = 0; i + 16 <= total; ++i) {
            const unsigned char* box = buffer.data() + i;
            // The size check skips places where the four letters merely occur in other data.
            if (std::memcmp(box + 4, "pasp", 4) != 0 || BigEndian32(box) < 16) continue;
            const uint32_t h = BigEndian32(box + 8);
            const uint32_t v = BigEndian32(box + 12);
            if (h != 0 && v != 0) return static_cast<float>(h) / static_cast<float>(v);
        }
        // The last 15 offsets lacked a full 16 bytes and were not tested. After a first read of
        // 65536 bytes, offsets 0 to 65520 are done and bytes 65521 to 65535 move to the front.
        carried = std::min(total, Mp4PixelAspect::Carry);
        std::memmove(buffer.data(), buffer.data() + total - carried, carried);
    }
}

}  // namespace

float Mp4PixelAspect::Read(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return 1.0f;
    try {
        return Scan(path);
    } catch (const std::exception& e) {
        engine::Console::Write(engine::LogType::Warning, "解析视频像素比例失败: " + path + ", " + e.what());
        return 1.0f;
    }
}

}  // namespace stalwyn
