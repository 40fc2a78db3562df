/*
 * Finds font files by walking the search roots recursively and testing each file with a matcher,
 * either on the folded stem or on the exact file name. The root list is one process-wide value, so
 * replacing it affects every later search.
 */
#include "platform/font/FontFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/font/FreeTypeGlyphSource.h"

namespace fs = std::filesystem;

namespace stalwyn::font {

namespace {

std::vector<std::string>& Roots() {
    static std::vector<std::string> roots{"/usr/share/fonts"};
    return roots;
}

std::string Folded(const std::string& s) {
    std::string out;
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    for (char c : s)
        if (c != ' ' && c != '-' && c != '_') out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsFontFile(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// Roots are tried in order and the first with a hit ends the search. A missing root is skipped,
// and an error while advancing ends that root's walk but keeps the hits found so far.
template <class Match>
std::optional<std::string> Search(Match&& match) {
    for (const auto& root : Roots()) {
        std::error_code ec;
        if (!fs::is_directory(root, ec)) continue;
        std::vector<fs::path> hits;
        for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec) && IsFontFile(it->path()) && match(it->path())) hits.push_back(it->path());
        }
        if (!hits.empty()) {
            // Directory order is arbitrary; the shortest path is a stable choice.
            std::sort(hits.begin(), hits.end());
            return hits.front().string();
        }
    }
    return std::nullopt;
}

}  // namespace

const std::vector<std::string>& FontFiles::searchRoots() { return Roots(); }
void FontFiles::SetSearchRoots(std::vector<std::string> roots) { Roots() = std::move(roots); }

std::optional<std::string> FontFiles::FindInstalled(const std::string& name) {
    const std::string want = Folded(name);
    // A name of separators alone, such as "- _", folds to nothing and would otherwise match a file
    // like "_.ttf".
    if (want.empty()) return std::nullopt;
    return Search([&](const fs::path& p) { return Folded(p.stem().string()) == want; });
}

std::optional<std::string> FontFiles::FindFile(const std::string& fileName) {
    if (fileName.empty()) return std::nullopt;
    return Search([&](const fs::path& p) { return p.filename().string() == fileName; });
}

std::shared_ptr<GlyphSource> FontFiles::OpenSource(const std::string& path) {
    return FreeTypeGlyphSource::Open(path);
}

}  // namespace stalwyn::font
