#pragma once
// The hide-layer track of skills: while a clip plays, the layers of its mask are taken out of
// the engine main camera's culling mask; the mask saved at the clip's play comes back at its end.
// Clips that overlap on a camera share the mask saved by the first, so the camera shows every
// layer it showed before once the last of them ends.
#include <cstdint>
#include <string>

#include "platform/timeline/PlayableBehaviour.h"

namespace stalwyn {

class HideLayerBehaviour : public engine::PlayableBehaviour {
public:
    int32_t layersToHide = 0;
    int32_t originalCullingMask = 0;
    bool hasChanged = false;

    ~HideLayerBehaviour() override;
    void OnBehaviourPlay(engine::Playable, const engine::FrameData&) override;
    void OnBehaviourPause(engine::Playable, const engine::FrameData&) override;
};

class HideLayerClip : public engine::PlayableAsset {
public:
    int32_t layersToHide = 0;

    double duration() const override { return 0.5; }
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector& director,
                                                               engine::Node* owner) override;
    /// "mask = <layersToHide>".
    std::string ExportLua() const;
    /// Registers the track kind "HideLayerTrack" (idempotent).
    static void RegisterTrack();
};

}  // namespace stalwyn
