// Stored preferences and the quality config read from files anyone with the data folder may
// change: loading never crashes, and whatever was loaded saves and loads back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "FuzzDataFolder.h"
#include "core/paths/Config.h"
#include "core/quality/QualityConfigManager.h"
#include "platform/device/PlayerPrefs.h"

namespace fs = std::filesystem;
using stalwyn::engine::PlayerPrefs;

namespace {

const fs::path& Folder() { return stalwyn::fuzz::DataFolder("settings"); }

void WriteFile(const fs::path& path, const uint8_t* data, size_t size) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                static_cast<std::streamsize>(size));
}

bool ValidUtf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

// The keys the input mentions, as far as it is a JSON object of objects, plus a few fixed ones.
std::vector<std::string> Probes(const uint8_t* data, size_t size) {
    std::vector<std::string> keys = {"a", "k", ""};
    const auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_object())
        for (const auto& [section, values] : doc.items())
            if (values.is_object())
                for (const auto& [key, value] : values.items()) keys.push_back(key);
    return keys;
}

struct Snapshot {
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<std::string> strings;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const std::vector<std::string>& keys) {
    Snapshot s;
    for (const auto& key : keys) {
        s.ints.push_back(PlayerPrefs::GetInt(key, 7));
        const float f = PlayerPrefs::GetFloat(key, 0.5f);
        s.floats.push_back(f == f ? f : 1234.5f);  // NaN would never equal itself
        s.strings.push_back(PlayerPrefs::GetString(key, "-"));
    }
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)Folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Preferences: load what the file holds, save it, load again.
    WriteFile(Folder() / PlayerPrefs::kFileName, data, size);
    PlayerPrefs::RestoreDefaults();
    const auto keys = Probes(data, size);
    bool allValid = true;
    for (const auto& key : keys) allValid = allValid && ValidUtf8(key);
    const Snapshot loaded = Take(keys);
    PlayerPrefs::SetInt("fuzz-dirty", 1);  // a save always writes
    PlayerPrefs::DeleteKey("fuzz-dirty");
    FUZZ_CHECK(PlayerPrefs::Save());
    PlayerPrefs::RestoreDefaults();
    const Snapshot reloaded = Take(keys);
    bool stringsValid = true;
    for (const auto& text : loaded.strings) stringsValid = stringsValid && ValidUtf8(text);
    if (allValid && stringsValid) FUZZ_CHECK(loaded == reloaded);

    // Quality config: the same round trip through its own file.
    auto& quality = stalwyn::QualityConfigManager::Instance();
    const fs::path config =
        fs::path(stalwyn::Config::ExternalPath()) / "QualityCfg" / "CurrentCfg.json";
    WriteFile(config, data, size);
    quality.LoadConfig();
    const auto first = quality.GetAllConfig();
    bool keysValid = true;
    for (const auto& [key, value] : first) keysValid = keysValid && ValidUtf8(key);
    quality.SaveConfig();
    quality.LoadConfig();
    if (keysValid) FUZZ_CHECK(quality.GetAllConfig() == first);
    return 0;
}
