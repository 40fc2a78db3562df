#pragma once
// A material the headless pipeline draws with: an engine object named after its shader, holding
// the values its passes give it directly (floats, vectors, targets bound as textures, float
// arrays), by PipelineId. Values set once a frame overwrite their storage in place, so a steady
// frame allocates nothing.
#include <span>
#include <string>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/render/pipeline/CommandBuffer.h"

namespace stalwyn::render {

class PipelineMaterial : public engine::Object {
public:
    explicit PipelineMaterial(std::string name) : Object(std::move(name)) {}

    void SetFloat(int id, float value) { Slot(id).value = Vector4(value, 0.0f, 0.0f, 0.0f); }
    void SetVector(int id, Vector4 value) { Slot(id).value = value; }
    void SetTexture(int id, RenderTargetId texture) { Slot(id).texture = texture; }
    void SetFloatArray(int id, std::span<const float> values) { Slot(id).array.assign(values.begin(), values.end()); }

    /// 0 (and a zero vector, no target) for what was never set.
    float GetFloat(int id) const { return Find(id) ? Find(id)->value.x : 0.0f; }
    Vector4 GetVector(int id) const { return Find(id) ? Find(id)->value : Vector4(0.0f); }
    RenderTargetId GetTexture(int id) const { return Find(id) ? Find(id)->texture : RenderTargetId{}; }
    /// Null when no array was set under the id.
    const std::vector<float>* GetFloatArray(int id) const {
        const Entry* e = Find(id);
        return e && !e->array.empty() ? &e->array : nullptr;
    }
    bool HasProperty(int id) const { return Find(id) != nullptr; }

private:
    struct Entry {
        int id = 0;
        Vector4 value{0.0f};
        RenderTargetId texture;
        std::vector<float> array;
    };
    const Entry* Find(int id) const {
        for (const auto& e : entries_)
            if (e.id == id) return &e;
        return nullptr;
    }
    Entry& Slot(int id) {
        for (auto& e : entries_)
            if (e.id == id) return e;
        entries_.push_back(Entry{id, Vector4(0.0f), {}, {}});
        return entries_.back();
    }
    std::vector<Entry> entries_;
};

}  // namespace stalwyn::render
