/*
 * Holds the live settings map, the level templates it can be filled from, and the path it is saved
 * to. JSON text reaches a map only through Parse, which runs the FlatIntegers handler and throws
 * on anything but a flat object of integers. Templates and constants must be set before
 * LoadConfig, because a first start without a saved file copies the default level's template.
 * OverwriteCfg and Set both change the map and then write the whole file through SaveConfig.
 */
#include "core/quality/QualityConfigManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "core/paths/Config.h"
#include "core/log/Log.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/ConfinedPath.h"
#include "platform/json/CheckedJson.h"

namespace stalwyn {

namespace {

constexpr std::string_view kTag = "QualityConfigManager";

// Throws with the path and the reason, which LoadConfig turns into a log entry. The size limit
// applies before any parsing.
std::string ReadWholeFile(const std::string& path) {
    std::string problem;
    std::optional<std::string> text =
        engine::ConfinedPath::ReadRegularFile(path, &problem, QualityConfigManager::kMaxFileBytes);
    if (!text) throw std::runtime_error("cannot read " + path + ": " + problem);
    return std::move(*text);
}

}  // namespace

namespace {

// Shared by Instance and Shutdown, so that a reset here leads to a new store at the next Instance.
std::unique_ptr<QualityConfigManager>& Held() {
    static std::unique_ptr<QualityConfigManager> instance;
    return instance;
}

}  // namespace

QualityConfigManager& QualityConfigManager::Instance() {
    auto& held = Held();
    // Uses `new` because the constructor is private and std::make_unique could not reach it.
    if (!held) held.reset(new QualityConfigManager());
    return *held;
}

void QualityConfigManager::Shutdown() { Held().reset(); }

// The file path is built from _configDirectory, so that member must stay declared before
// _configFilePath: members are initialised in declaration order.
QualityConfigManager::QualityConfigManager()
    : _configDirectory((std::filesystem::path(Config::ExternalPath()) / "QualityCfg").string()),
      _configFilePath((std::filesystem::path(_configDirectory) / "CurrentCfg.json").string()) {}

namespace {

/// Reads a flat object of 32-bit integers straight into the map as the parser goes: no document
/// is built, a duplicate key overwrites in place (the last one counts, as in a document), and the
/// work is linear in the text.
class FlatIntegers {
public:
    using J = nlohmann::json;
    explicit FlatIntegers(QualityConfigManager::ConfigMap& out) : out_(out) {}

    bool null() { return Refuse("null"); }
    bool boolean(bool) { return Refuse("true or false"); }
    bool number_integer(J::number_integer_t v) { return Store(v); }
    // The bound is checked before the cast, since a value above the int64_t range would not
    // survive it. 2147483647 passes; 2147483648 is refused.
    bool number_unsigned(J::number_unsigned_t v) {
        return v <= uint64_t(std::numeric_limits<int32_t>::max()) ? Store(static_cast<int64_t>(v))
                                                                   : Refuse(std::to_string(v));
    }
    // Refuses any number written as a float, even 1.0, and quotes it as it stands in the text.
    bool number_float(J::number_float_t, const J::string_t& text) { return Refuse(text); }
    bool string(J::string_t&) { return Refuse("a string"); }
    bool binary(J::binary_t&) { return Refuse("binary data"); }
    // The first object is the document itself; any later one can only be nested, and a nested
    // object is not an integer.
    bool start_object(std::size_t) {
        if (started_) return Refuse("an object");
        started_ = true;
        return true;
    }
    bool key(J::string_t& k) {
        key_ = std::move(k);
        return true;
    }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return started_ ? Refuse("an array") : Top("an array"); }
    bool end_array() { return true; }
    bool parse_error(std::size_t, const std::string&, const J::exception&) { return false; }

private:
    // Never returns; the bool result only lets the callbacks write `return Top(...)`.
    bool Top(const std::string& what) {
        throw json::JsonError("expected a JSON object of integers, got " + what);
    }
    bool Refuse(const std::string& what) {
        if (!started_) return Top(what);
        // Only a short part of the value is quoted: the file is the player's to break.
        std::string shown = what.size() > 40 ? what.substr(0, 40) + "..." : what;
        std::string key = key_.size() > 80 ? key_.substr(0, 80) + "..." : key_;
        throw json::JsonError("the value of \"" + key + "\" is not a 32-bit integer: " + shown);
    }
    bool Store(int64_t v) {
        if (!started_) return Top("a number");
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return Refuse(std::to_string(v));
        // The map is a vector that searches linearly, so index_ remembers each key's position. A
        // new key gets the current size, which is where emplace_back puts it below. With
        // {"a":1,"b":2,"a":3}, the second "a" finds position 0 and the result is a=3, b=2, in that
        // order.
        const auto [at, added] = index_.try_emplace(key_, out_.size());
        if (!added) {
            (out_.begin() + static_cast<std::ptrdiff_t>(at->second))->second = static_cast<int32_t>(v);
            return true;
        }
        // Repeated keys have returned above, so only distinct keys count towards the limit.
        if (out_.size() >= QualityConfigManager::kMaxKeys)
            throw json::JsonError("more than " + std::to_string(QualityConfigManager::kMaxKeys) + " keys");
        out_.emplace_back(key_, static_cast<int32_t>(v));
        return true;
    }

    QualityConfigManager::ConfigMap& out_;
    std::unordered_map<std::string, size_t> index_;
    std::string key_;
    bool started_ = false;
};

}  // namespace

// A failure discards the partly filled map, and callers see std::invalid_argument rather than the
// JSON layer's own exception type.
QualityConfigManager::ConfigMap QualityConfigManager::Parse(std::string_view jsonText) {
    ConfigMap map;
    FlatIntegers reader(map);
    try {
        json::SaxParse(jsonText, "", reader);
    } catch (const json::JsonError& e) {
        throw std::invalid_argument(e.what());
    }
    return map;
}

void QualityConfigManager::SetQualityTemplates(const std::vector<std::string>& jsonTexts) {
    for (const auto& text : jsonTexts) _qualityTemplates.push_back(Parse(text));
}

void QualityConfigManager::SetConst(std::string_view jsonText) {
    const ConfigMap constants = Parse(jsonText);
    const auto found = constants.find("DefaultLevel");
    if (found == constants.end()) throw std::out_of_range("the constants have no \"DefaultLevel\"");
    DefaultQualityLevel = found->second;
    // 0 means no level has been chosen yet; a level set earlier by OverwriteCfg is kept.
    if (_currentQualityLevel == 0) _currentQualityLevel = DefaultQualityLevel;
}

void QualityConfigManager::LoadConfig() {
    try {
        // A save the process was killed in may have left its temporary behind.
        engine::AtomicFile::RemoveStaleTemporaries(_configFilePath);
        std::error_code ec;
        if (std::filesystem::exists(_configFilePath, ec)) {
            _configData.emplace(Parse(ReadWholeFile(_configFilePath)));
        } else {
            Log::LogInfo(kTag, "Config file not found, creating new at " + _configFilePath);
            _configData.emplace();
            // Throws when no template exists for the default level, for example while it is still
            // 0; the handler below then leaves an empty configuration.
            OverwriteCfg(DefaultQualityLevel);
        }
    } catch (const std::exception& e) {
        Log::LogError(kTag, std::string("Error loading config: ") + e.what());
        // Parse throws before the map is replaced, so without this an earlier configuration would
        // stay in place after a failed load.
        _configData.emplace();
    }
}

// The level is checked before anything changes. Levels count from 1, so level 3 copies the
// template at index 2, and later edits to the live map leave that template as it was.
QualityConfigManager::ConfigMap& QualityConfigManager::OverwriteCfg(int32_t level) {
    if (level < 1 || static_cast<size_t>(level) > _qualityTemplates.size())
        throw std::out_of_range("no quality template for level " + std::to_string(level) + " (" +
                                std::to_string(_qualityTemplates.size()) + " templates)");
    // The map's entries are not assignable, so the copy is built afresh.
    _configData.emplace(_qualityTemplates[static_cast<size_t>(level) - 1]);
    SaveConfig();
    // Reached even when the file could not be written, because SaveConfig logs its failures
    // instead of throwing.
    _currentQualityLevel = level;
    return *_configData;
}

void QualityConfigManager::SaveConfig() {
    // Before anything is loaded there is nothing to save, and the file on disk must survive.
    if (!_configData) return;
    try {
        std::filesystem::create_directories(_configDirectory);
        // An ordered object keeps the map's key order in the file; the plain json type would sort
        // the keys.
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        for (const auto& [key, value] : *_configData) json[key] = value;
        // A key that is not valid UTF-8 cannot be written as JSON; its bad bytes are saved as
        // U+FFFD, as the stored preferences do, so one bad key never stops every later save.
        std::string text;
        try {
            text = json.dump(2);
        } catch (const nlohmann::json::type_error&) {
            Log::LogWarning(kTag, "a key is not valid UTF-8; its bad bytes are saved as U+FFFD");
            text = json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        }
        const std::string error = engine::AtomicFile::Replace(
            _configFilePath, text, engine::AtomicFile::Durability::PowerLoss);
        // Replace reports failure as text; throwing it sends all failures to the one log line
        // below.
        if (!error.empty()) throw std::runtime_error(error);
    } catch (const std::exception& e) {
        Log::LogError(kTag, std::string("Error saving config: ") + e.what());
    }
}

// A stored 0 and a missing key give the same result; ContainsKey tells them apart and logs
// nothing.
int32_t QualityConfigManager::Get(std::string_view key) {
    if (_configData) {
        const auto found = _configData->find(std::string(key));
        if (found != _configData->end()) return found->second;
    }
    Log::LogError(kTag, "Key not found: " + std::string(key));
    return 0;
}

bool QualityConfigManager::ContainsKey(std::string_view key) const {
    return _configData && _configData->find(std::string(key)) != _configData->end();
}

// Load the configuration first: on an unloaded store this starts from an empty map, and the save
// then writes this key alone.
void QualityConfigManager::Set(std::string_view key, int32_t value) {
    if (!_configData) _configData.emplace();
    (*_configData)[std::string(key)] = value;
    SaveConfig();
}

// Edits made through the reference reach the disk only at the next SaveConfig or Set.
QualityConfigManager::ConfigMap& QualityConfigManager::GetAllConfig() {
    if (!_configData) _configData.emplace();
    return *_configData;
}

}  // namespace stalwyn
