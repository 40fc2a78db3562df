// Data assets (scriptable objects with their fields) from downloaded packages, over the engine's
// and the render pipeline's asset types: a bad file is a ContentError naming it, never a crash or
// another error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/DataAssetJson.h"
#include "platform/reflect/EngineTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/pipeline/PipelineTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    stalwyn::reflect::RegisterEngineTypes();
    stalwyn::render::RegisterRenderTypes();
    stalwyn::render::RegisterPipelineTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto asset = stalwyn::reflect::DataAssetJson::Parse(text, "fuzz/fuzz.asset");
        FUZZ_CHECK(asset != nullptr);
    } catch (const stalwyn::reflect::ContentError& e) {
        FUZZ_CHECK(e.file() == "fuzz/fuzz.asset");
    }
    return 0;
}
