/*
 * Plays baked skinning clips by turning playback time into frame numbers for the shader. Awake
 * finds the renderer and creates the playback object; from then on each Update advances it and
 * hands the frame, blend frame and blend progress to the subclass's Write. PlayAnimation starts a
 * clip and can arm one end callback, which Update checks after writing. GpuSkinningInstance works
 * differently: it writes one clip's frame range at start or on a material change and does nothing
 * per frame.
 */
#include "character/skinning/GPUSkinningAnimator.h"

#include "platform/reflect/ClassBuilder.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/render/Shader.h"

namespace stalwyn::GpuSkinning {

void GPUSkinningAnimatorBase::Awake() {
    engine::Node* owner = node();
    if (!owner) return;
    meshRender = owner->GetComponent<render::MeshRenderer>();
    meshFilter = owner->GetComponent<render::MeshFilter>();
    if (meshRender && mat) meshRender->sharedMaterials = {mat};
    if (meshFilter) meshFilter->sharedMesh = lowMesh;
    m_gpuAnimation = std::make_unique<GPUSkinningAnimation>();
    if (textAsset) {
        animData = textAsset;
        m_gpuAnimation->Initial(animData);
    }
}

// There is one callback slot: a new handler replaces one that has not fired yet, while a null
// handler leaves the pending one and its timer as they are.
void GPUSkinningAnimatorBase::Pend(const std::string& animName, std::function<void()> onEndHandler) {
    if (!onEndHandler) return;
    m_endTrigger = std::move(onEndHandler);
    isPlayTriggerAni = true;
    m_startTime = static_cast<float>(engine::Time::time());
    // The wait is fixed here, so a later speed change does not move it. A clip of frames 0 to 29
    // at 30 per second lasts 1 s, and at speed 2 the callback is due after 0.5 s; an unknown clip
    // counts as 0.1 s.
    m_animationLength = GetAnimationLength(animName, 0.1f) / animatorSpeed();  // a speed of 0 never ends
}

void GPUSkinningAnimatorBase::PlayAnimation(const std::string& animName, bool loop, float blendDuration,
                                            std::function<void()> onEndHandler) {
    if (m_gpuAnimation) m_gpuAnimation->playAnimation(animName, loop, blendDuration);
    Pend(animName, std::move(onEndHandler));
}

void GPUSkinningAnimatorBase::PlayAnimation(const std::string& animName, float timeOffset, bool loop,
                                            float blendDuration, std::function<void()> onEndHandler) {
    if (m_gpuAnimation) m_gpuAnimation->playAnimation(animName, timeOffset, loop, blendDuration);
    Pend(animName, std::move(onEndHandler));
}

float GPUSkinningAnimatorBase::GetAnimationLength(const std::string& animName, float delValue) const {
    if (!animData) return delValue;
    const GpuSkinningAnimClip* clip = animData->Find(animName);
    return clip ? clip->getDuration() : delValue;
}

void GPUSkinningAnimatorBase::Update() {
    if (!m_gpuAnimation) return;
    m_gpuAnimation->Update(engine::Time::deltaTime());
    const int32_t frame = m_gpuAnimation->getFrameIndex();
    const int32_t blendFrame = m_gpuAnimation->getBlendFrameIndex();
    const float progress = m_gpuAnimation->getBlendProgress();
    Write(frame, blendFrame, progress);
    // Measured in game time since the play call, not by playback position, so a looping clip calls
    // back once too.
    if (isPlayTriggerAni && static_cast<float>(engine::Time::time()) - m_startTime >= m_animationLength) {
        isPlayTriggerAni = false;
        // The flag and the member are cleared before the call because the handler may itself call
        // PlayAnimation; clearing afterwards would wipe the callback it has just armed.
        auto trigger = std::move(m_endTrigger);
        m_endTrigger = nullptr;
        if (trigger) trigger();
    }
}

int GPUSkinningAnimator::AnimatorDataId() {
    static const int id = render::Shader::PropertyToID("_AnimatorData");
    return id;
}

void GPUSkinningAnimator::Awake() {
    AnimatorDataId();
    GPUSkinningAnimatorBase::Awake();
}

void GPUSkinningAnimator::Write(int32_t frame, int32_t blendFrame, float progress) {
    animatorData = Vector3(static_cast<float>(frame), static_cast<float>(blendFrame), progress);
    block_.Clear();
    block_.SetVector(AnimatorDataId(), Vector4(animatorData, 0.0f));
    if (meshRender) meshRender->SetPropertyBlock(block_);
}

void ModifyModelMatrixGPUSkinningAnimator::Awake() {
    GPUSkinningAnimatorBase::Awake();
    // The scale must be read before the first Write, which overwrites y and z with frame values.
    if (engine::Node* owner = node()) setScale(owner->localScale());
}

void ModifyModelMatrixGPUSkinningAnimator::setScale(Vector3 scale) {
    m_scale.x = scale.x;
    m_scale.z = scale.z;
    // y is not kept, since Write puts the frame there. An x of 0 takes the 1000 branch too.
    m_scaleXFlag = scale.x > 0.0f ? 0 : 1000;
}

void ModifyModelMatrixGPUSkinningAnimator::Write(int32_t frame, int32_t blendFrame, float progress) {
    engine::Node* owner = node();
    if (!owner) return;
    // With flag 1000, blend frame 40 and progress 0.25, z becomes 1040.25. The three parts can be
    // told apart only while the blend frame stays below 1000 and the progress below 1.
    owner->setLocalScale(Vector3(m_scale.x, static_cast<float>(frame),
                                 static_cast<float>(m_scaleXFlag + blendFrame) + progress));
}

void GpuSkinningInstance::Awake() {
    engine::Node* owner = node();
    renderer_ = owner ? owner->GetComponentInChildren<render::MeshRenderer>(true) : nullptr;
    if (!renderer_) {
        setEnabled(false);
        return;
    }
    animMaterial_ = renderer_->sharedMaterial();
}

void GpuSkinningInstance::setAnimMaterial(std::shared_ptr<render::Material> m) {
    if (m == animMaterial_) return;
    animMaterial_ = std::move(m);
    refreshInstance();
}

void GpuSkinningInstance::refreshInstance() {
    if (!textAsset || !renderer_) return;
    const int count = static_cast<int>(textAsset->clips.size());
    if (count == 0) return;
    // AnimIndex counts from 1 and the clamped value is stored back: with 3 clips, 0 becomes 1 and
    // 7 becomes 3, which is clips[2]. An empty list has to be ruled out first, as std::clamp needs
    // a lower bound no greater than the upper.
    AnimIndex = std::clamp(AnimIndex, 1, count);
    const GpuSkinningAnimClip& clip = textAsset->clips[static_cast<size_t>(AnimIndex - 1)];
    // The bone count goes on the material and so reaches everything that uses it, while the frame
    // range goes in this renderer's own block.
    if (animMaterial_) animMaterial_->SetInt("_BoneNum", textAsset->totalBoneNum);
    block_.SetFloat(render::Shader::PropertyToID("_TotalFrame"), static_cast<float>(textAsset->totalFrame));
    block_.SetFloat(render::Shader::PropertyToID("_AnimStart"), static_cast<float>(clip.startFrame));
    block_.SetFloat(render::Shader::PropertyToID("_AnimEnd"), static_cast<float>(clip.endFrame));
    renderer_->SetPropertyBlock(block_);
}

int GpuSkinningUniforms::FrameIndex() {
    static const int id = render::Shader::PropertyToID("_FrameIndex");
    return id;
}
int GpuSkinningUniforms::BlendFrameIndex() {
    static const int id = render::Shader::PropertyToID("_BlendFrameIndex");
    return id;
}
int GpuSkinningUniforms::BlendProgress() {
    static const int id = render::Shader::PropertyToID("_BlendProgress");
    return id;
}

void RegisterGpuSkinningTypes() {
    RegisterGpuSkinningAnimDataType();
    // The material, the mesh and the baked data are named by location ({"asset": ...}).
    reflect::Class<GPUSkinningAnimatorBase>("GPUSkinningAnimatorBase")
        .Base<engine::Component>()
        .Field("mat", &GPUSkinningAnimatorBase::mat)
        .Field("lowMesh", &GPUSkinningAnimatorBase::lowMesh)
        .Field("textAsset", &GPUSkinningAnimatorBase::textAsset);
    reflect::Class<GPUSkinningAnimator>("GPUSkinningAnimator").Base<GPUSkinningAnimatorBase>();
    reflect::Class<ModifyModelMatrixGPUSkinningAnimator>("ModifyModelMatrixGPUSkinningAnimator")
        .Base<GPUSkinningAnimatorBase>();
    reflect::Class<GpuSkinningInstance>("GpuSkinningInstance")
        .Base<engine::Component>()
        .Field("textAsset", &GpuSkinningInstance::textAsset)
        .Field("AnimIndex", &GpuSkinningInstance::AnimIndex);
}

}  // namespace stalwyn::GpuSkinning
