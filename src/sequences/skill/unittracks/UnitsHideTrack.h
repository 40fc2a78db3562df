#pragma once
// The units-hide track: while a clip plays, units' renderers are switched off (on their skin
// nodes) and back on at the clip's end or the sequence's pause. In the story editor the clip hides
// its own node (by default the attach node of the track's group); in the skill editor's preview
// it hides the enemy units when it hides enemies. Friendly units are hidden only by the game's
// skill scripts, which get the clip's mode.
#include <memory>
#include <string>

#include "platform/timeline/PlayableBehaviour.h"

namespace stalwyn {

namespace engine {
class Node;
class TrackAsset;
}  // namespace engine

class UnitsHideBehaviour : public engine::PlayableBehaviour {
public:
    bool isHideEnemy = false;
    bool isHideFriendly = false;
    std::weak_ptr<engine::Node> targetUnit;

    void OnBehaviourPlay(engine::Playable, const engine::FrameData&) override { Apply(false); }
    void OnBehaviourPause(engine::Playable, const engine::FrameData&) override { Apply(true); }

    /// Sets the enabled state of the renderer on each skin node of the unit's CacheUnitState;
    /// nothing without one.
    static void SetVisible(engine::Node& unit, bool visible);

private:
    void Apply(bool visible) const;
};

class UnitsHideClip : public engine::PlayableAsset {
public:
    bool isHideEnemy = false;
    bool isHideFriendly = false;
    engine::ExposedReference parentSceneNode;
    /// The reference's default object, used while the reference has no name (the story editor
    /// sets it from the track's group).
    std::weak_ptr<engine::Node> parentSceneNodeDefault;

    double duration() const override { return 0.5; }
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector& director,
                                                               engine::Node* owner) override;
    /// "mode = 0" only enemies, 1 only friends, 2 both, 3 neither.
    std::string ExportLua() const;
    int Mode() const;
};

struct UnitsHideTrack {
    /// In the story editor, points each clip's node at the attach node of the track's group;
    /// the track keeps the default mixer.
    static std::shared_ptr<engine::PlayableBehaviour> CreateTrackMixer(engine::PlayableDirector& director,
                                                                       const engine::TrackAsset& track);
    /// Registers the track kind "UnitsHideTrack" (idempotent).
    static void RegisterTrack();
};

}  // namespace stalwyn
