// Meshes from downloaded packages: a bad file is a ContentError naming it, never a crash or
// another error; a mesh that reads has every index inside its vertices and per-vertex lists of
// its vertex count.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/reflect/ContentError.h"
#include "platform/render/MeshJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto mesh = stalwyn::render::MeshJson::Parse(text, "fuzz/fuzz.mesh");
        FUZZ_CHECK(mesh != nullptr);
        FUZZ_CHECK(mesh->triangles().size() % 3 == 0);
        for (int index : mesh->triangles()) FUZZ_CHECK(index >= 0 && index < mesh->vertexCount());
        FUZZ_CHECK(mesh->uv.empty() || mesh->uv.size() == mesh->vertices().size());
        FUZZ_CHECK(mesh->colors.empty() || mesh->colors.size() == mesh->vertices().size());
    } catch (const stalwyn::reflect::ContentError& e) {
        FUZZ_CHECK(e.file() == "fuzz/fuzz.mesh");
    }
    return 0;
}
