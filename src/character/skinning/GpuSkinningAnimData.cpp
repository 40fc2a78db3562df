/*
 * Stores baked clips and looks them up by name through a map that is built on the first lookup.
 * setClips is the path content takes: it checks the new list, swaps it in and drops the map, so
 * the next Find builds a fresh one.
 */
#include "character/skinning/GpuSkinningAnimData.h"

#include <cmath>
#include <mutex>

#include "core/CoreTypes.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/RecordBuilder.h"

namespace stalwyn::GpuSkinning {

const std::unordered_map<std::string, size_t>& GpuSkinningAnimData::getAnimationClipsDict() {
    if (!built_) {
        built_ = true;
        dict_.reserve(clips.size());
        // emplace keeps the first entry, so of two clips with the same name the one with the lower
        // index is found.
        for (size_t i = 0; i < clips.size(); ++i) dict_.emplace(clips[i].name, i);
    }
    return dict_;
}

const GpuSkinningAnimClip* GpuSkinningAnimData::Find(const std::string& name) {
    const auto& dict = getAnimationClipsDict();
    auto it = dict.find(name);
    // The index is checked because clips is public and may have shrunk since the map was built.
    // The returned pointer goes stale once clips is replaced or grows.
    return it != dict.end() && it->second < clips.size() ? &clips[it->second] : nullptr;
}

void GpuSkinningAnimData::setClips(std::vector<GpuSkinningAnimClip> list) {
    // The whole list is checked before anything changes, so a throw leaves the old clips and map
    // in place.
    for (size_t i = 0; i < list.size(); ++i) {
        const GpuSkinningAnimClip& c = list[i];
        const std::string at = "clips[" + std::to_string(i) + "]: ";
        // NaN would pass the comparison with 0, hence the isfinite test; getDuration divides by
        // this rate.
        if (!std::isfinite(c.frameRate) || c.frameRate <= 0.0f)
            throw reflect::ReflectError(at + "frameRate must be above 0");
        if (c.startFrame < 0 || c.endFrame < c.startFrame)
            throw reflect::ReflectError(at + "expected 0 <= startFrame <= endFrame, got " +
                                        std::to_string(c.startFrame) + " and " +
                                        std::to_string(c.endFrame));
    }
    clips = std::move(list);
    built_ = false;
    dict_.clear();
}

void RegisterGpuSkinningAnimDataType() {
    static std::once_flag once;
    std::call_once(once, [] {
        using D = GpuSkinningAnimData;
        RegisterCoreTypes();  // the data classes' base
        reflect::Record<GpuSkinningAnimClip>("GpuSkinningAnimClip")
            .Field("name", &GpuSkinningAnimClip::name)
            .Field("startFrame", &GpuSkinningAnimClip::startFrame)
            .Field("endFrame", &GpuSkinningAnimClip::endFrame)
            .Field("frameRate", &GpuSkinningAnimClip::frameRate);
        reflect::Class<D>("GpuSkinningAnimData")
            .Base<engine::ScriptableObject>()
            .Field("texWidth", &D::texWidth)
            .Range(0, 16384)
            .Field("texHeight", &D::texHeight)
            .Range(0, 16384)
            .Property("clips", [](D& d) { return d.clips; },
                      [](D& d, std::vector<GpuSkinningAnimClip> list) { d.setClips(std::move(list)); })
            .Field("totalFrame", &D::totalFrame)
            .Range(0, 1 << 24)
            .Field("totalBoneNum", &D::totalBoneNum)
            .Range(0, 1024)
            .Field("min", &D::min)
            .Field("max", &D::max);
    });
}

}  // namespace stalwyn::GpuSkinning
