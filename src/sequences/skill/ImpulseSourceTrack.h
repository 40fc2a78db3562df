#pragma once
// The impulse track of skills: each clip shakes the camera once, sending one rig impulse on
// channel 1 from the main camera's impulse source, built from the clip's per-axis amplitude,
// frequency, constant-wave flag and optional amplitude curve, sustained to the clip's end. The
// named presets the editor offers for it live here too.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/easing/CurveAsset.h"
#include "platform/engine/ScriptableObject.h"
#include "platform/timeline/PlayableBehaviour.h"
#include "platform/vcam/Impulse.h"
#include "platform/vcam/SignalSource.h"

namespace stalwyn {

/// The raw signal an impulse clip plays: per-axis waves, a cosine for a constant axis, gradient
/// noise otherwise, each scaled by its amplitude curve when it has one.
class CustomNoiseSettings : public vcam::SignalSource {
public:
    struct NoiseParams {
        float Frequency = 0.0f;
        float Amplitude = 0.0f;
        bool Constant = false;
        std::optional<engine::AnimationCurve> AmplitudeCurve;
        float GetValueAt(float time, float timeOffset) const;
    };
    struct TransformNoiseParams {
        NoiseParams X, Y, Z;
        Vector3 GetValueAt(float time, Vector3 timeOffsets) const;
    };

    std::vector<TransformNoiseParams> PositionNoise;
    std::vector<TransformNoiseParams> OrientationNoise;

    static Vector3 GetCombinedFilterResults(const std::vector<TransformNoiseParams>* noiseParams, float time,
                                            Vector3 timeOffsets);
    float SignalDuration() const override { return 0.0f; }
    void GetSignal(float timeSinceSignalStart, Vector3& position, Quaternion& rotation) const override;
};

class ImpulseSourceBehaviour : public engine::PlayableBehaviour {
public:
    Vector3 m_AssigneddefaultVelocity{0.0f};  // not used
    std::weak_ptr<vcam::CameraRigImpulseSource> m_TrackBinding;
    float sustainTime = 0.0f;
    Vector3 amplitude{0.0f};
    Vector3 frequency{0.0f};
    bool xConstant = false, yConstant = false, zConstant = false;
    std::optional<engine::AnimationCurve> xCurve, yCurve, zCurve;

    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData&) override;
};

class ImpulseSourceClip : public engine::PlayableAsset {
public:
    ImpulseSourceBehaviour template_;
    Vector3 amplitude{0.0f};
    Vector3 frequency{0.0f};
    bool m_FirstFrameHappened = false;  // not used
    bool xConstant = false, yConstant = false, zConstant = false;
    bool xIsCurve = false, yIsCurve = false, zIsCurve = false;
    std::shared_ptr<CurveAsset> xCurve, yCurve, zCurve;

    double duration() const override { return 0.2; }
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector& director,
                                                               engine::Node* owner) override;
    /// The fragment of the skill scripts' configuration: amplitude, frequency and constant flags.
    std::string ExportLua() const;
    /// Registers the track kind "ImpulseSourceTrack" (idempotent).
    static void RegisterTrack();
};

struct ImpulseSourceSettingData {
    using ContentRecord = void;  // content writes it as a nested object
    std::string Name;
    Vector3 Amplitude{0.0f};
    Vector3 Frequency{0.0f};
    bool x = true, y = true, z = true;
};

/// A named preset of a unit impulse; the editor copies one into a unit impulse clip.
struct UnitImpulseSourceSettingData {
    using ContentRecord = void;  // content writes it as a nested object
    std::string Name;
    Vector3 Amplitude{0.0f};
    Vector3 Frequency{0.0f};
    bool x = true, y = true, z = true;
};

/// The editor's impulse presets, a data asset at its settings location.
class ImpulseSourceSetting : public engine::ScriptableObject {
public:
    ImpulseSourceSetting() : ScriptableObject("ImpulseSourceSetting") {}

    std::vector<ImpulseSourceSettingData> ImpulseSourceList;
    std::vector<UnitImpulseSourceSettingData> UnitImpulseSourceList;

    std::vector<std::string> GetNameArray() const;
    std::vector<std::string> GetUnitNameArray() const;
    /// The first preset of that name; std::logic_error for a name no preset carries.
    const ImpulseSourceSettingData& GetDataByName(const std::string& name) const;
    const UnitImpulseSourceSettingData& GetUnitDataByName(const std::string& name) const;
};

/// Registers the presets as a data class: `ImpulseSourceList` and `UnitImpulseSourceList`, lists
/// of `Name`, `Amplitude`, `Frequency`, `x`, `y`, `z` records.
void RegisterImpulseSourceSettingType();

}  // namespace stalwyn
