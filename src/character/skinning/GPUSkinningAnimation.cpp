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
    loopDuration = duration + 1.0f / clip->frameRate;
}

void GPUSkinningAnimation::PlayAnimationInfo::setData(const GpuSkinningAnimClip* clip, bool l, float blendDura,
                                                      float timeOffset) {
    setData(clip, l, blendDura);
    timer = std::isfinite(timeOffset) ? timeOffset : 0.0f;
    if (loopDuration != 0.0f && std::isfinite(loopDuration) && timer >= loopDuration)
        timer = std::fmod(timer, loopDuration);  // whole loop periods off, whether or not it loops
}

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

float GPUSkinningAnimation::PlayAnimationInfo::getBlendProgress() const {
    if (!hasData) return 0.0f;
    if (!(blendDuration > 0.0f)) return 1.0f;
    return std::min(blendTimer / blendDuration, 1.0f);
}

void GPUSkinningAnimation::PlayAnimationInfo::update(float deltaTime, bool needBlend) {
    if (!hasData) return;
    timer += deltaTime;
    if (loop && timer >= loopDuration) timer -= loopDuration;
    if (needBlend) blendTimer += deltaTime;
}

int32_t GPUSkinningAnimation::PlayAnimationInfo::getAnimCurFrame(bool isBlend) {
    if (!animClip) {
        recNextFrame = 0;
        recNextFrameProgress = 0.0f;
        return 0;
    }
    const int32_t start = animClip->startFrame, end = animClip->endFrame;
    fProgress = duration != 0.0f ? timer / duration : 0.0f;
    fCurFrame = fProgress * static_cast<float>(end - start) + static_cast<float>(start);
    int32_t frame = static_cast<int32_t>(fCurFrame);
    if (frame > end) frame = end;
    if (isBlend) return frame;
    int32_t next = frame + 1;
    if (next > end) next = loop ? start : end;
    recCurFrame = frame;
    recNextFrame = next;
    recNextFrameProgress = std::min(fCurFrame - static_cast<float>(frame), 1.0f);
    return frame;
}

void GPUSkinningAnimation::Initial(std::shared_ptr<GpuSkinningAnimData> data) {
    animData = std::move(data);
    if (animData) animData->getAnimationClipsDict();
}

GPUSkinningAnimation::PlayAnimationInfo* GPUSkinningAnimation::Target() {
    if (!curAnimationInfo.hasData) return &curAnimationInfo;
    if (nextAnimationInfo.hasData) curAnimationInfo.moveData(nextAnimationInfo);  // the fading clip takes over at once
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

void GPUSkinningAnimation::Update(float deltaTime) {
    const float step = timeScale * deltaTime;
    curAnimationInfo.update(step, false);
    if (nextAnimationInfo.hasData) {
        nextAnimationInfo.update(step, true);
        if (nextAnimationInfo.getBlendProgress() >= 1.0f) curAnimationInfo.moveData(nextAnimationInfo);
    }
}

int32_t GPUSkinningAnimation::getFrameIndex() { return curAnimationInfo.getAnimCurFrame(false); }

int32_t GPUSkinningAnimation::getBlendFrameIndex() {
    if (nextAnimationInfo.hasData) return nextAnimationInfo.getAnimCurFrame(true);
    return curAnimationInfo.getAnimNextFrame();
}

float GPUSkinningAnimation::getBlendProgress() {
    if (nextAnimationInfo.hasData) return nextAnimationInfo.getBlendProgress();
    return curAnimationInfo.getAnimNextProgress();
}

}  // namespace stalwyn::GpuSkinning
