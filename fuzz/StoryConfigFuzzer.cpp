// Story configurations (Lua chunks from the working copy or a package) through the importer:
// whatever the chunk does, the read ends within its limits with records or a StoryConfigError,
// never a crash, a hang or another error.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "platform/device/Console.h"
#include "sequences/story/StoryRef.h"
#include "sequences/story/StoryRefLuaConfigImporter.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
    static const fs::path folder = fs::temp_directory_path() / ("stalwyn-fuzz-story-" + std::to_string(::getpid()));
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    stalwyn::engine::Console::SetEchoToStderr(false);
    fs::create_directories(Folder() / "config");
    std::ofstream(Folder() / "config" / "cfg_text_zh.lua") << "return { hero = 'Hero' }";
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(Folder(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using stalwyn::StoryRefLuaConfigImporter;
    std::ofstream(Folder() / "config" / "cfg_fuzz.lua", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    StoryRefLuaConfigImporter::Limits limits;
    limits.configFolder = (Folder() / "config").string();
    // Far below the defaults, so that a run takes milliseconds.
    limits.instructions = 2'000'000;
    limits.memoryBytes = size_t(16) << 20;
    try {
        size_t records = 0;
        StoryRefLuaConfigImporter::ReadConfig("cfg_fuzz", limits,
                                              [&records](int32_t, const stalwyn::LuaConfigRecord& record) {
                                                  stalwyn::TimeLineSubtitleInfo info;
                                                  stalwyn::ReadConfigRecord(record, info);
                                                  ++records;
                                              });
        (void)records;
    } catch (const stalwyn::StoryConfigError&) {
    }
    return 0;
}
