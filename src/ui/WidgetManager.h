#pragma once
// The UI facade the scripts call. This part: custom data, the key=value entries a UI object's
// user-data text carries (keys compare without letter case; the first entry of a key wins).
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace stalwyn::ui {
class GObject;
}

namespace stalwyn {

class WidgetManager {
public:
    /// Keys the system reads.
    static constexpr const char* kRenderKey = "render";
    static constexpr const char* kMatKey = "mat";
    static constexpr const char* kAutoResizeKey = "autoResize";
    static constexpr const char* kNumSpaceKey = "numspace";

    /// True when `key` is present in the custom-data text `data`; `value` is its trimmed text,
    /// possibly empty. Not a text, an empty text or an empty key: false.
    static bool TryGetCustomDataValue(const std::any& data, std::string_view key, std::string& value);
    static bool TryGetCustomDataValue(std::string_view data, std::string_view key, std::string& value);
    /// The key's value; none when absent, not custom data, or empty.
    static std::optional<std::string> GetCustomDataValue(const std::any& data, std::string_view key);
    /// GetCustomDataValue of the object's user data; none for a null object.
    static std::optional<std::string> GetCustomData(const ui::GObject* object, std::string_view key);
};

}  // namespace stalwyn
