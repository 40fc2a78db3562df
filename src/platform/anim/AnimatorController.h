#pragma once
// What an animator plays: named states, each one clip of a length in seconds, looping or not,
// with the animation events authored at times along it. Shared by every animator built from the
// same template, so nothing per instance is kept here.
#include <memory>
#include <string>
#include <vector>

namespace stalwyn::engine {

class Object;

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName = "OnAnimationEvent";
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::shared_ptr<Object> objectReferenceParameter;
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;
};

struct AnimatorController {
    /// The first state is the one entered when the animator is enabled.
    std::vector<AnimatorState> states;
};

}  // namespace stalwyn::engine
