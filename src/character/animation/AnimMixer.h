#pragma once
// The mixer of one animation layer: cross-fades the clips of its layer, pauses the clips that
// have faded out, and fades itself out and detaches once all its clips are done. Slot i holds
// the clip connected to input port i, and the mixer's input count equals the number of slots.
#include <memory>
#include <string>
#include <vector>

#include "character/animation/AnimClip.h"

namespace stalwyn::TavroAnim {

class AnimMixer : public AnimNode {
public:
    static constexpr float HIDE_DURATION = 0.25f;

    AnimMixer(engine::PlayableGraph* graph, int layer);

    int Layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    void Play(AnimClip* clip, float fadeLength);
    void Stop(const std::string& name);
    void PauseAll();
    void RemoveClip(const std::string& name);
    void DisconnectClips();
    void DisconnectMixer();
    AnimClip* FindClip(const std::string& name) const;
    bool IsContains(const AnimClip* clip) const;
    void Update(float deltaTime) override;

    const std::vector<AnimClip*>& slots() const { return _animClips; }
    bool isQuiting() const { return _isQuiting; }

private:
    std::vector<AnimClip*> _animClips;  // empty slots are null; the graph owns the nodes
    engine::Playable _mixer;
    bool _isQuiting = false;
    AnimClip* _currentAnimClip = nullptr;
    int layer_ = 0;
};

}  // namespace stalwyn::TavroAnim
