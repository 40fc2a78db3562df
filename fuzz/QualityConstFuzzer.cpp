// The packaged quality files (ConstCfg.json and the level templates QualityCfg_N.json): a bad
// file is refused with std::invalid_argument (or std::out_of_range for constants without a
// default level), never a crash or another error; a template that reads is what the level's
// configuration becomes, saved and loaded back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "FuzzDataFolder.h"
#include "core/quality/QualityConfigManager.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() { return stalwyn::fuzz::DataFolder("quality"); }

bool ValidUtf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)Folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using stalwyn::QualityConfigManager;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto& store = QualityConfigManager::Instance();
    try {
        store.SetConst(text);
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
    bool read = true;
    try {
        store.SetQualityTemplates({text});
    } catch (const std::invalid_argument&) {
        read = false;
    }
    if (read) {
        FUZZ_CHECK(store.GetQualityTemplates().size() == 1);
        const auto level = store.GetQualityTemplates()[0];
        FUZZ_CHECK(store.OverwriteCfg(1) == level);
        store.LoadConfig();
        // Keys that are not valid UTF-8 are saved with U+FFFD for their bad bytes.
        bool sound = true;
        for (const auto& [key, value] : level) sound = sound && ValidUtf8(key);
        if (sound) FUZZ_CHECK(store.GetAllConfig() == level);
    }
    QualityConfigManager::Shutdown();
    return 0;
}
