#include "platform/render/Shader.h"

#include <map>
#include <set>
#include <vector>

namespace stalwyn::render {

namespace {

struct Globals {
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

void Shader::ClearGlobals() {
    G() = Globals();
    globalMaximumLOD = 2147483647;
}

}  // namespace stalwyn::render

namespace stalwyn::render {

namespace {

struct PropertyIds {
    std::map<std::string, int> byName;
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
    auto [it, added] = ids.byName.emplace(name, static_cast<int>(ids.names.size()) + 1);
    if (added) ids.names.push_back(name);
    return it->second;
}

std::string Shader::PropertyName(int id) {
    const auto& names = Ids().names;
    if (id < 1 || static_cast<size_t>(id) > names.size()) return {};
    return names[static_cast<size_t>(id) - 1];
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
