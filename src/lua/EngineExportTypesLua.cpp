// Engine types of the export list that need the scene classes first: the transform, which is the
// scene node itself here (nodes are their own transforms, so `Transform` names the node class),
// the render target the video and UI libraries hand out, the raw-image element that shows one,
// particle systems, the animator's state readings (scripts hold and pass these on; they read
// nothing from them), the dictionary of text to text, and the enumerator over a routine the
// client runs for a script.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lua/RegisterLuaLua.h"
#include "platform/lua/RoutineEnumerator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/RawImage.h"
#include "platform/render/pipeline/RenderTexture.h"

namespace stalwyn {

namespace {

using lua::RoutineEnumerator;

/// A dictionary of text to text as scripts make and fill it, keys in order.
struct TextDictionary {
    std::map<std::string, std::string> entries;
};
using TextDictionaryPtr = TextDictionary*;

int Count(TextDictionaryPtr d) { return static_cast<int>(d->entries.size()); }
void Add(TextDictionaryPtr d, std::string key, std::string value) {
    if (!d->entries.emplace(std::move(key), std::move(value)).second)
        throw std::invalid_argument("Dictionary_string_string.Add: an item with the same key has already been added");
}
bool Remove(TextDictionaryPtr d, const std::string& key) { return d->entries.erase(key) > 0; }
void Clear(TextDictionaryPtr d) { d->entries.clear(); }
bool ContainsKey(TextDictionaryPtr d, const std::string& key) { return d->entries.count(key) > 0; }
bool ContainsValue(TextDictionaryPtr d, const std::string& value) {
    for (const auto& [k, v] : d->entries)
        if (v == value) return true;
    return false;
}
/// The value, or nil when the key is absent.
std::optional<std::string> TryGetValue(TextDictionaryPtr d, const std::string& key) {
    auto it = d->entries.find(key);
    if (it == d->entries.end()) return std::nullopt;
    return it->second;
}
std::string GetItem(TextDictionaryPtr d, const std::string& key) {
    auto it = d->entries.find(key);
    if (it == d->entries.end())
        throw std::invalid_argument("Dictionary_string_string.get_Item: the key \"" + key.substr(0, 256) +
                                    "\" was not present");
    return it->second;
}
void SetItem(TextDictionaryPtr d, std::string key, std::string value) { d->entries[std::move(key)] = std::move(value); }
std::vector<std::string> Keys(TextDictionaryPtr d) {
    std::vector<std::string> out;
    out.reserve(d->entries.size());
    for (const auto& [k, v] : d->entries) out.push_back(k);
    return out;
}
std::vector<std::string> Values(TextDictionaryPtr d) {
    std::vector<std::string> out;
    out.reserve(d->entries.size());
    for (const auto& [k, v] : d->entries) out.push_back(v);
    return out;
}

/// A wait a script makes for a routine of its own; the client's routines wait inside the engine,
/// so nothing here reads it back.
struct ScriptWait {
    explicit ScriptWait(float s) : seconds(s) {}
    float seconds;
};

bool MoveNext(RoutineEnumerator* e) { return e->MoveNext(); }
/// Nothing a script can wait on: the engine waits inside the routine.
std::optional<bool> Current(RoutineEnumerator*) { return std::nullopt; }
void Reset(RoutineEnumerator*) {
    throw std::invalid_argument("IEnumerator.Reset: a running routine cannot start again");
}

}  // namespace

void InstallEngineExportTypesLua(lua_State* L) {
    lua_getglobal(L, "Node");
    lua_setglobal(L, "Transform");

    using engine::RenderTexture;
    lua::LuaClass<RenderTexture>(L, "RenderTexture")
        .Base<engine::Object>()
        .Property<&RenderTexture::width>("width")
        .Property<&RenderTexture::height>("height")
        .Property<&RenderTexture::depth>("depth")
        .Method<&RenderTexture::IsCreated>("IsCreated")
        .Method<&RenderTexture::Create>("Create")
        .Method<&RenderTexture::Release>("Release");

    lua::LuaClass<render::RawImage>(L, "RawImage")
        .Base<engine::Component>()
        .Field<&render::RawImage::texture>("texture")
        .Field<&render::RawImage::uvRect>("uvRect")
        .Field<&render::RawImage::color>("color");

    lua::LuaSharedClass<TextDictionary>(L, "Dictionary_string_string")
        .Constructor<>()
        .Property<&Count>("Count")
        .Method<&Add>("Add")
        .Method<&Remove>("Remove")
        .Method<&Clear>("Clear")
        .Method<&ContainsKey>("ContainsKey")
        .Method<&ContainsValue>("ContainsValue")
        .Method<&TryGetValue>("TryGetValue")
        .Method<&GetItem>("get_Item")
        .Method<&SetItem>("set_Item")
        .Property<&Keys>("Keys")
        .Property<&Values>("Values");

    lua::LuaSharedClass<ScriptWait>(L, "WaitForSeconds").Constructor<float>();

    lua::LuaSharedClass<RoutineEnumerator>(L, "IEnumerator")
        .Method<&MoveNext>("MoveNext")
        .Property<&Current>("Current")
        .Method<&Reset>("Reset");

    lua::LuaClass<engine::ParticleSystem>(L, "ParticleSystem").Base<engine::Component>();
    lua::LuaClass<engine::AnimatorStateInfo>(L, "AnimatorStateInfo");
}

}  // namespace stalwyn
