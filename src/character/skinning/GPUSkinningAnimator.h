#pragma once
// The mesh components of GPU skinning. `GPUSkinningAnimator` writes the frame values into the
// renderer's property block as "_AnimatorData" (frame, blend frame, blend progress, 0);
// `ModifyModelMatrixGPUSkinningAnimator` packs them into the node's local scale (x scale, frame,
// flag + blend frame + blend progress) so no property block is needed. Both can call back once
// when a played clip's length of game time has passed.
#include <functional>
#include <memory>
#include <string>

#include "character/skinning/GPUSkinningAnimation.h"
#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace stalwyn::GpuSkinning {

class GPUSkinningAnimatorBase : public engine::Component {
public:
    std::shared_ptr<render::Material> mat;
    std::shared_ptr<render::Mesh> lowMesh;
    std::shared_ptr<GpuSkinningAnimData> textAsset;

    void PlayAnimation(const std::string& animName, bool loop, float blendDuration,
                       std::function<void()> onEndHandler = nullptr);
    void PlayAnimation(const std::string& animName, float timeOffset, bool loop, float blendDuration,
                       std::function<void()> onEndHandler = nullptr);
    float GetAnimationLength(const std::string& animName, float delValue) const;
    float animatorSpeed() const { return m_gpuAnimation ? m_gpuAnimation->timeScale : 1.0f; }
    void setAnimatorSpeed(float speed) {
        if (m_gpuAnimation) m_gpuAnimation->timeScale = speed;
    }
    void SetQueue(int queue) {
        if (mat) mat->renderQueue = queue;
    }
    const GPUSkinningAnimation* playback() const { return m_gpuAnimation.get(); }
    bool endPending() const { return isPlayTriggerAni; }

protected:
    explicit GPUSkinningAnimatorBase(std::string name) : Component(std::move(name)) {}
    void Awake() override;
    void Update() override;
    /// Writes this frame's values where the shader reads them.
    virtual void Write(int32_t frame, int32_t blendFrame, float progress) = 0;

    std::shared_ptr<GpuSkinningAnimData> animData;
    std::shared_ptr<render::MeshRenderer> meshRender;
    std::shared_ptr<render::MeshFilter> meshFilter;
    std::unique_ptr<GPUSkinningAnimation> m_gpuAnimation;

private:
    void Pend(const std::string& animName, std::function<void()> onEndHandler);
    std::function<void()> m_endTrigger;
    float m_startTime = 0.0f;
    float m_animationLength = 0.0f;
    bool isPlayTriggerAni = false;
};

class GPUSkinningAnimator : public GPUSkinningAnimatorBase {
public:
    GPUSkinningAnimator() : GPUSkinningAnimatorBase("GPUSkinningAnimator") {}
    Vector3 animatorData{0.0f};
    static int AnimatorDataId();

protected:
    void Awake() override;
    void Write(int32_t frame, int32_t blendFrame, float progress) override;

private:
    render::MaterialPropertyBlock block_;
};

class ModifyModelMatrixGPUSkinningAnimator : public GPUSkinningAnimatorBase {
public:
    ModifyModelMatrixGPUSkinningAnimator() : GPUSkinningAnimatorBase("ModifyModelMatrixGPUSkinningAnimator") {}
    /// Stores x and z, and the flag from x.
    void setScale(Vector3 scale);
    int index = 0;
    Vector3 m_scale{1.0f};
    int32_t m_scaleXFlag = 0;

protected:
    void Awake() override;
    void Write(int32_t frame, int32_t blendFrame, float progress) override;
};

/// Shows one clip of the data asset on a mesh renderer by range values the shader plays by itself.
class GpuSkinningInstance : public engine::Component {
public:
    GpuSkinningInstance() : Component("GpuSkinningInstance") {}
    std::shared_ptr<GpuSkinningAnimData> textAsset;
    int AnimIndex = 1;
    std::shared_ptr<render::Material> AnimMaterial() const { return animMaterial_; }
    void setAnimMaterial(std::shared_ptr<render::Material> m);
    const render::MaterialPropertyBlock& block() const { return block_; }

protected:
    void Awake() override;
    void Start() override { refreshInstance(); }

private:
    void refreshInstance();
    std::shared_ptr<render::Renderer> renderer_;
    std::shared_ptr<render::Material> animMaterial_;
    render::MaterialPropertyBlock block_;
};

/// The shader-value ids of the per-frame values; resolved on first use, written by nothing.
struct GpuSkinningUniforms {
    static int FrameIndex();
    static int BlendFrameIndex();
    static int BlendProgress();
};

/// Registers the two animators (`mat`, `lowMesh`, `textAsset`), GpuSkinningInstance (`textAsset`,
/// `AnimIndex`) and the baked data for content.
void RegisterGpuSkinningTypes();

}  // namespace stalwyn::GpuSkinning
