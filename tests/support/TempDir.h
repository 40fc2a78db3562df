#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it when the
// object goes away.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace stalwyn::test {

class TempDir {
public:
    TempDir() {
        static std::atomic<unsigned> counter{0};
        std::random_device random;
        const auto base = std::filesystem::temp_directory_path();
        // The pid and a random part keep test processes running side by side apart.
        for (;;) {
            path_ = base / ("stalwyn-" + std::to_string(::getpid()) + "-" +
                            std::to_string(counter++) + "-" + std::to_string(random()));
            if (std::filesystem::create_directories(path_)) break;
        }
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace stalwyn::test
