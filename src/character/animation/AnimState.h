#pragma once
// The read/write view of one clip node that the player hands to its callers.
#include <string>

#include "platform/anim/AnimationClip.h"

namespace stalwyn::TavroAnim {

class AnimClip;

class AnimState {
public:
    explicit AnimState(AnimClip* animClip) : _animClip(animClip) {}

    const std::string& Name() const;
    float Length() const;
    int Layer() const;
    engine::WrapMode WrapMode() const;
    float Weight() const;
    /// Immediate; stops nothing.
    void setWeight(float weight);
    float Time() const;
    void setTime(float time);
    float NormalizedTime() const;
    void setNormalizedTime(float value);
    float Speed() const;
    void setSpeed(float speed);

private:
    AnimClip* _animClip;
};

}  // namespace stalwyn::TavroAnim
