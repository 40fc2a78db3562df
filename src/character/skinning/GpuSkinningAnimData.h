#pragma once
// Baked skinning data: the clips as inclusive frame ranges into the baked frames. Packages carry
// it as a data asset (`{"type": "GpuSkinningAnimData", "fields": {...}}`, docs/CONTENT.md).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/ScriptableObject.h"

namespace stalwyn::GpuSkinning {

struct GpuSkinningAnimClip {
    using ContentRecord = void;
    GpuSkinningAnimClip() = default;
    GpuSkinningAnimClip(std::string n, int32_t sf, int32_t ef, float fr)
        : name(std::move(n)), startFrame(sf), endFrame(ef), frameRate(fr) {}
    std::string name;
    int32_t startFrame = 0;
    int32_t endFrame = 0;
    float frameRate = 30.0f;

    int32_t Length() const { return endFrame - startFrame + 1; }
    float getDuration() const { return static_cast<float>(endFrame - startFrame + 1) / frameRate; }
    float getPerFrameDuration() const { return 1.0f / frameRate; }
};

class GpuSkinningAnimData : public engine::ScriptableObject {
public:
    GpuSkinningAnimData() : ScriptableObject("GpuSkinningAnimData") {}
    int32_t texWidth = 0, texHeight = 0;
    std::vector<GpuSkinningAnimClip> clips;
    int32_t totalFrame = 0;
    int32_t totalBoneNum = 0;
    float min = 0.0f, max = 0.0f;

    /// Clip name to its index in `clips`, built on first use and kept; clips added later are
    /// not in it.
    const std::unordered_map<std::string, size_t>& getAnimationClipsDict();
    /// The clip of that name by the map, or null.
    const GpuSkinningAnimClip* Find(const std::string& name);

    /// Replaces the clips (and forgets the name map); throws reflect::ReflectError for a clip
    /// whose frame rate is not above 0 or whose range is not from 0 up within the baked frames.
    void setClips(std::vector<GpuSkinningAnimClip> list);

private:
    bool built_ = false;
    std::unordered_map<std::string, size_t> dict_;
};

/// Registers the data class and its clip record for content. Idempotent.
void RegisterGpuSkinningAnimDataType();

}  // namespace stalwyn::GpuSkinning
