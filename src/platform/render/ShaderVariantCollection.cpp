/*
 * Reads a list of shader variants from JSON, checks it strictly and marks the variants as warm in
 * steps. Parse throws ContentError with the file and the place at the first thing it refuses, so a
 * caller gets a whole collection or none. WarmUpProgressively turns variants into string keys and
 * puts them in one set shared by all collections, while next_ remembers how far this collection
 * has come. Keyword lists are normalised both when stored and when asked about, so their order and
 * repeats do not matter.
 */
#include "platform/render/ShaderVariantCollection.h"

#include <algorithm>
#include <unordered_set>

#include "platform/reflect/ContentError.h"
#include "platform/reflect/ContentJson.h"

namespace stalwyn::render {

namespace {

using json = nlohmann::json;
using reflect::ContentError;
using reflect::ContentJson;

/// The program cache: one key per compiled variant. Unit separators cannot occur in names
/// (they are refused on reading), so keys never collide.
std::unordered_set<std::string>& Programs() {
    static std::unordered_set<std::string> programs;
    return programs;
}

// Expects normalised keywords, or one variant could get several keys. The separator after the
// shader is written even when the pass is empty, so a first keyword cannot be taken for a pass
// name.
std::string KeyOf(const ShaderVariant& v) {
    std::string key = v.shader + '\x1f' + v.pass;
    for (const auto& k : v.keywords) key += '\x1f' + k;
    return key;
}

void Normalise(std::vector<std::string>& keywords) {
    std::sort(keywords.begin(), keywords.end());
    // unique drops only neighbouring repeats, which is why the sort comes first: {B, A, B} becomes
    // {A, B, B} and then {A, B}.
    keywords.erase(std::unique(keywords.begin(), keywords.end()), keywords.end());
}

std::string Name(const json& j, const std::string& file, const std::string& at, bool allowEmpty) {
    if (!j.is_string()) throw ContentError(file, at, "expected a string, got " + ContentJson::Describe(j));
    std::string s = j.get<std::string>();
    if (s.empty() && !allowEmpty) throw ContentError(file, at, "must not be empty");
    if (s.size() > ShaderVariantCollection::MaxNameLength)
        throw ContentError(file, at, "longer than " + std::to_string(ShaderVariantCollection::MaxNameLength) + " bytes");
    // Read as unsigned, because with a signed char the bytes of non-ASCII UTF-8 text would be
    // negative and be refused here. The check also keeps out 0x1f, the separator KeyOf relies on.
    for (unsigned char c : s)
        if (c < 0x20) throw ContentError(file, at, "holds a control character");
    return s;
}

}  // namespace

ShaderVariantCollection::ShaderVariantCollection(std::string name, std::vector<ShaderVariant> variants)
    : Object(std::move(name)), variants_(std::move(variants)) {
    // Done in the constructor so that lists handed in directly are covered as well as those from
    // Parse.
    for (auto& v : variants_) Normalise(v.keywords);
}

std::shared_ptr<ShaderVariantCollection> ShaderVariantCollection::Parse(std::string_view text,
                                                                        const std::string& file) {
    // Checked before parsing, so an oversized text is refused without the cost of building a
    // document.
    if (text.size() > MaxBytes)
        throw ContentError(file, "", "larger than " + std::to_string(MaxBytes >> 20) + " MiB");
    const json document = ContentJson::Parse(text, file);
    if (!document.is_object()) throw ContentError(file, "", "the document must be an object with \"variants\"");
    for (const auto& [key, value] : document.items())
        if (key != "name" && key != "variants") throw ContentError(file, key, "unknown key '" + key + "'");
    // The default name is the last part of the path: "fx/water.json" gives "water.json". Without a
    // slash, npos + 1 wraps to 0 and the whole string is taken.
    std::string name = file.substr(file.find_last_of('/') + 1);
    if (document.contains("name")) name = Name(document["name"], file, "name", false);
    if (!document.contains("variants") || !document["variants"].is_array())
        throw ContentError(file, "variants", "expected an array of variants");
    const json& list = document["variants"];
    if (list.size() > MaxVariants)
        throw ContentError(file, "variants", "more than " + std::to_string(MaxVariants) + " variants");
    std::vector<ShaderVariant> variants;
    variants.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = "variants[" + std::to_string(i) + "]";
        const json& item = list[i];
        if (!item.is_object()) throw ContentError(file, at, "expected an object, got " + ContentJson::Describe(item));
        for (const auto& [key, value] : item.items())
            if (key != "shader" && key != "pass" && key != "keywords")
                throw ContentError(file, at + "." + key, "unknown key '" + key + "'");
        if (!item.contains("shader")) throw ContentError(file, at + ".shader", "expected the shader's name");
        ShaderVariant v;
        v.shader = Name(item["shader"], file, at + ".shader", false);
        if (item.contains("pass")) v.pass = Name(item["pass"], file, at + ".pass", true);
        if (item.contains("keywords")) {
            const json& keywords = item["keywords"];
            if (!keywords.is_array())
                throw ContentError(file, at + ".keywords",
                                   "expected an array of strings, got " + ContentJson::Describe(keywords));
            // Repeats count towards this limit, since they are dropped only later, in the
            // constructor.
            if (keywords.size() > MaxKeywords)
                throw ContentError(file, at + ".keywords", "more than " + std::to_string(MaxKeywords) + " keywords");
            for (size_t k = 0; k < keywords.size(); ++k)
                v.keywords.push_back(Name(keywords[k], file, at + ".keywords[" + std::to_string(k) + "]", false));
        }
        variants.push_back(std::move(v));
    }
    return std::make_shared<ShaderVariantCollection>(std::move(name), std::move(variants));
}

bool ShaderVariantCollection::WarmUpProgressively(int count) {
    // A count of zero or less is raised to one, so a caller looping until the result is true still
    // moves forward.
    const size_t n = static_cast<size_t>(std::max(count, 1));
    // Clamped to the list: with 10 variants, next_ at 8 and a count of 5, the end is 10 and two
    // keys are added.
    const size_t end = std::min(variants_.size(), next_ + n);
    // A variant that another collection has already added changes nothing in the set but still
    // uses up one step of the count.
    for (; next_ < end; ++next_) Programs().insert(KeyOf(variants_[next_]));
    return isWarmedUp();
}

bool ShaderVariantCollection::IsVariantWarm(const std::string& shader, const std::string& pass,
                                            std::vector<std::string> keywords) {
    // The list was taken by value, so sorting it here leaves the caller's own order alone.
    Normalise(keywords);
    return Programs().count(KeyOf(ShaderVariant{shader, pass, std::move(keywords)})) != 0;
}

size_t ShaderVariantCollection::warmProgramCount() { return Programs().size(); }

void ShaderVariantCollection::ClearProgramCache() { Programs().clear(); }

}  // namespace stalwyn::render
