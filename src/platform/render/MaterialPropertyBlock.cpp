/*
 * Stores each kind of override in its own map under the property id. Reads go through find and
 * never insert, so asking for an id the block lacks leaves isEmpty and the Has checks as they
 * were. The ambient light setters write into the same vector map as SetVector, so whichever ran
 * last wins for an id.
 */
#include "platform/render/MaterialPropertyBlock.h"

#include "platform/render/Shader.h"
#include "platform/render/lighting/SphericalHarmonicsL2.h"

namespace stalwyn::render {

namespace {

template <class Map>
typename Map::mapped_type Lookup(const Map& map, int id) {
    auto it = map.find(id);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

}  // namespace

float MaterialPropertyBlock::GetFloat(int id) const { return Lookup(floats_, id); }
Color MaterialPropertyBlock::GetColor(int id) const { return Lookup(colors_, id); }
Vector4 MaterialPropertyBlock::GetVector(int id) const { return Lookup(vectors_, id); }
std::shared_ptr<engine::Object> MaterialPropertyBlock::GetTexture(int id) const {
    return Lookup(textures_, id);
}

// Spells out its own fallback because Lookup would hand back a value-initialised matrix instead of
// an explicit identity.
Matrix4x4 MaterialPropertyBlock::GetMatrix(int id) const {
    auto it = matrices_.find(id);
    return it == matrices_.end() ? Matrix4x4(1.0f) : it->second;
}

namespace {
template <class T>
void SetArray(std::map<int, std::vector<T>>& map, int id, std::vector<T> values) {
    // Erasing instead of storing an empty vector keeps isEmpty true once the last array is gone,
    // and means a pointer from FindArray never leads to an empty array set through here.
    if (values.empty())
        map.erase(id);
    else
        map[id] = std::move(values);
}
// The result points into the map: it dangles once the entry is erased or the block cleared, and
// setting the same id again changes the vector behind it.
template <class T>
const std::vector<T>* FindArray(const std::map<int, std::vector<T>>& map, int id) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}
}  // namespace

void MaterialPropertyBlock::SetFloatArray(int id, std::vector<float> values) { SetArray(floatArrays_, id, std::move(values)); }
const std::vector<float>* MaterialPropertyBlock::GetFloatArray(int id) const { return FindArray(floatArrays_, id); }
void MaterialPropertyBlock::SetVectorArray(int id, std::vector<Vector4> values) {
    SetArray(vectorArrays_, id, std::move(values));
}
const std::vector<Vector4>* MaterialPropertyBlock::GetVectorArray(int id) const { return FindArray(vectorArrays_, id); }

void MaterialPropertyBlock::CopySHCoefficientArraysFrom(std::span<const SphericalHarmonicsL2> sets) {
    if (sets.empty()) return;
    const auto constants = sets.front().ShaderConstants();
    // Names and constants are paired by index, so ShaderConstants must keep the order of kSHNames
    // and give no more than its seven entries.
    for (size_t i = 0; i < constants.size(); ++i) vectors_[Shader::PropertyToID(kSHNames[i])] = constants[i];
}

void MaterialPropertyBlock::CopyProbeOcclusionArrayFrom(std::span<const Vector4> occlusion) {
    if (occlusion.empty()) return;
    vectors_[Shader::PropertyToID(kProbeOcclusionName)] = occlusion.front();
}

void MaterialPropertyBlock::Clear() {
    floats_.clear();
    colors_.clear();
    vectors_.clear();
    textures_.clear();
    matrices_.clear();
    floatArrays_.clear();
    vectorArrays_.clear();
}

}  // namespace stalwyn::render
