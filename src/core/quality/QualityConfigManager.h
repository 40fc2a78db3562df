#pragma once
// The player's graphics quality settings: setting key to integer, filled from level templates and
// kept in "CurrentCfg.json" under the external data folder. Readers switch a feature off when its
// key holds 0 or is missing. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace stalwyn {

class QualityConfigManager {
public:
    /// Keeps the keys in the order they were added, which is the order of the saved file.
    using ConfigMap = nlohmann::ordered_map<std::string, int32_t>;

    /// What a configuration may hold: a game ships a few dozen settings, so anything far beyond
    /// is refused rather than read.
    static constexpr size_t kMaxKeys = 4096;
    static constexpr size_t kMaxFileBytes = size_t(1) << 20;

    static QualityConfigManager& Instance();
    /// The client's shutdown: the store is dropped and made again (from the data folders of that
    /// moment) at the next Instance().
    static void Shutdown();

    /// Appends one template per text, in order; the template at position i serves level i + 1.
    /// Throws on a text that is not a JSON object of 32-bit integers; the texts before it stay.
    void SetQualityTemplates(const std::vector<std::string>& jsonTexts);
    /// Reads "DefaultLevel" of the constants file into DefaultQualityLevel, and into the current
    /// level while that is still 0. Throws when the text is not a JSON object of integers or has no
    /// "DefaultLevel".
    void SetConst(std::string_view jsonText);
    /// Reads the saved configuration, or creates it from the default level's template. Never
    /// throws: a bad file is logged and leaves an empty configuration.
    void LoadConfig();
    /// Replaces the configuration with a copy of the level's template, saves it and makes the
    /// level current. Throws std::out_of_range, changing nothing, for a level without a template.
    ConfigMap& OverwriteCfg(int32_t level);
    /// Writes the configuration file; failures are logged and leave the old file intact.
    void SaveConfig();

    /// The value of key; a missing key is logged as an error and gives 0.
    int32_t Get(std::string_view key);
    bool ContainsKey(std::string_view key) const;
    /// Sets or adds the key and saves at once.
    void Set(std::string_view key, int32_t value);
    /// The live configuration (empty until one is loaded).
    ConfigMap& GetAllConfig();
    std::vector<ConfigMap>& GetQualityTemplates() { return _qualityTemplates; }

    int32_t CurrentQualityLevel() const { return _currentQualityLevel; }
    int32_t DefaultQualityLevel = 0;

private:
    QualityConfigManager();
    static ConfigMap Parse(std::string_view jsonText);

    std::vector<ConfigMap> _qualityTemplates;
    std::string _configDirectory;
    std::string _configFilePath;
    std::optional<ConfigMap> _configData;
    int32_t _currentQualityLevel = 0;
};

}  // namespace stalwyn
