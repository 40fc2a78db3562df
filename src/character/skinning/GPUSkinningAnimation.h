#pragma once
// The playback state of a GPU-skinned mesh: a current clip and, while a cross-fade runs, a next
// clip; each frame it tells the shader which baked frame to show, which frame to blend towards,
// and how far.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "character/skinning/GpuSkinningAnimData.h"

namespace stalwyn::GpuSkinning {

class alignas(64) GPUSkinningAnimation {
public:
    // Fields ordered so that what a frame reads sits together: the flags first, then the clip
    // and its times, then the values computed last.
    struct PlayAnimationInfo {
        bool hasData = false;
        bool loop = false;
        const GpuSkinningAnimClip* animClip = nullptr;
        float timer = 0.0f;
        float duration = 0.0f;
        float loopDuration = 0.0f;
        int32_t recNextFrame = 0;
        float recNextFrameProgress = 0.0f;
        float blendDuration = 0.0f;
        float blendTimer = 0.0f;
        int32_t recCurFrame = 0;
        float fProgress = 0.0f, fCurFrame = 0.0f;

        void setData(const GpuSkinningAnimClip* clip, bool l, float blendDura);
        void setData(const GpuSkinningAnimClip* clip, bool l, float blendDura, float timeOffset);
        /// Takes over `info`'s clip and times and clears it.
        void moveData(PlayAnimationInfo& info);
        void clear() { *this = PlayAnimationInfo{}; }
        void update(float deltaTime, bool needBlend);
        float getBlendProgress() const;
        int32_t getAnimCurFrame(bool isBlend);
        int32_t getAnimNextFrame() const { return recNextFrame; }
        float getAnimNextProgress() const { return recNextFrameProgress; }
    };

    void Initial(std::shared_ptr<GpuSkinningAnimData> data);
    void playAnimation(const std::string& animName, bool loop, float blendDuration);
    void playAnimation(const std::string& animName, float timeOffset, bool loop, float blendDuration);
    void Update(float deltaTime);
    /// The three shader values, read in this order once per frame after Update.
    int32_t getFrameIndex();
    int32_t getBlendFrameIndex();
    float getBlendProgress();

private:
    // A frame reads this flag, the time scale and the current slot: they share one cache line (the
    // object is line-aligned), and the next slot is only touched while a cross-fade runs.
    bool blending_ = false;

public:
    float timeScale = 1.0f;
    PlayAnimationInfo curAnimationInfo;
    PlayAnimationInfo nextAnimationInfo;
    std::shared_ptr<GpuSkinningAnimData> animData;

private:
    PlayAnimationInfo* Target();
};

// The per-frame steps, inline: a crowd runs them for every instance every frame.
inline float GPUSkinningAnimation::PlayAnimationInfo::getBlendProgress() const {
    if (!hasData) return 0.0f;
    if (!(blendDuration > 0.0f)) return 1.0f;
    return std::min(blendTimer / blendDuration, 1.0f);
}

inline void GPUSkinningAnimation::PlayAnimationInfo::update(float deltaTime, bool needBlend) {
    if (!hasData) return;
    timer += deltaTime;
    if (loop && timer >= loopDuration) timer -= loopDuration;
    if (needBlend) blendTimer += deltaTime;
}

inline int32_t GPUSkinningAnimation::PlayAnimationInfo::getAnimCurFrame(bool isBlend) {
    if (!animClip) {
        recNextFrame = 0;
        recNextFrameProgress = 0.0f;
        return 0;
    }
    const int32_t start = animClip->startFrame, end = animClip->endFrame;
    const float progress = duration != 0.0f ? timer / duration : 0.0f;
    const float fractional = progress * static_cast<float>(end - start) + static_cast<float>(start);
    fProgress = progress;
    fCurFrame = fractional;
    int32_t frame = static_cast<int32_t>(fractional);
    if (frame > end) frame = end;
    if (isBlend) return frame;
    int32_t next = frame + 1;
    if (next > end) next = loop ? start : end;
    recCurFrame = frame;
    recNextFrame = next;
    recNextFrameProgress = std::min(fractional - static_cast<float>(frame), 1.0f);
    return frame;
}

inline void GPUSkinningAnimation::Update(float deltaTime) {
    const float step = timeScale * deltaTime;
    curAnimationInfo.update(step, false);
    if (blending_) {
        nextAnimationInfo.update(step, true);
        if (nextAnimationInfo.getBlendProgress() >= 1.0f) {
            curAnimationInfo.moveData(nextAnimationInfo);
            blending_ = false;
        }
    }
}

inline int32_t GPUSkinningAnimation::getFrameIndex() { return curAnimationInfo.getAnimCurFrame(false); }

inline int32_t GPUSkinningAnimation::getBlendFrameIndex() {
    if (blending_) return nextAnimationInfo.getAnimCurFrame(true);
    return curAnimationInfo.getAnimNextFrame();
}

inline float GPUSkinningAnimation::getBlendProgress() {
    if (blending_) return nextAnimationInfo.getBlendProgress();
    return curAnimationInfo.getAnimNextProgress();
}

}  // namespace stalwyn::GpuSkinning
