// JSON assets from downloaded content: skeletons and navigation meshes. A bad file is a
// std::runtime_error naming it, never a crash or another error (the JSON library's own
// exceptions included).
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/nav/NavMeshDataFile.h"
#include "platform/skeletal/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto skeleton = stalwyn::skeletal::SkeletonData::Parse(text, "fuzz.skeleton");
        FUZZ_CHECK(skeleton != nullptr);
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(std::string_view(e.what()).find("fuzz.skeleton") != std::string_view::npos);
    }
    try {
        const auto mesh = stalwyn::nav::NavMeshDataFile::Parse("fuzz.navmesh", std::span<const uint8_t>(data, size));
        FUZZ_CHECK(mesh != nullptr);
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("fuzz.navmesh"));
    }
    return 0;
}
