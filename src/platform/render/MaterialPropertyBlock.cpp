#include "platform/render/MaterialPropertyBlock.h"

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

void MaterialPropertyBlock::Clear() {
    floats_.clear();
    colors_.clear();
    vectors_.clear();
    textures_.clear();
}

}  // namespace stalwyn::render
