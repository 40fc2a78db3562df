// What a content server and a download hand the patching: version and patch metadata, merge
// descriptions and packed data files. A bad input is refused (none, or a std::runtime_error),
// never a crash or another error; a chain found in patch metadata leads from the old version to
// the new one.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "FuzzCheck.h"
#include "FuzzFile.h"
#include "patching/meta/LayerVersion.h"
#include "patching/meta/PatchMeta.h"
#include "platform/nurvofs/DataPack.h"
#include "platform/nurvofs/Merger.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        if (const auto version = stalwyn::LayerVersion::Load(text)) (void)version->Version();
    } catch (const std::runtime_error&) {
    }
    const stalwyn::meta::Json json = stalwyn::meta::Json::parse(text, nullptr, false);
    if (!json.is_discarded()) {
        try {
            if (const auto patches = stalwyn::PatchMeta::LoadFromJson(json, "main", "b1")) {
                const auto chain = patches->GetUpdateList(100, 300);
                if (!chain.empty()) FUZZ_CHECK(chain.front().from <= 100 && chain.back().to == 300);
            }
        } catch (const std::runtime_error&) {
        }
    }
    try {
        const auto job = nurvofs::MergeJob::Create(text);
        (void)job;
    } catch (const std::runtime_error&) {
    }
    std::string error;
    const auto pack = nurvofs::PackFile::Open(stalwyn::fuzz::WriteInput(data, size), error);
    FUZZ_CHECK(pack != nullptr || !error.empty());
    return 0;
}
