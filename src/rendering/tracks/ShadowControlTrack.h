#pragma once
// The shadow-control track of skills ("ShadowControlTrack"): while a clip plays it writes its
// shadow distance, cascade count, split ratios and border into the main shadow settings, through
// the render-settings controller when one exists, else straight into the current pipeline asset.
// The settings from before the first change are kept in one snapshot shared by every shadow
// clip: the first clip that plays takes it, later clips find it taken, and a restore puts it back
// and lets it go. A clip restores when it ends if it says so, and always when its playable is
// destroyed after it changed something. The track binds nothing. Main thread only.
#include <memory>
#include <string>

#include "platform/math/MathTypes.h"
#include "platform/timeline/PlayableBehaviour.h"

namespace stalwyn::rendering {

class ShadowControlBehaviour : public engine::PlayableBehaviour {
public:
    float ratio1 = 0.0f;
    float ratio2 = 0.0f;
    float ratio3 = 0.0f;
    float border = 0.0f;
    int cascadeCount = 3;
    float shadowDistance = 0.0f;
    bool restoreOnExit = false;

    /// The shadow settings from before the first change.
    struct ShadowSnapshot {
        int cascadeCount = 0;
        float border = 0.0f;
        float cascade2Split = 0.0f;
        Vector2 cascade3Split{0.0f};
        Vector3 cascade4Split{0.0f};
        float shadowDistance = 0.0f;
        bool valid = false;
    };
    static ShadowSnapshot s_snapshot;

    /// This clip changed the settings since its last play and owes a restore.
    bool initialized = false;

    /// Takes the snapshot from the current pipeline asset unless one is held (or there is no
    /// asset).
    static void CaptureShadowSettingsIfNeeded();
    /// Writes a held snapshot back (through the controller, else into the pipeline asset) and lets
    /// it go.
    static void ForceRestoreShadowSettings();
    /// Drops the snapshot without writing it (client reset).
    static void ResetSnapshot() { s_snapshot = ShadowSnapshot{}; }

    void OnPlayableDestroy(engine::Playable) override;
    void OnBehaviourPlay(engine::Playable, const engine::FrameData&) override;
    void OnBehaviourPause(engine::Playable, const engine::FrameData&) override;
    void ProcessFrame(engine::Playable, const engine::FrameData&, engine::Object*) override;
};

class ShadowControlClip : public engine::PlayableAsset {
public:
    float shadowDistance = 0.0f;
    int cascadeCount = 3;
    float ratio1 = 0.0f;
    float ratio2 = 0.0f;
    float ratio3 = 0.0f;
    float border = 0.0f;
    bool restoreOnExit = false;
    /// The cascade counts the editor offers.
    static constexpr int CascadeOptions[] = {2};

    double duration() const override { return 0.5; }
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector&, engine::Node*) override;
    /// "cfg = { shadowDistance = …, cascadeCount = …, ratio1 = …, ratio2 = …, ratio3 = …,
    /// border = …, restoreOnExit = … }".
    std::string ExportLua() const;
    /// Takes the current pipeline asset's settings into the clip (editor); the ratios by the
    /// asset's cascade count. Nothing without an asset.
    void LoadCurrentShadowSettings();
    /// Registers the track kind "ShadowControlTrack" (idempotent).
    static void RegisterTrack();
    static void UnregisterTrack();
};

}  // namespace stalwyn::rendering
