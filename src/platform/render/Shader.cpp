#include "platform/render/Shader.h"

#include <map>
#include <set>
#include <unordered_map>
#include <vector>

namespace stalwyn::render {

namespace {

struct Globals {
    std::unordered_map<int, std::vector<Vector4>> vectorArrays;
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
    std::map<std::string, Vector4> vectors;
    std::map<std::string, std::shared_ptr<engine::Object>> textures;
    std::set<std::string> keywords;
};

Globals& G() {
    static Globals globals;
    return globals;
}

template <class Map, class T>
T Lookup(const Map& map, const std::string& name, T fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

}  // namespace

void Shader::SetGlobalFloat(const std::string& name, float value) {
    G().floats[name] = value;
}
float Shader::GetGlobalFloat(const std::string& name) {
    return Lookup(G().floats, name, 0.0f);
}
void Shader::SetGlobalColor(const std::string& name, Color value) {
    G().colors[name] = value;
}
Color Shader::GetGlobalColor(const std::string& name) {
    return Lookup(G().colors, name, Color{0, 0, 0, 0});
}
void Shader::SetGlobalVector(const std::string& name, Vector4 value) {
    G().vectors[name] = value;
}
Vector4 Shader::GetGlobalVector(const std::string& name) {
    return Lookup(G().vectors, name, Vector4(0.0f));
}
void Shader::SetGlobalTexture(const std::string& name, std::shared_ptr<engine::Object> texture) {
    if (texture)
        G().textures[name] = std::move(texture);
    else
        G().textures.erase(name);
}
std::shared_ptr<engine::Object> Shader::GetGlobalTexture(const std::string& name) {
    return Lookup(G().textures, name, std::shared_ptr<engine::Object>());
}

void Shader::EnableKeyword(const std::string& keyword) {
    G().keywords.insert(keyword);
}
void Shader::DisableKeyword(const std::string& keyword) {
    G().keywords.erase(keyword);
}
bool Shader::IsKeywordEnabled(const std::string& keyword) {
    return G().keywords.count(keyword) != 0;
}

void Shader::SetGlobalVectorArray(int id, const Vector4* values, size_t count) {
    auto& array = G().vectorArrays[id];
    array.assign(values, values + count);
}
void Shader::SetGlobalVectorArray(const std::string& name, const std::vector<Vector4>& values) {
    SetGlobalVectorArray(PropertyToID(name), values.data(), values.size());
}
const std::vector<Vector4>* Shader::GetGlobalVectorArray(int id) {
    auto it = G().vectorArrays.find(id);
    return it == G().vectorArrays.end() ? nullptr : &it->second;
}
const std::vector<Vector4>* Shader::GetGlobalVectorArray(const std::string& name) {
    return GetGlobalVectorArray(PropertyToID(name));
}

void Shader::ClearGlobals() {
    G() = Globals();
    globalMaximumLOD = 2147483647;
}

}  // namespace stalwyn::render

namespace stalwyn::render {

namespace {

struct PropertyIds {
    std::unordered_map<std::string, int> byName;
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
    const int id = static_cast<int>(ids.names.size()) + 1;
    ids.byName.emplace(name, id);
    ids.names.push_back(name);
    return id;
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
    std::unordered_map<std::string, std::shared_ptr<const CompiledShader>> byName;
    uint64_t generation = 0;
};

Descriptions& Described() {
    static Descriptions descriptions;
    return descriptions;
}

}  // namespace

const ShaderPropertyDesc* CompiledShader::Property(int propertyId) const {
    auto it = propertyIndex.find(propertyId);
    return it == propertyIndex.end() ? nullptr : &description.properties[it->second];
}

void Shader::Describe(ShaderDescription description) {
    auto compiled = std::make_shared<CompiledShader>();
    for (size_t i = 0; i < description.properties.size(); ++i)
        compiled->propertyIndex.emplace(PropertyToID(description.properties[i].name), i);
    for (const auto& pass : description.passes) compiled->passIds.push_back(PropertyToID(pass));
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
    ++described.generation;
}

}  // namespace stalwyn::render
