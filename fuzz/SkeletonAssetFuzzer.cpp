// Skeleton assets from downloaded packages (the skeleton data with its scale, as package loads
// take them): a bad file is a std::runtime_error naming it, never a crash or another error; an
// asset that reads is named after its file and has a usable scale.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/skeletal/SkeletonDataAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using stalwyn::skeletal::SkeletonDataAsset;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)SkeletonDataAsset::LooksLikeSkeleton(text);
    try {
        const auto asset = SkeletonDataAsset::FromJson(text, "fuzz/hero.skel.json");
        FUZZ_CHECK(asset != nullptr);
        FUZZ_CHECK(asset->name() == "hero");
        FUZZ_CHECK(std::isfinite(asset->scale()) && asset->scale() > 0.0f);
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(std::string_view(e.what()).find("fuzz/hero.skel.json") != std::string_view::npos);
    }
    return 0;
}
