#pragma once
// The graph node of one loaded clip: a clip playable, the layer it plays on, and the clip-cache
// path whose reference the node returns when destroyed.
#include <memory>
#include <string>

#include "character/animation/AnimNode.h"
#include "character/animation/AnimState.h"

namespace stalwyn::TavroAnim {

class AnimClip final : public AnimNode {
public:
    /// `holdsReference`: the creator took one clip-cache reference on `clipPath` for this node,
    /// which Destroy returns. Clips set on a component in its template took none.
    AnimClip(engine::PlayableGraph* graph, std::shared_ptr<engine::AnimationClip> clip, std::string name,
             std::string clipPath, int layer, bool holdsReference = true);

    std::string Name;
    engine::Playable ClipPlayable;
    int Layer = 0;

    AnimState& State() { return state_; }
    const std::shared_ptr<engine::AnimationClip>& clip() const { return _clip; }
    const std::string& clipPath() const { return _clipPath; }

    float ClipLength() const;
    float NormalizedTime() const;
    void setNormalizedTime(float value);
    engine::WrapMode WrapMode() const;
    /// Writes the clip asset's own mode, which every user of the asset shares.
    void setWrapMode(engine::WrapMode mode);

    void PlayNode() override;
    void Destroy() override;

private:
    std::shared_ptr<engine::AnimationClip> _clip;
    std::string _clipPath;
    bool holdsReference_;
    bool released_ = false;
    AnimState state_{this};
};

}  // namespace stalwyn::TavroAnim
