#pragma once
// What an animator plays: parameters, layers, and named states on those layers, each one clip of
// a length in seconds, looping or not, with a tag, the transitions out of it, the behaviours
// told when it is entered, updated and left, and the animation events authored along it. Shared
// by every animator built from the same template, so nothing per instance is kept here; a state
// that names a clip asset takes its events from that clip, so events added to the clip at run
// time hold for every animator that plays it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace stalwyn::engine {

class Object;
class Animator;
class AnimationClip;

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName = "OnAnimationEvent";
    std::string stringParameter{};
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::shared_ptr<Object> objectReferenceParameter{};
};

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

/// A way out of a state: taken when its condition parameter (a trigger, which it consumes, or a
/// bool that is true) holds, or without a condition once the state reaches `exitTime`
/// (normalised). The destination fades in over `duration`, a fraction of the source's length.
struct AnimatorTransition {
    std::string destination;
    std::string condition;
    float exitTime = 1.0f;
    float duration = 0.0f;
};

/// What an animator reports of one state of a layer.
struct AnimatorStateInfo {
    int32_t shortNameHash = 0;
    int32_t fullPathHash = 0;
    int32_t tagHash = 0;
    /// Whole plays done plus the fraction of the current one.
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

/// Told when the state it sits on is entered, updated (each frame while playing) and left.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
};

struct AnimatorState {
    AnimatorState() = default;
    AnimatorState(std::string stateName, float stateLength, bool looping, std::vector<AnimationEvent> stateEvents = {})
        : name(std::move(stateName)), length(stateLength), loop(looping), events(std::move(stateEvents)) {}

    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::string tag;
    int layer = 0;
    /// When set, the events (and the clip lists) come from this clip.
    std::shared_ptr<AnimationClip> clip;
    std::vector<AnimatorTransition> transitions;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
};

struct AnimatorController {
    /// The first state of a layer is the one entered when the animator is enabled.
    std::vector<AnimatorState> states;
    std::vector<AnimatorControllerParameter> parameters;
    /// Empty means one base layer.
    std::vector<AnimatorControllerLayer> layers;

    int layerCount() const;
    /// The distinct clips of the states, in state order.
    std::vector<std::shared_ptr<AnimationClip>> animationClips() const;

    /// Limits of the controller reader: controllers from packages are untrusted.
    static constexpr size_t kMaxBytes = 1u << 20;
    static constexpr size_t kMaxStates = 1024;
    static constexpr size_t kMaxParameters = 256;
    static constexpr size_t kMaxLayers = 16;
    static constexpr size_t kMaxTransitions = 64;
    static constexpr size_t kMaxTextLength = 256;

    /// Finds the clip a state names; null leaves the state without a clip.
    using ClipResolver = std::shared_ptr<AnimationClip> (*)(const std::string& location, void* context);
    /// Reads the JSON form (docs/CONTENT.md, "Animator controllers"); throws std::runtime_error
    /// whose text starts with `file` for anything outside the format or its limits.
    static std::shared_ptr<AnimatorController> Parse(std::string_view json, const std::string& file,
                                                     ClipResolver resolve = nullptr,
                                                     void* context = nullptr);
};

}  // namespace stalwyn::engine
