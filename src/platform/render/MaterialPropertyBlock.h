#pragma once
// Per-renderer override values: what a renderer draws with in place of its materials' own values
// for the properties the block holds. Keyed by shader property id (Shader::PropertyToID); a
// renderer keeps a copy of the block it was given.
#include <map>
#include <memory>

#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"

namespace stalwyn::render {

class MaterialPropertyBlock {
public:
    void SetFloat(int id, float value) { floats_[id] = value; }
    /// 0 when the block holds no float under the id.
    float GetFloat(int id) const;
    void SetColor(int id, Color value) { colors_[id] = value; }
    Color GetColor(int id) const;
    void SetVector(int id, Vector4 value) { vectors_[id] = value; }
    Vector4 GetVector(int id) const;
    void SetTexture(int id, std::shared_ptr<engine::Object> texture) {
        textures_[id] = std::move(texture);
    }
    std::shared_ptr<engine::Object> GetTexture(int id) const;

    bool HasFloat(int id) const { return floats_.count(id) != 0; }
    bool HasTexture(int id) const { return textures_.count(id) != 0; }
    bool isEmpty() const {
        return floats_.empty() && colors_.empty() && vectors_.empty() && textures_.empty();
    }
    void Clear();

private:
    std::map<int, float> floats_;
    std::map<int, Color> colors_;
    std::map<int, Vector4> vectors_;
    std::map<int, std::shared_ptr<engine::Object>> textures_;
};

}  // namespace stalwyn::render
