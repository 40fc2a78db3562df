#pragma once
// The playback state of a GPU-skinned mesh: a current clip and, while a cross-fade runs, a next
// clip; each frame it tells the shader which baked frame to show, which frame to blend towards,
// and how far.
#include <memory>
#include <string>

#include "character/skinning/GpuSkinningAnimData.h"

namespace stalwyn::GpuSkinning {

class GPUSkinningAnimation {
public:
    struct PlayAnimationInfo {
        const GpuSkinningAnimClip* animClip = nullptr;
        float timer = 0.0f;
        bool loop = false;
        float blendDuration = 0.0f;
        float blendTimer = 0.0f;
        bool hasData = false;
        float duration = 0.0f;
        float loopDuration = 0.0f;
        int32_t recCurFrame = 0, recNextFrame = 0;
        float recNextFrameProgress = 0.0f;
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

    float timeScale = 1.0f;
    std::shared_ptr<GpuSkinningAnimData> animData;
    PlayAnimationInfo curAnimationInfo;
    PlayAnimationInfo nextAnimationInfo;

private:
    PlayAnimationInfo* Target();
};

}  // namespace stalwyn::GpuSkinning
