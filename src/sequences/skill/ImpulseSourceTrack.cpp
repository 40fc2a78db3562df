/*
 * Turns impulse clips read from JSON into camera shakes. ReadImpulse fills a clip, and
 * CreateBehaviour copies its axis settings into a behaviour bound to the main camera's impulse
 * source. When the clip starts, the behaviour packs those settings into a CustomNoiseSettings,
 * installs it as the source's raw signal and fires the impulse. The signal is then computed on
 * demand in GetSignal, as a sum of per-axis waves. The preset lookups and their reflection at the
 * end stand apart from this path.
 */
#include "sequences/skill/ImpulseSourceTrack.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/RecordBuilder.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/text/NumberFormat.h"
#include "platform/timeline/TrackTypes.h"
#include "sequences/skill/SkillJson.h"

namespace stalwyn {

namespace {

std::string NoiseLine(const char* head, float a) {
    std::string line = head;
    text::AppendFloat(line, a, "");
    return line;
}

// Wraps the parsed curve in an asset, the form the clip stores. Null means no curve was read,
// which AxisCurve later treats like a cleared curve flag.
std::shared_ptr<CurveAsset> CurveOf(const nlohmann::json& fields, const char* key, std::string_view path) {
    auto curve = skilljson::Curve(fields, key, path);
    if (!curve) return nullptr;
    auto asset = std::make_shared<CurveAsset>();
    asset->m_Curve = std::move(*curve);
    return asset;
}

std::shared_ptr<engine::PlayableAsset> ReadImpulse(const nlohmann::json& fields, std::string_view path) {
    skilljson::OnlyKeys(fields, path, {"amplitude", "frequency", "xConstant", "yConstant", "zConstant", "xIsCurve",
                                        "yIsCurve", "zIsCurve", "xCurve", "yCurve", "zCurve"});
    auto clip = std::make_shared<ImpulseSourceClip>();
    clip->amplitude = skilljson::Vec3(fields, "amplitude", Vector3(0.0f), path);
    clip->frequency = skilljson::Vec3(fields, "frequency", Vector3(0.0f), path);
    clip->xConstant = skilljson::Bool(fields, "xConstant", false, path);
    clip->yConstant = skilljson::Bool(fields, "yConstant", false, path);
    clip->zConstant = skilljson::Bool(fields, "zConstant", false, path);
    clip->xIsCurve = skilljson::Bool(fields, "xIsCurve", false, path);
    clip->yIsCurve = skilljson::Bool(fields, "yIsCurve", false, path);
    clip->zIsCurve = skilljson::Bool(fields, "zIsCurve", false, path);
    clip->xCurve = CurveOf(fields, "xCurve", path);
    clip->yCurve = CurveOf(fields, "yCurve", path);
    clip->zCurve = CurveOf(fields, "zCurve", path);
    return clip;
}

// Folds the flag and the asset into one optional, so the behaviour needs no flag of its own. A
// curve that was read but whose flag is off is ignored and leaves the amplitude unscaled.
std::optional<engine::AnimationCurve> AxisCurve(bool isCurve, const std::shared_ptr<CurveAsset>& asset) {
    if (!isCurve || !asset) return std::nullopt;
    return asset->m_Curve;
}

}  // namespace

// The curve is sampled at the plain time, not at the frequency-scaled phase, so changing the
// frequency doesn't stretch the envelope. An absent or empty curve leaves Amplitude as it is.
float CustomNoiseSettings::NoiseParams::GetValueAt(float time, float timeOffset) const {
    float a = Amplitude;
    if (AmplitudeCurve && AmplitudeCurve->length() > 0) {
        engine::Console::Log(NoiseLine("noise: 1 === ", a));
        a *= AmplitudeCurve->Evaluate(time);
        engine::Console::Log(NoiseLine("noise: 2 === ", a));
    }
    const float s = Frequency * time + timeOffset;
    // The result swings between -a/2 and a/2. With Amplitude 2, a curve value of 0.5, Frequency 5,
    // time 0.1 and no offset, a is 1 and s is 0.5, so the cosine is -1 and the result -0.5. At
    // frequency 0 and no offset it holds at a/2.
    if (Constant) return std::cos(2.0f * std::numbers::pi_v<float> * s) * a * 0.5f;
    // Subtracting 0.5 centres the noise, so the axis moves both ways: a sample of 0.75 with a = 2
    // gives 0.5, a sample of 0.25 gives -0.5.
    return (vcam::PerlinNoise(s, 0.0f) - 0.5f) * a;
}

Vector3 CustomNoiseSettings::TransformNoiseParams::GetValueAt(float time, Vector3 timeOffsets) const {
    return Vector3(X.GetValueAt(time, timeOffsets.x), Y.GetValueAt(time, timeOffsets.y),
                   Z.GetValueAt(time, timeOffsets.z));
}

// Entries add up axis by axis; a null or empty list gives the zero vector.
Vector3 CustomNoiseSettings::GetCombinedFilterResults(const std::vector<TransformNoiseParams>* noiseParams, float time,
                                                      Vector3 timeOffsets) {
    Vector3 sum(0.0f);
    if (noiseParams == nullptr) return sum;
    for (const auto& params : *noiseParams) sum += params.GetValueAt(time, timeOffsets);
    return sum;
}

// Offsets are zero, so the same t gives the same result on every play, and axes with equal
// settings move in step. The angles are summed before the conversion to a quaternion. Impulse
// clips fill only PositionNoise, so their rotation comes from zero angles.
void CustomNoiseSettings::GetSignal(float t, Vector3& position, Quaternion& rotation) const {
    position = GetCombinedFilterResults(&PositionNoise, t, Vector3(0.0f));
    rotation = math::Euler(GetCombinedFilterResults(&OrientationNoise, t, Vector3(0.0f)));
}

void ImpulseSourceBehaviour::OnBehaviourPlay(engine::Playable playable, const engine::FrameData&) {
    auto source = m_TrackBinding.lock();
    // No source is bound if there was no live main camera when the behaviour was created, or it
    // may have been destroyed since; the clip then plays without a shake.
    if (!engine::IsAlive(source) || playable.graph == nullptr) return;
    // A new object for each play: the source is shared by all clips on that camera, and writing
    // into the signal installed earlier would alter it for whoever still holds it.
    auto noise = std::make_shared<CustomNoiseSettings>();
    CustomNoiseSettings::TransformNoiseParams axes;
    // The order follows the NoiseParams members: frequency, amplitude, constant flag, curve.
    axes.X = {frequency.x, amplitude.x, xConstant, xCurve};
    axes.Y = {frequency.y, amplitude.y, yConstant, yCurve};
    axes.Z = {frequency.z, amplitude.z, zConstant, zCurve};
    noise->PositionNoise.push_back(std::move(axes));
    auto& definition = source->m_ImpulseDefinition;
    definition.m_RawSignal = noise;
    // The shake lasts to the clip's end however late the clip was entered.
    sustainTime = static_cast<float>(playable.graph->GetDuration(playable)) -
                  static_cast<float>(playable.graph->GetTime(playable));
    // A 0.2 second clip entered at 0.05 sustains for 0.15 seconds.
    definition.m_SustainTime = sustainTime;
    definition.m_Randomize = false;
    definition.m_ImpulseChannel = 1;
    source->m_DefaultVelocity = Vector3(0.0f, -1.0f, 0.0f);
    // Comes last, because the impulse is generated from the definition and velocity set above.
    source->GenerateImpulse();
}

std::shared_ptr<engine::PlayableBehaviour> ImpulseSourceClip::CreateBehaviour(engine::PlayableDirector&, engine::Node*) {
    auto behaviour = std::make_shared<ImpulseSourceBehaviour>(template_);
    if (auto camera = engine::Camera::main(); engine::IsAlive(camera) && camera->node()) {
        engine::Node* node = camera->node();
        // Reuses the camera's source if there is one, so repeated graph builds don't pile up
        // components.
        auto source = node->GetComponent<vcam::CameraRigImpulseSource>();
        if (!source) source = node->AddComponent<vcam::CameraRigImpulseSource>();
        behaviour->m_TrackBinding = source;
    }
    // These overwrite whatever the copy of template_ brought along; the clip's own fields win.
    behaviour->amplitude = amplitude;
    behaviour->frequency = frequency;
    behaviour->xConstant = xConstant;
    behaviour->yConstant = yConstant;
    behaviour->zConstant = zConstant;
    behaviour->xCurve = AxisCurve(xIsCurve, xCurve);
    behaviour->yCurve = AxisCurve(yIsCurve, yCurve);
    behaviour->zCurve = AxisCurve(zIsCurve, zCurve);
    return behaviour;
}

void ImpulseSourceClip::RegisterTrack() {
    engine::TrackType type;
    type.name = "ImpulseSourceTrack";
    type.bindingOn = &engine::TrackTypes::NodeBinding;
    type.readClip = &ReadImpulse;
    engine::TrackTypes::Register(std::move(type));
}

// Names keep the list's order, duplicates included. Lookup by name stops at the first match, so a
// later preset with the same name can't be reached that way.
std::vector<std::string> ImpulseSourceSetting::GetNameArray() const {
    std::vector<std::string> names;
    names.reserve(ImpulseSourceList.size());
    for (const auto& data : ImpulseSourceList) names.push_back(data.Name);
    return names;
}

std::vector<std::string> ImpulseSourceSetting::GetUnitNameArray() const {
    std::vector<std::string> names;
    names.reserve(UnitImpulseSourceList.size());
    for (const auto& data : UnitImpulseSourceList) names.push_back(data.Name);
    return names;
}

const ImpulseSourceSettingData& ImpulseSourceSetting::GetDataByName(const std::string& name) const {
    for (const auto& data : ImpulseSourceList)
        if (data.Name == name) return data;
    // A reference is returned, so there is no empty result to hand back for an unknown name.
    throw std::logic_error("no impulse preset named \"" + name + "\"");
}

const UnitImpulseSourceSettingData& ImpulseSourceSetting::GetUnitDataByName(const std::string& name) const {
    for (const auto& data : UnitImpulseSourceList)
        if (data.Name == name) return data;
    throw std::logic_error("no unit impulse preset named \"" + name + "\"");
}

// The strings are the registered names, independent of the C++ members: renaming a member must
// leave its string alone, or content written with the old name no longer matches.
void RegisterImpulseSourceSettingType() {
    using D = ImpulseSourceSettingData;
    reflect::Record<D>("ImpulseSourceSettingData")
        .Field("Name", &D::Name)
        .Field("Amplitude", &D::Amplitude)
        .Field("Frequency", &D::Frequency)
        .Field("x", &D::x)
        .Field("y", &D::y)
        .Field("z", &D::z);
    using U = UnitImpulseSourceSettingData;
    reflect::Record<U>("UnitImpulseSourceSettingData")
        .Field("Name", &U::Name)
        .Field("Amplitude", &U::Amplitude)
        .Field("Frequency", &U::Frequency)
        .Field("x", &U::x)
        .Field("y", &U::y)
        .Field("z", &U::z);
    reflect::Class<ImpulseSourceSetting>("ImpulseSourceSetting")
        .Base<engine::ScriptableObject>()
        .Field("ImpulseSourceList", &ImpulseSourceSetting::ImpulseSourceList)
        .Field("UnitImpulseSourceList", &ImpulseSourceSetting::UnitImpulseSourceList);
}

}  // namespace stalwyn
