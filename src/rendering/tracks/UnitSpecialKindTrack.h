#pragma once
// The unit-special-kind track of skills ("UnitSpecialKindTrack"): its clips mark moments of a
// skill with an event kind chosen by its editor label from a SkillEventKindSetting, and export
// the clip's value for the skill scripts. In the editor's preview, kind 5 switches the battle
// scene's planar shadow off while the clip plays (the battle scene comes from the editor's hook,
// which the game never sets); other kinds do nothing while the sequence plays. The track binds
// nothing; its mixer is a behaviour of kind 0.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/timeline/PlayableBehaviour.h"
#include "rendering/tracks/SkillEventKindSetting.h"

namespace stalwyn::rendering {

class UnitSpecialKindBehaviour : public engine::PlayableBehaviour {
public:
    /// The kind that hides the battle scene's planar shadow in the preview.
    static constexpr int32_t kHidePlanarShadow = 5;
    int32_t specialKind = 0;

    void OnBehaviourPlay(engine::Playable, const engine::FrameData&) override;
    void OnBehaviourPause(engine::Playable, const engine::FrameData&) override;

private:
    void SwitchPlanarShadow(bool on) const;
};

class UnitSpecialKindClip : public engine::PlayableAsset {
public:
    /// The chosen kind's editor label.
    std::string specialKindType = "隐藏UI";
    std::string kindName;
    std::string kindValue;
    std::shared_ptr<SkillEventKindSetting> setting;

    double duration() const override { return 0.5; }
    /// A playable of the kind the setting gives the label (0 without a setting).
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector&, engine::Node*) override;
    /// Empty without a value; else kindValue="<kindValue>".
    std::string ExportLua() const;
    /// Takes kindName afresh from the setting by the label and returns it (empty when none).
    std::string ExportKind();
    /// The setting's labels, for the editor's choice (empty without a setting).
    std::vector<std::string> GetSpecialKindTypeList() const;
    /// The editor changed the label: kindName follows it when a setting is set.
    void OnKindChange();
    /// Registers the track kind "UnitSpecialKindTrack" (idempotent).
    static void RegisterTrack();
    static void UnregisterTrack();

private:
    /// The name for the label: the setting's (or "null"), none without a setting.
    std::string NameForKind() const;
};

}  // namespace stalwyn::rendering
