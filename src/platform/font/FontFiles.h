#pragma once
// Font files installed on the machine: the folders searched (the system font folder by default)
// and the lookup of a font by name, as an operating system's font list answers it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/font/GlyphSource.h"

namespace stalwyn::font {

class FontFiles {
public:
    /// Folders searched, recursively, in order. Default: "/usr/share/fonts".
    static const std::vector<std::string>& searchRoots();
    static void SetSearchRoots(std::vector<std::string> roots);

    /// The file whose name without extension equals `name` ignoring case, spaces, '-' and '_'
    /// ("DejaVu Sans" finds DejaVuSans.ttf); nullopt when there is none.
    static std::optional<std::string> FindInstalled(const std::string& name);
    /// A file by its own name ("DejaVuSans.ttf") below the search roots.
    static std::optional<std::string> FindFile(const std::string& fileName);
    /// A glyph source over a font file; nullptr when it cannot be read.
    static std::shared_ptr<GlyphSource> OpenSource(const std::string& path);
};

}  // namespace stalwyn::font
