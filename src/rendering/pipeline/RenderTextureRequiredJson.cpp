/*
 * Reads the shader requirement table from JSON and checks its structure strictly before building
 * an asset. ReadFile loads the text and passes it to Parse, which checks the document and hands
 * each list element to Entry, which in turn uses Required for the flags. These helpers report bad
 * content by throwing a ContentError with the file and the place in it; ReadFile catches that,
 * logs it and falls back to an empty table. Parse lets it through to its caller.
 */
#include "rendering/pipeline/RenderTextureRequiredJson.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/device/ConfinedPath.h"
#include "platform/device/Console.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/ContentJson.h"

namespace stalwyn::rendering {

namespace {

using json = nlohmann::json;
using reflect::ContentError;
using reflect::ContentJson;

struct Flag {
    const char* name;
    uint32_t bit;
};
// A new flag has to be added here, in kAllFlags and in the list of names in the error message
// below.
constexpr Flag kFlags[] = {{"OpaqueTexture", OpaqueTexture}, {"DepthTexture", DepthTexture}, {"Distortion", Distortion}};
constexpr uint32_t kAllFlags = OpaqueTexture | DepthTexture | Distortion;

// Accepts the combined number or an array of names: 5 and the names OpaqueTexture and Distortion
// mean the same.
uint32_t Required(const json& j, const std::string& file, const std::string& at) {
    if (j.is_number_integer()) {
        // The bits add up to 7, so 8 is refused. An unsigned number too large for int64_t turns
        // negative in the conversion and is caught by the lower bound. A fraction such as 3.0 is
        // not an integer and fails the array check instead.
        const auto v = j.get<int64_t>();
        if (v < 0 || v > static_cast<int64_t>(kAllFlags))
            throw ContentError(file, at, "expected flags from 0 to " + std::to_string(kAllFlags));
        return static_cast<uint32_t>(v);
    }
    if (!j.is_array())
        throw ContentError(file, at, "expected an array of flag names or a number, got " + ContentJson::Describe(j));
    uint32_t flags = None;
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string place = at + "[" + std::to_string(i) + "]";
        if (!j[i].is_string()) throw ContentError(file, place, "expected a flag name, got " + ContentJson::Describe(j[i]));
        const auto& name = j[i].get_ref<const std::string&>();
        bool known = false;
        for (const auto& f : kFlags)
            if (name == f.name) {
                // Joining with or makes a repeated name harmless, and an empty array yields None.
                flags |= f.bit;
                known = true;
            }
        if (!known)
            throw ContentError(file, place, "unknown flag '" + name + "' (OpaqueTexture, DepthTexture or Distortion)");
    }
    return flags;
}

// Keys may be missing, which leaves the defaults of the entry, but an unknown key is an error, so
// a misspelt one does not go unnoticed. A blank shader name passes here and is logged and skipped
// by RebuildLookup.
ShaderRenderTextureRequiredMap Entry(const json& j, const std::string& file, const std::string& at) {
    if (!j.is_object()) throw ContentError(file, at, "expected an object, got " + ContentJson::Describe(j));
    ShaderRenderTextureRequiredMap entry;
    for (const auto& [key, value] : j.items()) {
        const std::string place = at + "." + key;
        if (key == "shaderName") {
            if (!value.is_string()) throw ContentError(file, place, "expected a string, got " + ContentJson::Describe(value));
            entry.shaderName = value.get<std::string>();
            // The limit is on bytes, so a name with non-ASCII characters reaches it with fewer
            // characters.
            if (entry.shaderName.size() > RenderTextureRequiredJson::kMaxNameLength)
                throw ContentError(file, place,
                                   "longer than " + std::to_string(RenderTextureRequiredJson::kMaxNameLength) + " bytes");
        } else if (key == "required") {
            entry.required = Required(value, file, place);
        } else if (key == "isFXShader") {
            if (!value.is_boolean()) throw ContentError(file, place, "expected true or false, got " + ContentJson::Describe(value));
            entry.isFXShader = value.get<bool>();
        } else {
            throw ContentError(file, place, "unknown key '" + key + "'");
        }
    }
    return entry;
}

}  // namespace

std::shared_ptr<RenderTextureRequiredAsset> RenderTextureRequiredJson::Parse(std::string_view text, const std::string& file) {
    // Compared letter for letter with the documents, so changing the spelling here would make
    // existing ones fail as having an unknown key.
    static constexpr const char* kList = "_RenderTexureRequiredByShaderList";
    const json document = ContentJson::Parse(text, file);
    if (!document.is_object())
        throw ContentError(file, "", std::string("the document must be an object with \"") + kList + "\"");
    for (const auto& [key, value] : document.items())
        if (key != "name" && key != kList) throw ContentError(file, key, "unknown key '" + key + "'");
    // The default name is the part after the last slash: "data/table.json" gives "table.json".
    // Without a slash, npos + 1 wraps to 0 and the whole string is used.
    std::string name = file.substr(file.find_last_of('/') + 1);
    if (document.contains("name")) {
        if (!document["name"].is_string())
            throw ContentError(file, "name", "expected a string, got " + ContentJson::Describe(document["name"]));
        name = document["name"].get<std::string>();
    }
    std::vector<ShaderRenderTextureRequiredMap> entries;
    if (document.contains(kList)) {
        const json& list = document[kList];
        if (!list.is_array()) throw ContentError(file, kList, "expected an array, got " + ContentJson::Describe(list));
        // Checked before reserve, so an oversized list is refused before memory is set aside for
        // its entries.
        if (list.size() > kMaxEntries)
            throw ContentError(file, kList, "more than " + std::to_string(kMaxEntries) + " entries");
        entries.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            entries.push_back(Entry(list[i], file, std::string(kList) + "[" + std::to_string(i) + "]"));
    }
    // The lookup is not built yet; that happens in the manager's Init or at the first query.
    auto table = std::make_shared<RenderTextureRequiredAsset>(name);
    table->renderTextureRequiredMap = std::move(entries);
    return table;
}

// The result is never null. An empty table still counts as an asset for the manager's Init, so the
// queued objects start and simply find no requirements.
std::shared_ptr<RenderTextureRequiredAsset> RenderTextureRequiredJson::ReadFile(const std::string& path) {
    std::error_code ec;
    // A missing file is a normal case and is not logged. With the error code overload, a failed
    // check does not throw but returns false, and so is treated the same way.
    if (!std::filesystem::exists(path, ec)) return std::make_shared<RenderTextureRequiredAsset>();
    std::string problem;
    const auto text = engine::ConfinedPath::ReadRegularFile(path, &problem, kMaxFileBytes);
    try {
        // Thrown inside the try so that an unreadable file is logged in the same form as bad
        // content.
        if (!text) throw ContentError(path, "", problem);
        return Parse(*text, path);
    } catch (const ContentError& e) {
        engine::Console::LogError(std::string("[RenderTextureRequiredAsset] ") + e.what());
    }
    return std::make_shared<RenderTextureRequiredAsset>();
}

}  // namespace stalwyn::rendering
