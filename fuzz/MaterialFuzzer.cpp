// Materials from downloaded packages: a bad file is a ContentError naming it, never a crash or
// another error; a material that reads has a name.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/reflect/ContentError.h"
#include "platform/render/MaterialJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto material = stalwyn::render::MaterialJson::Parse(text, "fuzz/fuzz.mat");
        FUZZ_CHECK(material != nullptr);
        FUZZ_CHECK(!material->name().empty());
    } catch (const stalwyn::reflect::ContentError& e) {
        FUZZ_CHECK(e.file() == "fuzz/fuzz.mat");
    }
    return 0;
}
