#pragma once
// For harnesses of readers that take a path: the input written to one temporary file per process,
// rewritten for each input.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace stalwyn::fuzz {

/// The file, removed when the process ends.
struct InputFile {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("stalwyn-fuzz-" + std::to_string(::getpid()) + ".bin"))
                           .string();
    ~InputFile() { std::remove(path.c_str()); }
};

inline const std::string& InputPath() {
    static const InputFile file;
    return file.path;
}

inline const std::string& WriteInput(const uint8_t* data, size_t size) {
    const std::string& path = InputPath();
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    return path;
}

}  // namespace stalwyn::fuzz
