// The scripts' key/value files below the external data folder (LocalConfigManager), which anyone
// with the data folder may change: reading never crashes, a file not in the key/value form is
// emptied, and the entries read write out and read back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "FuzzDataFolder.h"
#include "lua/libs/LocalConfigManager.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() { return stalwyn::fuzz::DataFolder("localcfg"); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)Folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using stalwyn::LocalConfigManager;
    const std::string path = LocalConfigManager::PathOf("fuzz.cfg");
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    LocalConfigManager::Entries read;
    LocalConfigManager::ReadConfig("fuzz.cfg", [&read](const std::string& key, const std::string& value) {
        read.emplace_back(key, value);
    });
    LocalConfigManager::WriteConfig("fuzz.cfg", read);
    LocalConfigManager::Entries again;
    LocalConfigManager::ReadConfig("fuzz.cfg", [&again](const std::string& key, const std::string& value) {
        again.emplace_back(key, value);
    });
    FUZZ_CHECK(again == read);
    FUZZ_CHECK(LocalConfigManager::Decode64(LocalConfigManager::Encode64(std::string(
                   reinterpret_cast<const char*>(data), size))) == std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
