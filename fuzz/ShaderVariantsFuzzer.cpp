// Shader-variant collections from downloaded packages: a bad file is a ContentError naming it,
// never a crash or another error; a collection that reads stays within its bounds and warms
// completely.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/reflect/ContentError.h"
#include "platform/render/ShaderVariantCollection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using stalwyn::render::ShaderVariantCollection;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto collection = ShaderVariantCollection::Parse(text, "fuzz/fuzz.shadervariants");
        FUZZ_CHECK(static_cast<size_t>(collection->variantCount()) <= ShaderVariantCollection::MaxVariants);
        for (const auto& v : collection->variants()) {
            FUZZ_CHECK(v.keywords.size() <= ShaderVariantCollection::MaxKeywords);
            FUZZ_CHECK(std::is_sorted(v.keywords.begin(), v.keywords.end()));
        }
        collection->WarmUp();
        FUZZ_CHECK(collection->isWarmedUp());
        for (const auto& v : collection->variants())
            FUZZ_CHECK(ShaderVariantCollection::IsVariantWarm(v.shader, v.pass, v.keywords));
        ShaderVariantCollection::ClearProgramCache();
    } catch (const stalwyn::reflect::ContentError& e) {
        FUZZ_CHECK(e.file() == "fuzz/fuzz.shadervariants");
    }
    return 0;
}
