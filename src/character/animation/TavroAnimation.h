#pragma once
// The component that animates a character's node with its own animation graph instead of the
// animator's state machine. It keeps named clip entries (logical name to clip, path, layer and
// wrap mode), plays and stops them by logical name, can start the first entry by itself, and
// advances the graph's fades late in every frame unless the scripts take the updating over.
#include <memory>
#include <string>
#include <vector>

#include "character/animation/AnimPlayable.h"
#include "platform/engine/Component.h"
#include "platform/engine/ScriptableObject.h"

namespace stalwyn::pkg {
class AssetHandle;
}

namespace stalwyn::TavroAnim {

/// Clip-set tags of authored configurations (single bits).
enum class TavroAnimTag { Battle = 1, World = 2, Story = 4, Relax1 = 8 };

struct TavroAnimConfigState {
    using ContentRecord = void;
    int layer = 0;
    std::string stateName;
    std::string clipPath;
};
struct TaggedAnimList {
    using ContentRecord = void;
    TavroAnimTag tag = TavroAnimTag::Battle;
    std::vector<TavroAnimConfigState> states;
};
/// Authored configuration data (a data asset); nothing in the client reads it.
class TavroAnimConfig : public engine::ScriptableObject {
public:
    TavroAnimConfig() : ScriptableObject("TavroAnimConfig") {}
    std::vector<TaggedAnimList> groups;
};

class TavroAnimation : public engine::Component {
public:
    struct AnimationWrapper {
        using ContentRecord = void;  // a template's entry: content gives `path`, the clip loads at Awake
        int Layer = 0;
        engine::WrapMode Mode = engine::WrapMode::Default;
        std::string name;
        std::shared_ptr<engine::AnimationClip> Clip;
        std::string path;
        bool IsLooping() const { return Clip && Clip->isLooping; }
    };

    TavroAnimation() : Component("TavroAnimation") {}

    int AnimTag = 0;
    bool StopAutoUpdate() const { return stopAutoUpdate_; }
    void setStopAutoUpdate(bool stop) { stopAutoUpdate_ = stop; }

    bool applyRootMotion() const;
    void setApplyRootMotion(bool enable);
    int AnimationCount() const { return static_cast<int>(_animations.size()); }
    bool PlayAutomatically() const { return _playAutomatically; }
    void setPlayAutomatically(bool play) { _playAutomatically = play; }
    bool AnimatePhysics() const { return _animatePhysics; }
    void setAnimatePhysics(bool physics);

    /// Entries set before the component is created (a template's); they take no cache reference.
    std::vector<AnimationWrapper>& editorAnimations() { return _animations; }

    // By clip node name (the clip asset's name).
    void Play(const std::string& clipName, float fadeLength, float fixedTime);
    void Stop(const std::string& clipName);
    bool AddAnimation(const std::shared_ptr<engine::AnimationClip>& clip, const std::string& clipPath, int layer,
                      bool holdsReference = true);
    bool RemoveAnimation(const std::string& clipName);
    bool SetAnimationLayer(const std::string& clipName, int layer);
    AnimState* GetState(const std::string& clipName) const;
    bool IsPlaying(const std::string& clipName) const;
    bool IsContains(const std::string& clipName) const;
    void SetSpeed(float speed);
    float GetSpeed() const;
    void Evaluate(float deltaTime);
    AnimState* GetLastState() const;

    // By logical name.
    bool AddWrapper(const std::string& name, const std::shared_ptr<engine::AnimationClip>& clip,
                    const std::string& clipPath, int layer, engine::WrapMode mode);
    void RemoveWrapper(const std::string& name);
    const AnimationWrapper* GetWrapper(const std::string& name) const;
    bool IsContainsWrapper(const std::string& name) const { return GetWrapper(name) != nullptr; }
    bool SetWrapperLayer(const std::string& name, int layer);
    void PlayWrapper(const std::string& name, float fadeLength, float fixedTime);
    void StopWrapper(const std::string& name);
    void ClearWrappers();
    void GenerateAnimationWrappers();
    const AnimationWrapper* GetDefaultWrapper() const;

    AnimPlayable* animPlayable() const { return _animPlayable.get(); }

    /// Registers the component and its entry record for content: `_animations` (each entry's
    /// `Layer`, `Mode`, `name`, `path`), `_playAutomatically`, `_animatePhysics`.
    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    AnimationWrapper* FindWrapper(const std::string& name);
    void WarnMissing(const std::string& name) const;

    std::unique_ptr<AnimPlayable> _animPlayable;
    engine::Animator* _animator = nullptr;
    std::vector<AnimationWrapper> _animations;
    // The packages of the clips that template entries named only by `path`.
    std::vector<std::shared_ptr<pkg::AssetHandle>> _templateClipHandles;
    bool _playAutomatically = false;
    bool _animatePhysics = false;
    bool stopAutoUpdate_ = false;
};

}  // namespace stalwyn::TavroAnim
