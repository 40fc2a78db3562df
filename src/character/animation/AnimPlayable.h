#pragma once
// The animation graph of one character: a playable graph bound to its animator, a root layer
// mixer with one input per layer (layer 0 blends, the others add; a layer of kDenseLayers or
// more takes an input only once it is used), one mixer per layer and one
// clip node per clip. Names clips, assigns them to layers, plays them with cross-fades, and
// advances every fade when its owner calls Update. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "character/animation/AnimMixer.h"
#include "platform/anim/Animator.h"

namespace stalwyn::TavroAnim {

class AnimPlayable {
public:
    /// Layers below this sit at the root input of their own number.
    static constexpr int kDenseLayers = 32;

    AnimPlayable();
    ~AnimPlayable();
    AnimPlayable(const AnimPlayable&) = delete;
    AnimPlayable& operator=(const AnimPlayable&) = delete;

    void Create(engine::Animator* animator);
    void PlayGraph();
    void StopGraph();
    void Update(float deltaTime);

    /// Errors: std::invalid_argument("Name is null or empty."), std::invalid_argument for a
    /// missing clip, std::out_of_range("Layer must be greater than zero.").
    bool AddClip(const std::string& name, std::shared_ptr<engine::AnimationClip> clip,
                 const std::string& clipPath, int layer, bool holdsReference = true);
    bool RemoveClip(const std::string& name);
    bool SetClipLayer(const std::string& name, int layer);
    void RemoveAllClips();
    void Play(const std::string& name, float fadeLength, float fixedTime);
    void Stop(const std::string& name);

    AnimClip* GetAnimClip(const std::string& name) const;
    AnimState* GetAnimState(const std::string& name) const;
    bool IsContains(const std::string& name) const { return GetAnimClip(name) != nullptr; }
    bool IsPlaying(const std::string& name) const;
    AnimMixer* GetAnimMixer(int layer) const;
    /// Makes the mixer of `layer` and gives the layer its root input.
    AnimMixer* CreateAnimMixer(int layer);
    /// The root input of `layer`; -1 for a layer of kDenseLayers or more that has none yet.
    int RootPort(int layer) const;
    const std::string& GetLastPlayName() const { return _lastPlayClipName; }
    void SetSpeed(float speed);
    float GetSpeed() const;
    void Destroy();

    engine::PlayableGraph* graph() const { return _graph.get(); }
    engine::Playable root() const { return _mixerRoot; }
    const std::vector<std::unique_ptr<AnimMixer>>& mixers() const { return _animMixers; }
    size_t clipCount() const { return _animClips.size(); }

private:
    void AddRootInput(int layer);

    std::vector<std::unique_ptr<AnimClip>> _animClips;
    std::vector<std::unique_ptr<AnimMixer>> _animMixers;
    std::shared_ptr<engine::PlayableGraph> _graph;
    engine::Playable _mixerRoot;
    std::vector<int> _highLayers;  // layers of kDenseLayers or more with a root input, ascending
    std::string _lastPlayClipName;
};

}  // namespace stalwyn::TavroAnim
