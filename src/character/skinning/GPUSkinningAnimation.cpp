/*
 * Starts clips on a GPU-skinned mesh and sorts them into a current and a next slot. playAnimation
 * finds the clip, Target chooses the slot, and setData resets it and derives its times. Initial
 * has to supply the data first: without it, or with an unknown name, playback stays as it was.
 */
#include "character/skinning/GPUSkinningAnimation.h"

#include <algorithm>
#include <cmath>

namespace stalwyn::GpuSkinning {

void GPUSkinningAnimation::PlayAnimationInfo::setData(const GpuSkinningAnimClip* clip, bool l, float blendDura) {
    clear();
    hasData = true;
    animClip = clip;
    loop = l;
    blendDuration = blendDura;
    duration = clip->getDuration();
    // The extra frame is the step from the last frame back to the first. A 1 s clip at 30 frames
    // per second loops after about 1.033 s, and in that gap getAnimCurFrame stays on the last
    // frame with the first as next.
    loopDuration = duration + 1.0f / clip->frameRate;
}

void GPUSkinningAnimation::PlayAnimationInfo::setData(const GpuSkinningAnimClip* clip, bool l, float blendDura,
                                                      float timeOffset) {
    setData(clip, l, blendDura);
    timer = std::isfinite(timeOffset) ? timeOffset : 0.0f;
    if (loopDuration != 0.0f && std::isfinite(loopDuration) && timer >= loopDuration)
        timer = std::fmod(timer, loopDuration);  // whole loop periods off, whether or not it loops
}

// The recorded frame values are not carried over, because getAnimCurFrame computes them again from
// the timer.
void GPUSkinningAnimation::PlayAnimationInfo::moveData(PlayAnimationInfo& info) {
    animClip = info.animClip;
    timer = info.timer;
    loop = info.loop;
    blendDuration = info.blendDuration;
    blendTimer = info.blendTimer;
    hasData = info.hasData;
    duration = info.duration;
    loopDuration = info.loopDuration;
    info.clear();
}

void GPUSkinningAnimation::Initial(std::shared_ptr<GpuSkinningAnimData> data) {
    animData = std::move(data);
    if (animData) animData->getAnimationClipsDict();
}

// The first clip goes into the current slot and shows without a blend. After that `blending_` is
// already set on return, so both callers check the clip before asking for a slot.
GPUSkinningAnimation::PlayAnimationInfo* GPUSkinningAnimation::Target() {
    if (!curAnimationInfo.hasData) return &curAnimationInfo;
    if (nextAnimationInfo.hasData) curAnimationInfo.moveData(nextAnimationInfo);  // the fading clip takes over at once
    blending_ = true;  // the caller fills the next slot
    return &nextAnimationInfo;
}

void GPUSkinningAnimation::playAnimation(const std::string& animName, bool loop, float blendDuration) {
    const GpuSkinningAnimClip* clip = animData ? animData->Find(animName) : nullptr;
    if (!clip) return;
    Target()->setData(clip, loop, blendDuration);
}

void GPUSkinningAnimation::playAnimation(const std::string& animName, float timeOffset, bool loop, float blendDuration) {
    const GpuSkinningAnimClip* clip = animData ? animData->Find(animName) : nullptr;
    if (!clip) return;
    Target()->setData(clip, loop, blendDuration, timeOffset);
}

}  // namespace stalwyn::GpuSkinning
