#pragma once
// The rotate track of skill previews: turns the raised units of the preview squad it binds. Each
// rotate clip acts from its own start until the next rotate clip starts (the first from the
// track's first clip, the last until 999 s): over its length it turns the units from its start
// to its end rotation, then holds the end rotation. When the graph stops every unit goes back to
// the identity rotation.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/MathTypes.h"
#include "platform/timeline/PlayableBehaviour.h"

namespace stalwyn {

namespace engine {
class TrackAsset;
}
class RoleUnitControl;

/// The fields a rotate clip hands its playable.
struct RotateData {
    Vector3 startRot{0.0f};  // Euler degrees
    Vector3 endRot{0.0f};
    /// The range in which the clip acts, written by the track at every graph build.
    double m_CustomClipStart = 0.0;
    double m_CustomClipEnd = 0.0;
    /// The clip's position among all of the track's clips.
    int32_t m_Index = 0;
};

class RotateBehaviour : public engine::PlayableBehaviour, public RotateData {};

class RotateClip : public engine::PlayableAsset, public RotateData {
public:
    /// The end of the last rotate clip's range.
    static constexpr double kOpenEnd = 999.0;

    double duration() const override { return 0.5; }
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector& director,
                                                               engine::Node* owner) override;
    /// "startRot = {x, y, z}, endRot = {x, y, z}".
    std::string ExportLua() const;
};

class RotateMixerBehaviour : public engine::PlayableBehaviour {
public:
    RotateMixerBehaviour(engine::PlayableDirector& director, const engine::TrackAsset& track)
        : director_(&director), track_(&track) {}

    std::weak_ptr<RoleUnitControl> _binding;

    void ProcessFrame(engine::Playable playable, const engine::FrameData&, engine::Object* playerData) override;
    void OnGraphStop(engine::Playable) override;

    /// The rotation of a clip at progress u (clamped to 0..1) through its length.
    static Quaternion RotationAt(const RotateData& clip, float u);

private:
    engine::PlayableDirector* director_;
    const engine::TrackAsset* track_;
};

struct RotateTrack {
    /// Writes each rotate clip's range, index and display name into the track's clips, then
    /// makes the mixer.
    static std::shared_ptr<engine::PlayableBehaviour> CreateTrackMixer(engine::PlayableDirector& director,
                                                                       const engine::TrackAsset& track);
    /// Registers the track kind "RotateTrack" (idempotent).
    static void RegisterTrack();
};

}  // namespace stalwyn
