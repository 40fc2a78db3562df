/*
 * Wraps one animation clip as a playable in the graph and gives back its clip-cache reference on
 * destruction. The AnimState methods forward to the AnimClip that embeds the state, so a state is
 * usable only while its node lives. Lengths are scaled by playback speed, so they change when the
 * speed does.
 */
#include "character/animation/AnimClip.h"

#include <limits>

#include "character/animation/TavroAnimationClipCache.h"

namespace stalwyn::TavroAnim {

using engine::WrapMode;

AnimClip::AnimClip(engine::PlayableGraph* graph, std::shared_ptr<engine::AnimationClip> clip, std::string name,
                   std::string clipPath, int layer, bool holdsReference)
    : AnimNode(graph), Name(std::move(name)), Layer(layer), _clip(std::move(clip)),
      _clipPath(std::move(clipPath)), holdsReference_(holdsReference) {
    // Uses `_clip`, as the `clip` parameter has already been moved from.
    ClipPlayable = graph_->CreateClipPlayable(_clip);
    graph_->SetApplyFootIK(ClipPlayable, false);
    graph_->SetApplyPlayableIK(ClipPlayable, false);
    source_ = ClipPlayable;
    if (_clip && _clip->wrapMode == WrapMode::Once) graph_->SetDuration(ClipPlayable, _clip->length);
}

float AnimClip::ClipLength() const {
    if (!_clip) return 0.0f;
    const float speed = Speed();
    // A stopped clip never ends, so its length is infinite and its normalized time comes out as 0
    // for any finite time.
    if (speed == 0.0f) return std::numeric_limits<float>::infinity();
    // A 3-second clip at speed 1.5 has a length of 2 seconds.
    return _clip->length / speed;
}

float AnimClip::NormalizedTime() const {
    if (!_clip) return 1.0f;
    return Time() / ClipLength();
}

void AnimClip::setNormalizedTime(float value) {
    if (_clip) setTime(ClipLength() * value);
}

WrapMode AnimClip::WrapMode() const { return _clip ? _clip->wrapMode : WrapMode::Default; }

// The parameter needs `engine::` because plain `WrapMode` would find the member function here.
void AnimClip::setWrapMode(engine::WrapMode mode) {
    if (_clip) _clip->wrapMode = mode;
}

void AnimClip::PlayNode() {
    const auto mode = WrapMode();
    // Replaying a clip that ends starts it over, while other modes carry on from their current
    // time.
    if (mode == WrapMode::Once || mode == WrapMode::ClampForever) setTime(0.0f);
    AnimNode::PlayNode();
}

void AnimClip::Destroy() {
    AnimNode::Destroy();
    // A node returns the one reference its creator took for it, once.
    if (holdsReference_ && !released_) TavroAnimationClipCache::ReleaseClipRefByPath(_clipPath);
    released_ = true;
}

const std::string& AnimState::Name() const { return _animClip->Name; }
float AnimState::Length() const { return _animClip->ClipLength(); }
int AnimState::Layer() const { return _animClip->Layer; }
engine::WrapMode AnimState::WrapMode() const { return _animClip->WrapMode(); }
float AnimState::Weight() const { return _animClip->Weight(); }
void AnimState::setWeight(float weight) { _animClip->setWeight(weight); }
float AnimState::Time() const { return _animClip->Time(); }
void AnimState::setTime(float time) { _animClip->setTime(time); }
float AnimState::NormalizedTime() const { return _animClip->NormalizedTime(); }
void AnimState::setNormalizedTime(float value) { _animClip->setNormalizedTime(value); }
float AnimState::Speed() const { return _animClip->Speed(); }
void AnimState::setSpeed(float speed) { _animClip->setSpeed(speed); }

}  // namespace stalwyn::TavroAnim
