/*
 * Keeps the process-wide tables of shader values, property names, known shaders and compiled
 * descriptions, each in a function-local static built on first use. PropertyToID turns names into
 * small consecutive ids, and most value tables are vectors indexed by them. Setting a value by
 * name issues an id where needed, while reading a float, colour, vector, texture or keyword by
 * name only looks for one. Describe resolves a shader's names to ids once and raises a generation
 * number, by which holders can tell that a looked-up description may be out of date.
 */
#include "platform/render/Shader.h"

#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace stalwyn::render {

namespace {

/// Values kept under property ids: ids are issued in order from 1, so a table is a vector.
template <class T>
class ById {
public:
    void Set(int id, T value) {
        // Only issued ids pass, which bounds the table: a stray huge id cannot force a huge resize
        // below.
        if (!Shader::IsPropertyID(id)) return;
        const auto i = static_cast<size_t>(id);
        // A value sits at the index equal to its id and slot 0 stays empty, so setting id 5 in an
        // empty table grows it to six slots.
        if (i >= slots_.size()) slots_.resize(i + 1);
        slots_[i] = std::move(value);
    }
    void Erase(int id) {
        // The slot is emptied but stays in the vector, because removing it would shift the values
        // of all higher ids.
        if (id > 0 && static_cast<size_t>(id) < slots_.size()) slots_[static_cast<size_t>(id)].reset();
    }
    // The pointer goes into the vector and lasts only until a Set has to grow it; Get copies the
    // value out instead.
    const T* Find(int id) const {
        if (id <= 0 || static_cast<size_t>(id) >= slots_.size()) return nullptr;
        const auto& slot = slots_[static_cast<size_t>(id)];
        return slot ? &*slot : nullptr;
    }
    T Get(int id, T fallback) const {
        const T* v = Find(id);
        return v ? *v : fallback;
    }

private:
    std::vector<std::optional<T>> slots_;
};

struct Globals {
    std::unordered_map<int, std::vector<Vector4>> vectorArrays;
    ById<float> floats;
    // Colours and vectors are one kind of value: a colour is a vector of (r, g, b, a), so either
    // setter writes the one global of the name and either getter reads it.
    ById<Vector4> vectors;
    ById<std::shared_ptr<engine::Object>> textures;
    // Presence alone means enabled: disabling erases the slot and never stores false, so
    // IsKeywordEnabled only asks whether the slot is filled.
    ById<bool> keywords;
};

Globals& G() {
    static Globals globals;
    return globals;
}

}  // namespace

void Shader::SetGlobalFloat(const std::string& name, float value) { SetGlobalFloat(PropertyToID(name), value); }
void Shader::SetGlobalFloat(int id, float value) { G().floats.Set(id, value); }
float Shader::GetGlobalFloat(const std::string& name) { return GetGlobalFloat(FindPropertyID(name)); }
float Shader::GetGlobalFloat(int id) { return G().floats.Get(id, 0.0f); }

void Shader::SetGlobalColor(const std::string& name, Color value) { SetGlobalColor(PropertyToID(name), value); }
void Shader::SetGlobalColor(int id, Color value) { G().vectors.Set(id, Vector4(value.r, value.g, value.b, value.a)); }
Color Shader::GetGlobalColor(const std::string& name) { return GetGlobalColor(FindPropertyID(name)); }
Color Shader::GetGlobalColor(int id) {
    const Vector4 v = G().vectors.Get(id, Vector4(0.0f));
    return Color{v.x, v.y, v.z, v.w};
}

void Shader::SetGlobalVector(const std::string& name, Vector4 value) { SetGlobalVector(PropertyToID(name), value); }
void Shader::SetGlobalVector(int id, Vector4 value) { G().vectors.Set(id, value); }
Vector4 Shader::GetGlobalVector(const std::string& name) { return GetGlobalVector(FindPropertyID(name)); }
Vector4 Shader::GetGlobalVector(int id) { return G().vectors.Get(id, Vector4(0.0f)); }

void Shader::SetGlobalTexture(const std::string& name, std::shared_ptr<engine::Object> texture) {
    // Clearing goes through FindPropertyID, so a name that was never used does not get an id just
    // to be cleared.
    if (texture)
        SetGlobalTexture(PropertyToID(name), std::move(texture));
    else
        G().textures.Erase(FindPropertyID(name));
}
void Shader::SetGlobalTexture(int id, std::shared_ptr<engine::Object> texture) {
    if (texture)
        G().textures.Set(id, std::move(texture));
    else
        G().textures.Erase(id);
}
std::shared_ptr<engine::Object> Shader::GetGlobalTexture(const std::string& name) {
    return GetGlobalTexture(FindPropertyID(name));
}
std::shared_ptr<engine::Object> Shader::GetGlobalTexture(int id) { return G().textures.Get(id, nullptr); }

void Shader::EnableKeyword(const std::string& keyword) { EnableKeyword(KeywordToID(keyword)); }
void Shader::EnableKeyword(int id) { G().keywords.Set(id, true); }
void Shader::DisableKeyword(const std::string& keyword) { DisableKeyword(FindPropertyID(keyword)); }
void Shader::DisableKeyword(int id) { G().keywords.Erase(id); }
bool Shader::IsKeywordEnabled(const std::string& keyword) { return IsKeywordEnabled(FindPropertyID(keyword)); }
bool Shader::IsKeywordEnabled(int id) { return G().keywords.Find(id) != nullptr; }

void Shader::SetGlobalVectorArray(int id, const Vector4* values, size_t count) {
    auto& array = G().vectorArrays[id];
    // A count of zero still leaves an entry, so the getter then returns a pointer to an empty
    // vector, not null.
    array.assign(values, values + count);
}
void Shader::SetGlobalVectorArray(const std::string& name, const std::vector<Vector4>& values) {
    SetGlobalVectorArray(PropertyToID(name), values.data(), values.size());
}
// The result points at the stored vector itself: a later set under the same id changes what the
// caller sees, and ClearGlobals ends its life.
const std::vector<Vector4>* Shader::GetGlobalVectorArray(int id) {
    auto it = G().vectorArrays.find(id);
    return it == G().vectorArrays.end() ? nullptr : &it->second;
}
const std::vector<Vector4>* Shader::GetGlobalVectorArray(const std::string& name) {
    return GetGlobalVectorArray(PropertyToID(name));
}

void Shader::ClearGlobals() {
    // The name table is separate and survives this, so ids that callers have kept remain usable.
    G() = Globals();
    // The limit is a static member outside Globals, so the assignment above does not reach it.
    globalMaximumLOD = 2147483647;
}

}  // namespace stalwyn::render

namespace stalwyn::render {

namespace {

// Looked up by view, so finding a known name allocates nothing.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The two containers mirror each other: names[id - 1] is the key that byName maps to id. Entries
// are only ever added, which is what keeps an id fixed for the life of the process.
struct PropertyIds {
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> byName;
    std::vector<std::string> names;  // id - 1 -> name
};

PropertyIds& Ids() {
    static PropertyIds ids;
    return ids;
}

std::set<std::string>& KnownShaders() {
    static std::set<std::string> shaders;
    return shaders;
}

}  // namespace

int Shader::PropertyToID(const std::string& name) {
    auto& ids = Ids();
    // Looked up first: a known name costs no allocation.
    if (auto it = ids.byName.find(name); it != ids.byName.end()) return it->second;
    // With two names stored the next id is 3, and its name lands in names[2]. Starting at 1 leaves
    // 0 free to mean "no such name".
    const int id = static_cast<int>(ids.names.size()) + 1;
    ids.byName.emplace(name, id);
    ids.names.push_back(name);
    return id;
}

int Shader::FindPropertyID(std::string_view name) {
    const auto& ids = Ids();
    auto it = ids.byName.find(name);
    // IsPropertyID and the value tables treat 0 as no id, so an unknown name passes through the
    // getters and reads as not set.
    return it == ids.byName.end() ? 0 : it->second;
}

bool Shader::IsPropertyID(int id) {
    return id >= 1 && static_cast<size_t>(id) <= Ids().names.size();
}

std::string Shader::PropertyName(int id) {
    const auto& names = Ids().names;
    if (id < 1 || static_cast<size_t>(id) > names.size()) return {};
    return names[static_cast<size_t>(id) - 1];
}

int Shader::TextureTilingID(int textureId) {
    static std::unordered_map<int, int> tiling;
    // The remembered answer spares building the name string again on later calls: "_MainTex" is
    // joined to "_MainTex_ST" once, then found by number.
    if (auto it = tiling.find(textureId); it != tiling.end()) return it->second;
    const std::string name = PropertyName(textureId);
    const int id = name.empty() ? 0 : PropertyToID(name + "_ST");
    tiling.emplace(textureId, id);
    return id;
}

void Shader::Register(const std::string& shaderName) {
    if (!shaderName.empty()) KnownShaders().insert(shaderName);
}

std::optional<std::string> Shader::Find(const std::string& shaderName) {
    if (KnownShaders().count(shaderName) == 0) return std::nullopt;
    return shaderName;
}

void Shader::Unregister(const std::string& shaderName) { KnownShaders().erase(shaderName); }

}  // namespace stalwyn::render

namespace stalwyn::render {

namespace {

struct Descriptions {
    // Shared and const, so whoever still holds a description keeps it intact after Describe
    // replaces it or ClearDescriptions drops it.
    std::unordered_map<std::string, std::shared_ptr<const CompiledShader>> byName;
    uint64_t generation = 0;
};

Descriptions& Described() {
    static Descriptions descriptions;
    return descriptions;
}

}  // namespace

const ShaderPropertyDesc* CompiledShader::Property(int propertyId) const {
    // Declares has checked the range and ruled out -1, so both index steps below stay within their
    // vectors.
    if (!Declares(propertyId)) return nullptr;
    return &description.properties[static_cast<size_t>(propertySlot[static_cast<size_t>(propertyId)])];
}

void Shader::Describe(ShaderDescription description) {
    auto compiled = std::make_shared<CompiledShader>();
    for (size_t i = 0; i < description.properties.size(); ++i) {
        const int id = PropertyToID(description.properties[i].name);
        // When a name is declared twice the first one wins: emplace refuses the second, which
        // stays in the list but is not reachable by id.
        if (!compiled->propertyIndex.emplace(id, i).second || id < 0) continue;
        // New places are filled with -1, the mark for not declared. A shader whose properties have
        // ids 4 and 7 gets eight places, of which only those two hold an index.
        if (static_cast<size_t>(id) >= compiled->propertySlot.size()) compiled->propertySlot.resize(static_cast<size_t>(id) + 1, -1);
        compiled->propertySlot[static_cast<size_t>(id)] = static_cast<int32_t>(i);
    }
    for (const auto& pass : description.passes) compiled->passIds.push_back(PropertyToID(pass));
    // Copied out before the move below, since the name is still needed for registering and as the
    // map key. The move itself has to wait until both loops have read the description.
    const std::string name = description.name;
    compiled->description = std::move(description);
    Register(name);
    auto& described = Described();
    described.byName[name] = std::move(compiled);
    ++described.generation;
}

std::shared_ptr<const CompiledShader> Shader::Description(const std::string& shaderName) {
    auto& described = Described();
    auto it = described.byName.find(shaderName);
    return it == described.byName.end() ? nullptr : it->second;
}

uint64_t Shader::descriptionGeneration() { return Described().generation; }

void Shader::ClearDescriptions() {
    auto& described = Described();
    described.byName.clear();
    // Clearing counts as a change too, so that a description looked up earlier is recognised as
    // out of date.
    ++described.generation;
}

}  // namespace stalwyn::render
