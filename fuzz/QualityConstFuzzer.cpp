// The packaged quality files (ConstCfg.json and the level templates QualityCfg_N.json): a bad
// file is refused with std::invalid_argument (or std::out_of_range for constants without a
// default level), never a crash or another error; a template that reads is what the level's
// configuration becomes, saved and loaded back the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "core/quality/QualityConfigManager.h"
#include "platform/device/Application.h"
#include "platform/device/Console.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / ("stalwyn-fuzz-quality-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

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
    stalwyn::engine::Console::SetEchoToStderr(false);
    stalwyn::engine::Application::SetPersistentDataPath(Folder().string());
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(Folder(), ec);
    });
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
