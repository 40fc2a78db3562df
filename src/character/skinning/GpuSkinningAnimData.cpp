#include "character/skinning/GpuSkinningAnimData.h"

namespace stalwyn::GpuSkinning {

const std::unordered_map<std::string, size_t>& GpuSkinningAnimData::getAnimationClipsDict() {
    if (!built_) {
        built_ = true;
        dict_.reserve(clips.size());
        for (size_t i = 0; i < clips.size(); ++i) dict_.emplace(clips[i].name, i);
    }
    return dict_;
}

const GpuSkinningAnimClip* GpuSkinningAnimData::Find(const std::string& name) {
    const auto& dict = getAnimationClipsDict();
    auto it = dict.find(name);
    return it != dict.end() && it->second < clips.size() ? &clips[it->second] : nullptr;
}

}  // namespace stalwyn::GpuSkinning
