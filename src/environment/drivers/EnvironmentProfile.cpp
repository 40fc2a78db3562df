/*
 * Reads a look from JSON text and writes it back. Parse checks size and nesting before the JSON
 * parser runs, then the header fields, and then lays the optional parts over the defaults of the
 * profile's queue. The small helpers carry a path such as the file and part along, so that an
 * error names the place it came from. Errors inside the parsing block are turned into runtime
 * errors that begin with the file name. ToJson must use the same key names as Parse, because Parse
 * refuses keys it does not know.
 */
#include "environment/drivers/EnvironmentProfile.h"

#include <cmath>
#include <initializer_list>
#include <stdexcept>

#include "platform/json/CheckedJson.h"

namespace stalwyn::environment {

namespace {

using Json = nlohmann::json;
namespace cj = stalwyn::json;
// A valid profile nests three levels: the root object, a part, and a colour array inside it.
constexpr int kMaxDepth = 4;

// Being noreturn lets Parse end in a call to this without a return value after it.
[[noreturn]] void Bad(const std::string& file, const std::string& what) { throw std::runtime_error(file + ": " + what); }

// The JSON parser recurses per nesting level; refuse deep input before it sees it.
void CheckDepth(std::string_view text, const std::string& file) {
    if (json::TooDeepAt(text, kMaxDepth) != std::string_view::npos) Bad(file, "nested too deeply");
}

// Turns a misspelt key into an error, where it would otherwise be ignored and the default kept
// silently. The quoted key is cut to 40 bytes to keep the message short. A new field must be added
// to the list its part passes in.
void OnlyKeys(const Json& object, std::initializer_list<std::string_view> keys, const std::string& path) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (auto k : keys) known = known || it.key() == k;
        if (!known) cj::Fail(path, "unknown key \"" + it.key().substr(0, 40) + "\"");
    }
}

// A missing key yields the fallback; a present one must be a number in range.
float Number(const Json& object, std::string_view key, float fallback, const std::string& path) {
    const auto v = cj::Optional<double>(object, key, path);
    if (!v) return fallback;
    // The check runs on the double, before narrowing to float. It limits magnitude only, so
    // negative values such as a distanceEV of -2 pass, and so does exactly 1e6.
    if (std::fabs(*v) > EnvironmentProfile::kMaxMagnitude)
        cj::Fail(cj::Key(path, key), "expected a number within 1e6, got " + std::to_string(*v));
    return static_cast<float>(*v);
}

// A colour is replaced whole or not at all: three numbers are an error, not a colour with the
// fallback's alpha. Channels may exceed 1, as a sun of 500 does.
Color ColorOf(const Json& object, std::string_view key, Color fallback, const std::string& path) {
    const Json* member = cj::Find(object, key, path);
    if (!member) return fallback;
    const std::string at = cj::Key(path, key);
    const auto v = cj::As<std::vector<double>>(*member, at);
    if (v.size() != 4) cj::Fail(at, "expected 4 numbers (r, g, b, a), got " + std::to_string(v.size()));
    for (double c : v)
        if (std::fabs(c) > EnvironmentProfile::kMaxMagnitude) cj::Fail(at, "expected numbers within 1e6");
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]), static_cast<float>(v[3])};
}

// Null means the part is absent and its defaults stand. A part that is present with another type
// is an error, so callers can use the result as an object without checking again.
const Json* Part(const Json& root, std::string_view key, const std::string& path) {
    const Json* part = cj::Find(root, key, path);
    if (part && !part->is_object()) cj::Fail(cj::Key(path, key), "expected an object, got " + cj::Describe(*part));
    return part;
}

// Floats widen to double exactly, so narrowing them again in ColorOf restores the same values.
Json ColorJson(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

}  // namespace

std::shared_ptr<EnvironmentProfile> EnvironmentProfile::Parse(std::string_view text, const std::string& file) {
    // The cheapest check comes first, so oversized text is neither scanned for depth nor parsed.
    // Exactly 65536 bytes still pass.
    if (text.size() > kMaxBytes) Bad(file, "larger than 64 KiB");
    CheckDepth(text, file);
    try {
        const Json root = cj::Parse(text, file);
        if (!root.is_object()) cj::Fail(file, "expected an object, got " + cj::Describe(root));
        const std::string p = file;
        // The part names are checked here and the keys within a part where that part is read.
        OnlyKeys(root, {"format", "version", "name", "queue", "envColor", "lightColor", "fog", "skyBox"}, p);
        if (cj::Require<std::string>(root, "format", p) != kFormat)
            cj::Fail(cj::Key(p, "format"), std::string("expected \"") + kFormat + "\"");
        // The version must match exactly, so a change of layout that raises kVersion makes this
        // reader refuse older profiles until it handles both.
        if (cj::Require<int>(root, "version", p) != kVersion) cj::Fail(cj::Key(p, "version"), "expected 1");
        const std::string name = cj::Require<std::string>(root, "name", p);
        if (name.empty() || name.size() > 64) cj::Fail(cj::Key(p, "name"), "expected 1 to 64 characters");
        // A profile without a queue is a base look. Both ends of the range are allowed.
        const int queue = cj::Get<int>(root, "queue", 0, p);
        if (queue < 0 || queue > kMaxQueue) cj::Fail(cj::Key(p, "queue"), "expected 0 to 16");

        // The starting look decides what omitted fields mean, so it has to be chosen before a part
        // is read. DefaultQueue also stamps the queue on all four parts, including those the text
        // leaves out.
        ComEnvir e = queue == 0 ? ComEnvir::DefaultBase() : ComEnvir::DefaultQueue(queue);
        if (const Json* c = Part(root, "envColor", p)) {
            const std::string at = cj::Key(p, "envColor");
            OnlyKeys(*c, {"sceneColor", "characterIntensity", "characterSaturate", "skinSaturate"}, at);
            EnvColor& x = e.m_EnvColor;
            // Passing the current value as the fallback makes an omitted field keep the queue's
            // default. The parts below follow the same pattern.
            x.m_SceneColor = ColorOf(*c, "sceneColor", x.m_SceneColor, at);
            x.m_CharacterIntensity = Number(*c, "characterIntensity", x.m_CharacterIntensity, at);
            // Saturations may lie outside 0 to 1 here; EnvColor clamps them when it derives its
            // colours.
            x.m_CharacterSaturate = Number(*c, "characterSaturate", x.m_CharacterSaturate, at);
            x.m_SkinSaturate = Number(*c, "skinSaturate", x.m_SkinSaturate, at);
        }
        if (const Json* l = Part(root, "lightColor", p)) {
            const std::string at = cj::Key(p, "lightColor");
            OnlyKeys(*l, {"mainLightColor", "mainLightIntensity", "characterIntensity", "skinIntensity",
                          "fillLightColor", "fillLightIntensity"},
                     at);
            // This characterIntensity belongs to the lights and is separate from the key of the
            // same name under envColor.
            LightColor& x = e.m_LightColor;
            x.m_MainLightColor = ColorOf(*l, "mainLightColor", x.m_MainLightColor, at);
            x.m_MainLightIntensity = Number(*l, "mainLightIntensity", x.m_MainLightIntensity, at);
            x.m_CharacterIntensity = Number(*l, "characterIntensity", x.m_CharacterIntensity, at);
            x.m_SkinIntensity = Number(*l, "skinIntensity", x.m_SkinIntensity, at);
            x.m_FillLightColor = ColorOf(*l, "fillLightColor", x.m_FillLightColor, at);
            x.m_FillLightIntensity = Number(*l, "fillLightIntensity", x.m_FillLightIntensity, at);
        }
        if (const Json* f = Part(root, "fog", p)) {
            const std::string at = cj::Key(p, "fog");
            OnlyKeys(*f, {"enabled", "start", "distanceEV", "heightEnabled", "heightBase", "heightDistanceEV", "color"},
                     at);
            Fog& x = e.m_Fog;
            // Fog values are read even when enabled is false, so a disabled fog still keeps its
            // settings.
            x.m_Enabled = cj::Get<bool>(*f, "enabled", x.m_Enabled, at);
            x.m_Start = Number(*f, "start", x.m_Start, at);
            x.m_DistanceEV = Number(*f, "distanceEV", x.m_DistanceEV, at);
            x.m_HeightEnabled = cj::Get<bool>(*f, "heightEnabled", x.m_HeightEnabled, at);
            x.m_HeightBase = Number(*f, "heightBase", x.m_HeightBase, at);
            x.m_HeightDistanceEV = Number(*f, "heightDistanceEV", x.m_HeightDistanceEV, at);
            x.m_FogColor = ColorOf(*f, "color", x.m_FogColor, at);
        }
        if (const Json* s = Part(root, "skyBox", p)) {
            const std::string at = cj::Key(p, "skyBox");
            // Texture keys are not in this list, so a profile that names one is refused as having
            // an unknown key.
            OnlyKeys(*s, {"skyColor", "cloudColor", "sunColor", "sunSize", "hillColor", "volumeLightStrength"}, at);
            SkyBox& x = e.m_SkyBox;
            x.m_SkyColor = ColorOf(*s, "skyColor", x.m_SkyColor, at);
            x.m_CloudColor = ColorOf(*s, "cloudColor", x.m_CloudColor, at);
            x.m_SunColor = ColorOf(*s, "sunColor", x.m_SunColor, at);
            x.m_SunSize = Number(*s, "sunSize", x.m_SunSize, at);
            x.m_HillColor = ColorOf(*s, "hillColor", x.m_HillColor, at);
            x.m_VolumeLightStrength = Number(*s, "volumeLightStrength", x.m_VolumeLightStrength, at);
        }
        return std::make_shared<EnvironmentProfile>(name, e);
    } catch (const cj::JsonError& e) {
        // Paths built from the file name already begin with it, and those messages pass through
        // unchanged. Others get the prefix from Bad, so the name does not appear twice.
        const std::string what = e.what();
        if (what.starts_with(file)) throw std::runtime_error(what);
        Bad(file, what);
    }
}

std::string EnvironmentProfile::ToJson() const {
    const ComEnvir& e = envir_;
    Json root = Json::object();
    root["format"] = kFormat;
    root["version"] = kVersion;
    root["name"] = name();
    // One queue stands for the whole look and is taken from the colours. Parse gives the four
    // parts the same queue, so a parsed profile loses nothing here.
    root["queue"] = e.m_EnvColor.m_Queue;
    // A braced list of pairs that start with a string becomes a JSON object. The values are
    // written in full, defaults included, so the text does not depend on later changes to the
    // defaults.
    root["envColor"] = {{"sceneColor", ColorJson(e.m_EnvColor.m_SceneColor)},
                        {"characterIntensity", e.m_EnvColor.m_CharacterIntensity},
                        {"characterSaturate", e.m_EnvColor.m_CharacterSaturate},
                        {"skinSaturate", e.m_EnvColor.m_SkinSaturate}};
    root["lightColor"] = {{"mainLightColor", ColorJson(e.m_LightColor.m_MainLightColor)},
                          {"mainLightIntensity", e.m_LightColor.m_MainLightIntensity},
                          {"characterIntensity", e.m_LightColor.m_CharacterIntensity},
                          {"skinIntensity", e.m_LightColor.m_SkinIntensity},
                          {"fillLightColor", ColorJson(e.m_LightColor.m_FillLightColor)},
                          {"fillLightIntensity", e.m_LightColor.m_FillLightIntensity}};
    root["fog"] = {{"enabled", e.m_Fog.m_Enabled},
                   {"start", e.m_Fog.m_Start},
                   {"distanceEV", e.m_Fog.m_DistanceEV},
                   {"heightEnabled", e.m_Fog.m_HeightEnabled},
                   {"heightBase", e.m_Fog.m_HeightBase},
                   {"heightDistanceEV", e.m_Fog.m_HeightDistanceEV},
                   {"color", ColorJson(e.m_Fog.m_FogColor)}};
    // The texture references are left out, in step with the keys Parse accepts.
    root["skyBox"] = {{"skyColor", ColorJson(e.m_SkyBox.m_SkyColor)},
                      {"cloudColor", ColorJson(e.m_SkyBox.m_CloudColor)},
                      {"sunColor", ColorJson(e.m_SkyBox.m_SunColor)},
                      {"sunSize", e.m_SkyBox.m_SunSize},
                      {"hillColor", ColorJson(e.m_SkyBox.m_HillColor)},
                      {"volumeLightStrength", e.m_SkyBox.m_VolumeLightStrength}};
    return root.dump();
}

// Views the bytes as text without copying them, so they need to stay valid only during the call.
// The location serves as the file name in error messages.
std::shared_ptr<engine::Object> EnvironmentProfile::Decode(const std::string& location, std::span<const uint8_t> bytes) {
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), location);
}

}  // namespace stalwyn::environment
