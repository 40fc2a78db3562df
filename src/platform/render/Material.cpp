#include "platform/render/Material.h"

#include "platform/render/Shader.h"

namespace stalwyn::render {

Material::Material(std::string shaderName, std::string name)
    : Object(std::move(name)), shader_(std::move(shaderName)) {}

std::shared_ptr<Material> Material::Copy(const Material& source) {
    auto copy = std::make_shared<Material>(source.shader_, source.name());
    copy->CopyPropertiesFromMaterial(source);
    copy->keywords_ = source.keywords_;
    copy->renderQueue = source.renderQueue;
    copy->disabledPasses_ = source.disabledPasses_;
    copy->vectorArrays_ = source.vectorArrays_;
    return copy;
}

float Material::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color{0, 0, 0, 0} : it->second;
}

Vector4 Material::GetVector(const std::string& name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vector4(0.0f) : it->second;
}

std::shared_ptr<engine::Object> Material::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

bool Material::HasProperty(const std::string& name) const {
    return floats_.count(name) || colors_.count(name) || vectors_.count(name) ||
           textures_.count(name);
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    floats_ = other.floats_;
    colors_ = other.colors_;
    vectors_ = other.vectors_;
    textures_ = other.textures_;
}

}  // namespace stalwyn::render

namespace stalwyn::render {

void Material::SetFloat(int id, float value) {
    const std::string name = Shader::PropertyName(id);
    if (!name.empty()) SetFloat(name, value);
}
float Material::GetFloat(int id) const { return GetFloat(Shader::PropertyName(id)); }
bool Material::HasProperty(int id) const {
    const std::string name = Shader::PropertyName(id);
    return !name.empty() && HasProperty(name);
}

}  // namespace stalwyn::render
