#include "platform/device/PlayerPrefs.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <sstream>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/device/Application.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/Console.h"
#include "platform/json/CheckedJson.h"

namespace stalwyn::engine {

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using Value = std::variant<int, float, std::string>;

// File layout: one object per type, so a float that happens to be whole stays a float.
//   {"int": {"k": 1}, "float": {"k": 0.5}, "string": {"k": "v"}}
constexpr const char* kIntSection = "int";
constexpr const char* kFloatSection = "float";
constexpr const char* kStringSection = "string";

struct Messages {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

struct PrefsState {
    std::mutex mutex;
    bool loaded = false;
    std::string loadedFrom;
    bool dirty = false;
    std::map<std::string, Value> values;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

std::string CurrentFilePath() {
    const std::string folder = Application::persistentDataPath();
    if (folder.empty()) return {};
    return (fs::path(folder) / PlayerPrefs::kFileName).string();
}

// A float is stored as the double of the same value, which reads back to exactly that float.
json FloatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(value);
}

bool FloatFromJson(const json& j, float& out) {
    if (j.is_number()) {
        out = static_cast<float>(j.get<double>());
        return true;
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN")
            out = std::numeric_limits<float>::quiet_NaN();
        else if (s == "Infinity")
            out = std::numeric_limits<float>::infinity();
        else if (s == "-Infinity")
            out = -std::numeric_limits<float>::infinity();
        else
            return false;
        return true;
    }
    return false;
}

bool IntFromJson(const json& j, int& out) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

void ReadFile(const std::string& path, std::map<std::string, Value>& values, Messages& messages) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return;  // first start: nothing stored yet

    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        messages.errors.push_back("PlayerPrefs: cannot read " + path +
                                  "; starting with no preferences");
        return;
    }
    const json root = stalwyn::json::ParseOrDiscard(text.str());
    if (root.is_discarded() || !root.is_object()) {
        messages.errors.push_back("PlayerPrefs: " + path +
                                  " is damaged (not a JSON object); starting with no preferences");
        return;
    }

    std::vector<std::string> skipped;
    const auto section = [&](const char* name, auto&& take) {
        const auto it = root.find(name);
        if (it == root.end()) return;
        if (!it->is_object()) {
            skipped.push_back(std::string("section \"") + name + "\"");
            return;
        }
        for (const auto& [key, value] : it->items())
            if (!take(key, value)) skipped.push_back("\"" + key + "\"");
    };
    section(kIntSection, [&](const std::string& key, const json& j) {
        int v;
        if (!IntFromJson(j, v)) return false;
        values[key] = v;
        return true;
    });
    section(kFloatSection, [&](const std::string& key, const json& j) {
        float v;
        if (!FloatFromJson(j, v)) return false;
        values[key] = v;
        return true;
    });
    section(kStringSection, [&](const std::string& key, const json& j) {
        if (!j.is_string()) return false;
        values[key] = j.get<std::string>();
        return true;
    });
    if (!skipped.empty()) {
        std::string list;
        for (const auto& s : skipped) list += (list.empty() ? "" : ", ") + s;
        messages.errors.push_back("PlayerPrefs: " + path + " is partly damaged; skipped " + list);
    }
}

// Runs with the state's lock held.
void EnsureLoaded(PrefsState& s, Messages& messages) {
    const std::string path = CurrentFilePath();
    if (s.loaded && s.loadedFrom == path) return;
    if (s.loaded && s.dirty && !s.loadedFrom.empty())
        messages.warnings.push_back(
            "PlayerPrefs: the persistent data folder changed; unsaved "
            "preferences of " +
            s.loadedFrom + " are dropped");
    // Preferences set before the host named a folder are kept on top of what the folder holds.
    std::map<std::string, Value> early;
    if (s.loaded && s.loadedFrom.empty()) early = std::move(s.values);
    s.values.clear();
    if (!path.empty()) {
        // A save the process was killed in may have left its temporary behind.
        AtomicFile::RemoveStaleTemporaries(path);
        ReadFile(path, s.values, messages);
    }
    for (auto& [key, value] : early) s.values[key] = std::move(value);
    s.dirty = !early.empty();
    s.loaded = true;
    s.loadedFrom = path;
}

void Report(const Messages& messages) {
    for (const auto& w : messages.warnings) Console::LogWarning(w);
    for (const auto& e : messages.errors) Console::LogError(e);
}

// Runs `fn(state)` with the store loaded and the lock held; console messages go out after the
// lock is released, so a console subscriber may use the preferences itself.
template <class Fn>
auto WithStore(Fn&& fn) {
    PrefsState& s = State();
    Messages messages;
    struct Reporter {
        Messages& m;
        ~Reporter() { Report(m); }
    } reporter{messages};
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s, messages);
    return fn(s, messages);
}

template <class T>
T GetTyped(const std::string& key, const T& defaultValue) {
    return WithStore([&](PrefsState& s, Messages&) {
        const auto it = s.values.find(key);
        if (it == s.values.end()) return defaultValue;
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return defaultValue;
    });
}

template <class T>
void SetTyped(const std::string& key, T value) {
    WithStore([&](PrefsState& s, Messages&) {
        s.values[key] = std::move(value);
        s.dirty = true;
        return 0;
    });
}

std::string Serialise(const std::map<std::string, Value>& values, Messages& messages) {
    json root = {{kIntSection, json::object()},
                 {kFloatSection, json::object()},
                 {kStringSection, json::object()}};
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            root[kIntSection][key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            root[kFloatSection][key] = FloatToJson(*f);
        else
            root[kStringSection][key] = std::get<std::string>(value);
    }
    try {
        return root.dump(2);
    } catch (const json::type_error&) {
        messages.warnings.push_back(
            "PlayerPrefs: a key or text is not valid UTF-8; its bad bytes are saved as U+FFFD");
        return root.dump(2, ' ', false, json::error_handler_t::replace);
    }
}

}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) {
    SetTyped<int>(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    SetTyped<float>(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    SetTyped<std::string>(key, value);
}
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return GetTyped(key, defaultValue);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return GetTyped(key, defaultValue);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return GetTyped(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return WithStore([&](PrefsState& s, Messages&) { return s.values.count(key) > 0; });
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    WithStore([&](PrefsState& s, Messages&) {
        if (s.values.erase(key) > 0) s.dirty = true;
        return 0;
    });
}

void PlayerPrefs::DeleteAll() {
    WithStore([&](PrefsState& s, Messages&) {
        if (!s.values.empty()) s.dirty = true;
        s.values.clear();
        return 0;
    });
}

bool PlayerPrefs::Save() {
    return WithStore([&](PrefsState& s, Messages& messages) {
        if (s.loadedFrom.empty()) {
            messages.errors.push_back(
                "PlayerPrefs: no persistent data folder is set; preferences are kept in memory "
                "only");
            return false;
        }
        const std::string text = Serialise(s.values, messages);
        const std::string error =
            AtomicFile::Replace(s.loadedFrom, text, AtomicFile::Durability::PowerLoss);
        if (!error.empty()) {
            messages.errors.push_back("PlayerPrefs: save failed, " + error);
            return false;
        }
        s.dirty = false;
        return true;
    });
}

std::string PlayerPrefs::filePath() {
    return CurrentFilePath();
}

void PlayerPrefs::RestoreDefaults() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
    s.loadedFrom.clear();
    s.dirty = false;
    s.values.clear();
}

}  // namespace stalwyn::engine
