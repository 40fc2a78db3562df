#pragma once
// A private data folder for harnesses whose readers work below the application's data path:
// made once per process in the system's temporary folder, the persistent data path pointed at it,
// the console kept off standard error, and the folder removed again at exit.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/device/Application.h"
#include "platform/device/Console.h"

namespace stalwyn::fuzz {

/// The folder of this process, "stalwyn-fuzz-<name>-<pid>"; the first call sets it up.
inline const std::filesystem::path& DataFolder(const char* name) {
    static const std::filesystem::path folder = [name] {
        std::filesystem::path f = std::filesystem::temp_directory_path() /
                                  ("stalwyn-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        engine::Console::SetEchoToStderr(false);
        engine::Application::SetPersistentDataPath(f.string());
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(DataFolder(""), ec);
        });
        return f;
    }();
    return folder;
}

}  // namespace stalwyn::fuzz
