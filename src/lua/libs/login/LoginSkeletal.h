#pragma once
// The login screen's two 2-D skeletal animations: durations by animation name, and switching
// track 0 of either skeleton one frame later (keeping an entry that already plays the animation).
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace stalwyn {

namespace skeletal {
class SkeletonAnimation;
}

class LoginSkeletal : public engine::Component {
public:
    LoginSkeletal() : Component("LoginSkeletal") {}

    std::shared_ptr<skeletal::SkeletonAnimation> skeletonAnimation1;
    std::shared_ptr<skeletal::SkeletonAnimation> skeletonAnimation2;

    /// Seconds of the named animation; an error for a name the skeleton does not have.
    float GetDuration1(const std::string& name) const { return Duration(skeletonAnimation1, name); }
    float GetDuration2(const std::string& name) const { return Duration(skeletonAnimation2, name); }
    void SwitchAnimation1(const std::string& name, bool loop);
    void SwitchAnimation2(const std::string& name, bool loop);

private:
    static float Duration(const std::shared_ptr<skeletal::SkeletonAnimation>& skeleton,
                          const std::string& name);
    static engine::Routine Switch(std::shared_ptr<skeletal::SkeletonAnimation> skeleton, std::string name,
                                  bool loop);
};

/// Registers LoginSkeletal for content: its two skeleton references (and SkeletonAnimation, the
/// class they name).
void RegisterLoginSkeletalType();

}  // namespace stalwyn
