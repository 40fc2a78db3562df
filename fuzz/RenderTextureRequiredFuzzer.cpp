// The shader requirement table from content. A bad document is a content error naming the file,
// never a crash or another error (the JSON library's own exceptions included); a good one gives a
// table whose lookups answer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/reflect/ContentError.h"
#include "rendering/pipeline/RenderTextureRequiredJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto table = stalwyn::rendering::RenderTextureRequiredJson::Parse(text, "fuzz.json");
        FUZZ_CHECK(table != nullptr);
        FUZZ_CHECK(table->renderTextureRequiredMap.size() <= stalwyn::rendering::RenderTextureRequiredJson::kMaxEntries);
        uint32_t flags = 0;
        for (const auto& entry : table->renderTextureRequiredMap) {
            FUZZ_CHECK(entry.shaderName.size() <= stalwyn::rendering::RenderTextureRequiredJson::kMaxNameLength);
            FUZZ_CHECK(entry.required <= 7u);
            table->TryGetRequired(entry.GetResolvedShaderName(), flags);
        }
    } catch (const stalwyn::reflect::ContentError& e) {
        FUZZ_CHECK(e.file() == "fuzz.json");
    }
    return 0;
}
