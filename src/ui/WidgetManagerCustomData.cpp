#include "ui/WidgetManager.h"

namespace stalwyn {

namespace {

std::string_view Trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

bool WidgetManager::TryGetCustomDataValue(std::string_view data, std::string_view key, std::string& value) {
    value.clear();
    if (data.empty() || key.empty()) return false;
    size_t start = 0;
    while (start <= data.size()) {
        const size_t end = data.find_first_of(";\n\r", start);
        const std::string_view entry = Trim(data.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        const size_t eq = entry.find('=');
        if (!entry.empty() && eq != std::string_view::npos && eq > 0 && EqualsIgnoreAsciiCase(Trim(entry.substr(0, eq)), key)) {
            value = std::string(Trim(entry.substr(eq + 1)));
            return true;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return false;
}

}  // namespace stalwyn
