#pragma once
// The main-light control track of skills, bound to the scene's main light: each clip appends a
// temporary light state (a copy of the light's first state) to the light's LightAddtiveComponent,
// writes its enabled fields into it and applies it every frame, and at its end applies the first
// state again and takes the temporary one out. The temporary state is held by identity, so
// overlapping clips or states the scripts add in between never make a clip remove another's.
#include <memory>
#include <string>

#include "platform/math/MathTypes.h"
#include "platform/timeline/PlayableBehaviour.h"
#include "rendering/light/LightAddtiveComponent.h"

namespace stalwyn::rendering {

class MainLightControlBehaviour : public engine::PlayableBehaviour {
public:
    bool useRotation = false;
    Vector3 eulerAngles{0.0f};
    bool useLightColor = false;
    Color lightColor{1, 1, 1, 1};
    bool useLightIntensity = false;
    float lightIntensity = 1.0f;
    bool useShadowDarker = false;
    float ShadowDarker = 1.0f;
    bool useCharacterShadowAtten = false;
    float CharacterShadowAtten = 1.0f;
    bool useCharacterLightColor = false;
    Color characterLightColor{1, 1, 1, 1};
    bool useCharacterEnvLightTint = false;
    Color characterEnvLightTint{1, 1, 1, 1};
    bool useCharacterRimColor = false;
    Color characterRimColor{0, 0, 0, 1};
    bool useCharacterRimColorBlack = false;
    Color characterRimColorBlack{0, 0, 0, 1};
    bool enableLerp = false;  // carried, not used

    std::weak_ptr<LightAddtiveComponent> _lightAddtive;
    int _lightStateIndex = -1;
    Quaternion _origRotation = math::Identity();

    void ProcessFrame(engine::Playable, const engine::FrameData&, engine::Object* playerData) override;
    void OnBehaviourPause(engine::Playable, const engine::FrameData&) override;

    /// The temporary state while bound.
    const std::shared_ptr<LightState>& temporaryState() const { return _state; }

private:
    void BindingLightAddtive(render::Light* light);
    static std::shared_ptr<LightState> CopyState(const LightState& state);
    /// Where the temporary state stands in the component's list now, or -1.
    int CurrentIndex(const LightAddtiveComponent& component) const;
    std::shared_ptr<LightState> _state;
};

class MainLightControlClip : public engine::PlayableAsset {
public:
    MainLightControlBehaviour template_;

    double duration() const override { return 0.5; }
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector& director,
                                                               engine::Node* owner) override;
    /// "cfg = { … }" with the enabled fields of the template.
    std::string ExportLua() const;
    /// Registers the track kind "MainLightControlTrack" (idempotent).
    static void RegisterTrack();
};

}  // namespace stalwyn::rendering
