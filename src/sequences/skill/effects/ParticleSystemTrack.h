#pragma once
// The track of effect clips ("ParticleSystemTrack" in sequence files). Its mixer has no
// behaviour of its own; each clip builds its own subgraph. In the editor a clip added to a track
// inside a group takes its parent node from the editor's attach-node hook.
#include <memory>

#include "platform/timeline/PlayableBehaviour.h"
#include "platform/timeline/TimelineAsset.h"

namespace stalwyn {

class ParticleSystemMixerBehaviour : public engine::PlayableBehaviour {};

struct ParticleSystemTrack {
    static constexpr const char* kName = "ParticleSystemTrack";

    static std::shared_ptr<engine::PlayableBehaviour> CreateTrackMixer(engine::PlayableDirector& director,
                                                                       const engine::TrackAsset& track);
    /// The editor's step when a clip is added to `track`: inside a group, the hook
    /// GetParentNodeHandle is asked for the attach node of (group name, top group name, -1) and an
    /// effect clip's parent becomes a nameless reference to it.
    static void OnCreateClip(const engine::TrackAsset& track, engine::TimelineClip& clip);
    /// Adds an effect clip (a new asset, enabled, with its default duration) at the end of
    /// `track` and runs OnCreateClip. The reference is valid until the track's clips change.
    static engine::TimelineClip& CreateClip(engine::TrackAsset& track);

    /// Registers the kind (idempotent).
    static void RegisterTrack();
};

}  // namespace stalwyn
