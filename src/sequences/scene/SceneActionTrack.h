#pragma once
// The scene-action track of skills ("SceneActionTrack"): its clips only carry data for the game.
// A scene-action clip names the scene-action group the skill scripts play, a darken clip the
// group and how dark its scene objects become; the scripts read the clips' Lua fragments and
// start the groups through SceneActionLuaTool. Nothing plays while the sequence runs. When the
// graph is built, the track names each of its clips by kind and writes the clips' ranges into
// them, which their playables copy.
#include <memory>
#include <string>
#include <vector>

#include "platform/timeline/PlayableBehaviour.h"
#include "sequences/scene/SceneActionBehaviour.h"

namespace stalwyn::engine {
class TrackAsset;
}

namespace stalwyn {

/// The behaviour of a scene-action clip, and the track's mixer. It does nothing.
class SceneActionClipBehaviour : public engine::PlayableBehaviour {
public:
    int groupId = 1;
    double m_CustomClipStart = 0.0;
    double m_CustomClipEnd = 0.0;
    int _initGroupId = 0;  // never set
};

class SceneActionPressBlackBehaviour : public engine::PlayableBehaviour {
public:
    float black = 0.0f;
    /// The clip's length: end - start.
    double blackDuration = 0.0;
    int groupId = 5;
    double m_CustomClipStart = 0.0;
    double m_CustomClipEnd = 0.0;
};

class SceneActionClip : public engine::PlayableAsset {
public:
    int groupId = 1;
    /// The clip's range on the sequence, written by the track.
    double m_CustomClipStart = 0.0;
    double m_CustomClipEnd = 0.0;

    double duration() const override { return 0.5; }
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector&, engine::Node*) override;
    /// "groupId = <groupId>".
    std::string ExportLua() const;
    /// The editor's choice of groups: "1-默认播放组" (1) and "5-随技能压黑组" (5).
    static std::vector<SceneActionBehaviour::GroupOption> GetGroupIdDropdown();
};

class SceneActionPressBlackClip : public engine::PlayableAsset {
public:
    int groupId = 5;
    /// How dark the group's objects become.
    float black = 0.0f;
    double m_CustomClipStart = 0.0;
    double m_CustomClipEnd = 0.0;

    double duration() const override { return 0.5; }
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector&, engine::Node*) override;
    /// "groupId = <groupId>, black = <black>", the darkening in the general number format.
    std::string ExportLua() const;
};

struct SceneActionTrack {
    /// Names the track's scene-action clips "场景动作" and its darken clips "场景物体压黑", writes
    /// each one's range into it (clips of other kinds are left alone) and makes the mixer.
    static std::shared_ptr<engine::PlayableBehaviour> CreateTrackMixer(engine::PlayableDirector& director,
                                                                       const engine::TrackAsset& track);
    /// Registers the track kind "SceneActionTrack" (idempotent).
    static void RegisterTrack();
};

}  // namespace stalwyn
