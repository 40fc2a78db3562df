/*
 * Turns the JSON text of a preset list into a config object or throws at the first fault, naming
 * its place. Parse checks size and nesting on the raw text, then the header keys, then hands each
 * entry to ReadSetting, which passes embedded node trees and materials to their own readers. The
 * config is returned only after the last entry has been read, so a caller never gets a half-filled
 * one.
 */
#include "environment/light/SceneEnvLightConfig.h"

#include <initializer_list>
#include <set>
#include <stdexcept>

#include "platform/json/CheckedJson.h"
#include "platform/pkg/handles/TemplateAsset.h"
#include "platform/reflect/NodeTreePlan.h"
#include "platform/render/MaterialJson.h"

namespace stalwyn::environment {

namespace {

using Json = nlohmann::json;
namespace cj = stalwyn::json;

[[noreturn]] void Bad(const std::string& file, const std::string& what) { throw std::runtime_error(file + ": " + what); }

// A newly supported key must be added to the caller's list as well as read, or files using it are
// refused. The message quotes at most 40 bytes of the key, which keeps it short for any input.
void OnlyKeys(const Json& object, std::initializer_list<std::string_view> keys, const std::string& path) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (auto k : keys) known = known || it.key() == k;
        if (!known) cj::Fail(path, "unknown key \"" + it.key().substr(0, 40) + "\"");
    }
}

// The limit counts bytes, not characters, so text outside ASCII reaches it sooner. An optional key
// that is missing gives an empty text, which passes; a required one must be present and non-empty.
std::string Text(const Json& object, std::string_view key, bool required, const std::string& path) {
    const std::string text = required ? cj::Require<std::string>(object, key, path)
                                      : cj::Get<std::string>(object, key, "", path);
    if (text.size() > SceneEnvLightConfig::kMaxTextLength)
        cj::Fail(cj::Key(path, key), "expected at most 128 bytes");
    // Compared as unsigned, so the bytes of multi-byte UTF-8 characters, 0x80 and up, do not turn
    // negative and fall under the limit. Tab and newline are refused too.
    for (unsigned char ch : text)
        if (ch < 0x20) cj::Fail(cj::Key(path, key), "control characters are not allowed");
    if (required && text.empty()) cj::Fail(cj::Key(path, key), "expected a non-empty text");
    return text;
}

// The sub-readers (node trees, materials) throw their own errors; each becomes one that names
// this file and the place in it.
template <class F>
auto Nested(const std::string& at, F&& read) {
    try {
        return read();
    } catch (const std::exception& e) {
        const std::string what = e.what();
        // A message that already starts with the place is kept as it is, or the place would appear
        // twice.
        if (what.starts_with(at)) throw std::runtime_error(what);
        throw std::runtime_error(at + ": " + what);
    }
}

// Absent keys keep their defaults: both hide switches off, no template, no floor materials.
SceneEnvLightConfig::EnvSetting ReadSetting(const Json& s, const std::string& at, const std::string& file) {
    if (!s.is_object()) cj::Fail(at, "expected an object, got " + cj::Describe(s));
    OnlyKeys(s, {"id", "comment", "mainLightTemplate", "hideGround", "hideScene", "floorMaterials"}, at);
    SceneEnvLightConfig::EnvSetting setting;
    setting.id = Text(s, "id", true, at);
    setting.comment = Text(s, "comment", false, at);
    setting.hideGround = cj::Get<bool>(s, "hideGround", false, at);
    setting.hideScene = cj::Get<bool>(s, "hideScene", false, at);
    if (const Json* tree = cj::Find(s, "mainLightTemplate", at)) {
        const std::string place = cj::Key(at, "mainLightTemplate");
        if (!tree->is_object()) cj::Fail(place, "expected a node tree, got " + cj::Describe(*tree));
        auto plan = Nested(place, [&] { return reflect::NodeTreePlan::FromJson(*tree, place); });
        // The id joins the asset's name, so templates of one file can be told apart: preset "dusk"
        // of "env/day.json" gives "env/day.json#dusk".
        setting.mainLightTemplate =
            std::make_shared<pkg::TemplateAsset>(file + "#" + setting.id, std::move(plan));
    }
    if (const Json* materials = cj::Find(s, "floorMaterials", at)) {
        const std::string place = cj::Key(at, "floorMaterials");
        if (!materials->is_array()) cj::Fail(place, "expected an array, got " + cj::Describe(*materials));
        if (materials->size() > SceneEnvLightConfig::kMaxFloorMaterials) cj::Fail(place, "expected at most 16 materials");
        for (size_t i = 0; i < materials->size(); ++i) {
            const std::string mat = cj::Index(place, i);
            const Json& m = (*materials)[i];
            // A null entry leaves that floor renderer's slot empty, as an unset array element does.
            if (m.is_null()) {
                setting.floorMaterials.push_back(nullptr);
                continue;
            }
            if (!m.is_object()) cj::Fail(mat, "expected a material, got " + cj::Describe(m));
            // The material reader takes text, so the parsed value is written out again; `mat` goes
            // along to put the array index into its errors.
            setting.floorMaterials.push_back(Nested(mat, [&] { return render::MaterialJson::Parse(m.dump(), mat); }));
        }
    }
    return setting;
}

}  // namespace

std::shared_ptr<SceneEnvLightConfig> SceneEnvLightConfig::Parse(std::string_view text, const std::string& file) {
    // The size is checked first, so the nesting scan and the parser below work on 256 KiB at most.
    if (text.size() > kMaxBytes) Bad(file, "larger than 256 KiB");
    // The JSON parser recurses per nesting level; refuse deep input before it sees it.
    if (cj::TooDeepAt(text, kMaxDepth) != std::string_view::npos) Bad(file, "nested too deeply");
    {
        const Json root = cj::Parse(text, file);
        const std::string& p = file;
        if (!root.is_object()) cj::Fail(p, "expected an object, got " + cj::Describe(root));
        OnlyKeys(root, {"format", "version", "name", "settings"}, p);
        if (cj::Require<std::string>(root, "format", p) != kFormat)
            cj::Fail(cj::Key(p, "format"), std::string("expected \"") + kFormat + "\"");
        if (cj::Require<int>(root, "version", p) != kVersion) cj::Fail(cj::Key(p, "version"), "expected 1");
        std::string name = Text(root, "name", false, p);
        // The part after the last slash: "env/day.json" gives "day.json". Without a slash
        // find_last_of returns npos, npos + 1 wraps to 0 and the whole text is kept.
        if (name.empty()) name = file.substr(file.find_last_of('/') + 1);
        auto config = std::make_shared<SceneEnvLightConfig>(name);

        const Json& settings = cj::RequireKind(root, "settings", p, &Json::is_array, "an array");
        const std::string at = cj::Key(p, "settings");
        if (settings.size() > kMaxSettings) cj::Fail(at, "expected at most 64 presets");
        std::set<std::string> ids;
        for (size_t i = 0; i < settings.size(); ++i) {
            const std::string place = cj::Index(at, i);
            // The place carries the index, so a fault in the third preset is reported under
            // settings entry 2.
            auto setting = ReadSetting(settings[i], place, file);
            // A second preset of an id could never be chosen.
            if (!ids.insert(setting.id).second) cj::Fail(cj::Key(place, "id"), "\"" + setting.id + "\" is used twice");
            config->settings.push_back(std::move(setting));
        }
        return config;
    }
}

// Views the bytes as text without copying them; they need no terminating zero, as the view carries
// the length.
std::shared_ptr<engine::Object> SceneEnvLightConfig::Decode(const std::string& location, std::span<const uint8_t> bytes) {
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), location);
}

}  // namespace stalwyn::environment
