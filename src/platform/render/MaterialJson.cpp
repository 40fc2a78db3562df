/*
 * Builds a material from a JSON document, checking it strictly along the way. Parse rejects
 * unknown keys first, then reads the shader and name, creates the material and fills in the
 * optional sections in a fixed order. A wrong shape or value raises a ContentError that carries
 * the file and the key path. The caller thus gets a completely filled material or an exception,
 * never a partial one.
 */
#include "platform/render/MaterialJson.h"

#include <vector>

#include "platform/json/CheckedJson.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/ContentJson.h"

namespace stalwyn::render {

namespace {

using json = nlohmann::json;
using reflect::ContentError;
using reflect::ContentJson;

// Checks the size and every element's type before converting anything, so a wrong shape is
// reported as a whole with the expected form. A number that As<float> refuses is reported under
// the same path.
std::vector<float> Numbers(const json& j, size_t minCount, size_t maxCount, const std::string& file,
                           const std::string& at, const char* shape) {
    bool fits = j.is_array() && j.size() >= minCount && j.size() <= maxCount;
    if (fits)
        for (const auto& item : j) fits = fits && item.is_number();
    if (!fits)
        throw ContentError(file, at,
                           std::string("expected ") + shape + ", got " + ContentJson::Describe(j));
    std::vector<float> out;
    try {
        for (const auto& item : j) out.push_back(stalwyn::json::As<float>(item, at));
    } catch (const stalwyn::json::JsonError& e) {
        throw ContentError(file, at, e.what());
    }
    return out;
}

// The key must exist: indexing a const document with a missing key is undefined in this library,
// so callers test contains() first. The result refers into the document and must not outlive it.
const json& Object(const json& document, const char* key, const std::string& file) {
    const json& j = document[key];
    if (!j.is_object())
        throw ContentError(file, key, "expected an object, got " + ContentJson::Describe(j));
    return j;
}

}  // namespace

std::shared_ptr<Material> MaterialJson::Parse(std::string_view text, const std::string& file) {
    const json document = ContentJson::Parse(text, file);
    if (!document.is_object())
        throw ContentError(file, "", "the document must be an object with \"shader\"");
    // A misspelt key such as "color" stops the load here instead of being silently ignored.
    for (const auto& [key, value] : document.items())
        if (key != "name" && key != "shader" && key != "renderQueue" && key != "floats" &&
            key != "colors" && key != "vectors" && key != "keywords")
            throw ContentError(file, key, "unknown key '" + key + "'");
    if (!document.contains("shader") || !document["shader"].is_string())
        throw ContentError(file, "shader", "expected the shader's name");

    // "materials/rock.mat" gives "rock.mat", extension included. Without a slash, npos + 1 wraps
    // to 0 and the whole string is used.
    std::string name = file.substr(file.find_last_of('/') + 1);
    if (document.contains("name")) {
        if (!document["name"].is_string())
            throw ContentError(file, "name",
                               "expected a string, got " + ContentJson::Describe(document["name"]));
        name = document["name"].get<std::string>();
    }
    auto material = std::make_shared<Material>(document["shader"].get<std::string>(), name);

    if (document.contains("renderQueue")) {
        const json& queue = document["renderQueue"];
        // The range is tested in 64 bits before narrowing: 4294969296 is refused here, while a
        // 32-bit int could have turned it into 2000. A value written as 2000.0 is not an integer
        // and is refused too.
        if (!queue.is_number_integer() || queue.get<int64_t>() < -1 || queue.get<int64_t>() > 5000)
            throw ContentError(file, "renderQueue", "expected an integer from -1 to 5000");
        material->renderQueue = queue.get<int>();
    }
    if (document.contains("floats"))
        for (const auto& [key, value] : Object(document, "floats", file).items()) {
            if (!value.is_number())
                throw ContentError(file, "floats." + key,
                                   "expected a number, got " + ContentJson::Describe(value));
            float number = 0;
            try {
                // The conversion can still refuse a value that is a number, so its error is
                // rethrown with the file name.
                number = stalwyn::json::As<float>(value, "floats." + key);
            } catch (const stalwyn::json::JsonError& e) {
                throw ContentError(file, "floats." + key, e.what());
            }
            material->SetFloat(key, number);
        }
    if (document.contains("colors"))
        for (const auto& [key, value] : Object(document, "colors", file).items()) {
            auto c = Numbers(value, 3, 4, file, "colors." + key, "[r, g, b] or [r, g, b, a]");
            // Three components mean opaque: [0.2, 0.4, 0.6] gets alpha 1.
            material->SetColor(key, Color{c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f});
        }
    // Floats, colours and vectors share storage by name, so a name given in several sections ends
    // up with the value from the last one read, and vectors come last.
    if (document.contains("vectors"))
        for (const auto& [key, value] : Object(document, "vectors", file).items()) {
            auto v = Numbers(value, 4, 4, file, "vectors." + key, "[x, y, z, w]");
            material->SetVector(key, Vector4(v[0], v[1], v[2], v[3]));
        }
    if (document.contains("keywords")) {
        const json& keywords = document["keywords"];
        bool fits = keywords.is_array();
        // Checked before the conversion below, which would otherwise throw the JSON library's own
        // exception without the file and key.
        if (fits)
            for (const auto& k : keywords) fits = fits && k.is_string();
        if (!fits) throw ContentError(file, "keywords", "expected an array of keyword names");
        material->setShaderKeywords(keywords.get<std::vector<std::string>>());
    }
    return material;
}

}  // namespace stalwyn::render
