#pragma once
// Helpers for the tests of the layered file-system library: files on disk, packed files built
// with the library's writer, and the library's text results decoded.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/nurvofs/DataPack.h"
#include "platform/nurvofs/nurvofs.h"
#include "support/TempDir.h"

namespace stalwyn::test {

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Everything an input stream handle still holds, then closes it.
inline std::string ReadStream(nurvofs_handle h) {
    std::string out;
    char buffer[4096];
    for (;;) {
        const int64_t got = nurvofs_istream_Read(h, buffer, sizeof buffer);
        if (got <= 0) break;
        out.append(buffer, size_t(got));
    }
    nurvofs_istream_Close(h);
    return out;
}

/// The text a cell call stored, freed; nullopt-like empty optional for a length of 0 or less.
template <class Call>
std::optional<std::string> CellText(Call&& call) {
    char* cell = reinterpret_cast<char*>(0x1);  // the library must overwrite it
    const int64_t length = call(&cell);
    std::optional<std::string> text;
    if (length > 0 && cell) text = std::string(cell, size_t(length));
    if (length <= 0) {
        EXPECT_EQ(cell, nullptr) << "no buffer may be left in the cell";
    }
    if (cell && cell != reinterpret_cast<char*>(0x1)) nurvofs_Free(cell);
    return text;
}

inline std::vector<std::string> JsonList(const std::optional<std::string>& text) {
    if (!text) return {};
    return nlohmann::json::parse(*text).get<std::vector<std::string>>();
}

/// A packed file of the given files; meta as given (kind data: {"format":1} by default).
inline void MakePack(const fs::path& path, const std::map<std::string, std::string>& files,
                     nurvofs::PackKind kind = nurvofs::PackKind::Data, std::string meta = "") {
    const TempDir scratch;
    fs::create_directories(path.parent_path());
    nurvofs::PackWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Begin(path.string(), kind, error)) << error;
    for (const auto& [inner, bytes] : files) {
        const fs::path source = scratch.path() / "blob";
        WriteFile(source, bytes);
        auto in = nurvofs::OpenFileIStream(source.string());
        ASSERT_TRUE(in);
        ASSERT_TRUE(writer.Add(inner, *in, int64_t(bytes.size()), nullptr, error, [](int64_t) {}))
            << error;
    }
    if (meta.empty()) meta = R"({"format":1})";
    ASSERT_TRUE(writer.Finish(meta, error)) << error;
}

/// A patch volume adding or replacing `files` and removing `removed`.
inline void MakePatch(const fs::path& path, const std::map<std::string, std::string>& files,
                      const std::vector<std::string>& removed = {}) {
    nlohmann::json meta = {{"format", 1}, {"add", nlohmann::json::array()}, {"remove", removed}};
    for (const auto& [inner, bytes] : files) meta["add"].push_back(inner);
    MakePack(path, files, nurvofs::PackKind::Patch, meta.dump());
}

}  // namespace stalwyn::test
