/*
 * Overrides the pipeline's shadow distance, cascades and border while a clip plays, and puts the
 * earlier settings back afterwards. The clips share one static snapshot: the first to need it
 * captures the settings, later ones leave it alone, and a restore writes it back and lets it go.
 * Writes go through RenderingSettingCtrl when there is an instance, else straight to the pipeline
 * asset. Each behaviour's initialized flag tells whether it still owes a restore.
 */
#include "rendering/tracks/ShadowControlTrack.h"

#include <algorithm>

#include "platform/device/Console.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "platform/timeline/TrackTypes.h"
#include "rendering/quality/RenderingSettingCtrl.h"
#include "sequences/skill/CommonFuns.h"
#include "sequences/skill/SkillJson.h"

namespace stalwyn::rendering {

using render::GraphicsSettings;
using Snapshot = ShadowControlBehaviour::ShadowSnapshot;

namespace {

std::shared_ptr<engine::PlayableAsset> ReadShadowControl(const nlohmann::json& fields, std::string_view path) {
    namespace j = skilljson;
    // A new clip field needs its key in this list as well as a read below. The clip's own initial
    // values serve as the fallbacks.
    j::OnlyKeys(fields, path, {"shadowDistance", "cascadeCount", "ratio1", "ratio2", "ratio3", "border", "restoreOnExit"});
    auto clip = std::make_shared<ShadowControlClip>();
    clip->shadowDistance = j::Number(fields, "shadowDistance", clip->shadowDistance, path);
    // The pipeline takes 1 to 4 cascades.
    clip->cascadeCount = j::Int(fields, "cascadeCount", clip->cascadeCount, path, 1, 4);
    clip->ratio1 = j::Number(fields, "ratio1", clip->ratio1, path);
    clip->ratio2 = j::Number(fields, "ratio2", clip->ratio2, path);
    clip->ratio3 = j::Number(fields, "ratio3", clip->ratio3, path);
    clip->border = j::Number(fields, "border", clip->border, path);
    clip->restoreOnExit = j::Bool(fields, "restoreOnExit", clip->restoreOnExit, path);
    return clip;
}

/// The pipeline refuses a cascade count outside 1 to 4 before it takes the count.
bool TakesCascadeCount(int count) {
    if (count >= 1 && count <= 4) return true;
    engine::Console::LogError("shadow cascade count must be 1 to 4, not " + std::to_string(count));
    return false;
}

}  // namespace

// Static because the clips all change the same pipeline-wide settings; a snapshot per clip could
// save what another clip wrote.
ShadowControlBehaviour::ShadowSnapshot ShadowControlBehaviour::s_snapshot;

void ShadowControlBehaviour::CaptureShadowSettingsIfNeeded() {
    // A held snapshot must not be overwritten. If the distance was 50 and a running clip has set
    // it to 20, a second capture would save 20 and the 50 would be lost.
    if (s_snapshot.valid) return;
    const auto asset = GraphicsSettings::currentRenderPipeline();
    // Without a pipeline the snapshot stays invalid, and ProcessFrame tries again on the next
    // frame.
    if (!asset) return;
    s_snapshot.cascadeCount = asset->shadowCascadeCount;
    s_snapshot.border = asset->cascadeBorder;
    s_snapshot.cascade2Split = asset->cascade2Split;
    // The splits for two, three and four cascades are all saved, whichever count is in use,
    // because the direct restore below writes all of them back.
    s_snapshot.cascade3Split = {asset->cascade3Split[0], asset->cascade3Split[1]};
    s_snapshot.cascade4Split = {asset->cascade4Split[0], asset->cascade4Split[1], asset->cascade4Split[2]};
    s_snapshot.shadowDistance = asset->shadowDistance;
    s_snapshot.valid = true;
}

void ShadowControlBehaviour::ForceRestoreShadowSettings() {
    if (!s_snapshot.valid) return;
    const Snapshot& s = s_snapshot;
    if (const auto ctrl = RenderingSettingCtrl::GetInstance()) {
        ctrl->SetShadowDistance(s.shadowDistance);
        // The control takes one set of ratios, so the saved count chooses which splits to pass. A
        // saved count of 3 with splits 0.1 and 0.3 goes back as 0.1, 0.3, 0 and a count of 3.
        switch (s.cascadeCount) {
            case 4:
                ctrl->SetShadowData(false, s.cascade4Split.x, s.cascade4Split.y, s.cascade4Split.z, s.border, 4);
                break;
            case 3: ctrl->SetShadowData(false, s.cascade3Split.x, s.cascade3Split.y, 0.0f, s.border, 3); break;
            // A single cascade goes back as it was (it has no split to write).
            case 1: ctrl->SetShadowData(false, 0.0f, 0.0f, 0.0f, s.border, 1); break;
            default: ctrl->SetShadowData(false, s.cascade2Split, 0.0f, 0.0f, s.border, 2); break;
        }
    } else if (const auto asset = GraphicsSettings::currentRenderPipeline()) {
        asset->shadowDistance = std::max(0.0f, s.shadowDistance);
        // A refused count leaves the border and splits untouched too, though the distance has
        // already been written.
        if (TakesCascadeCount(s.cascadeCount)) {
            asset->shadowCascadeCount = s.cascadeCount;
            asset->cascadeBorder = s.border;
            asset->cascade2Split = s.cascade2Split;
            asset->cascade3Split[0] = s.cascade3Split.x;
            asset->cascade3Split[1] = s.cascade3Split.y;
            asset->cascade4Split[0] = s.cascade4Split.x;
            asset->cascade4Split[1] = s.cascade4Split.y;
            asset->cascade4Split[2] = s.cascade4Split.z;
        }
    }
    // Letting the snapshot go makes the next capture read the pipeline afresh, and turns a second
    // restore into a no-op.
    s_snapshot.valid = false;
}

void ShadowControlBehaviour::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
    // A clip that keeps its settings at its end stays initialized through the pause, so playing it
    // again does not start over.
    if (initialized) return;
    CaptureShadowSettingsIfNeeded();
    // Set even when another clip took the snapshot, so that this clip restores it too when it
    // ends.
    initialized = true;
}

void ShadowControlBehaviour::ProcessFrame(engine::Playable, const engine::FrameData&, engine::Object*) {
    // A restore by an overlapping clip let the snapshot go: take it afresh before writing.
    CaptureShadowSettingsIfNeeded();
    if (const auto ctrl = RenderingSettingCtrl::GetInstance()) {
        ctrl->SetShadowDistance(shadowDistance);
        // The control raises on a count it refuses; a frame of the track logs it instead.
        if (TakesCascadeCount(cascadeCount)) ctrl->SetShadowData(false, ratio1, ratio2, ratio3, border, cascadeCount);
        // With a control present the asset is not written here; the code below is only the
        // fallback.
        return;
    }
    const auto asset = GraphicsSettings::currentRenderPipeline();
    if (!asset) return;
    asset->shadowDistance = std::max(0.0f, shadowDistance);
    if (!TakesCascadeCount(cascadeCount)) return;
    asset->shadowCascadeCount = cascadeCount;
    asset->cascadeBorder = border;
    // Only the split that belongs to the count is written. With ratios 0.25, 0.5 and 0.75, a count
    // of 2 uses just 0.25, and a count of 1 uses none.
    switch (cascadeCount) {
        case 4:
            asset->cascade4Split[0] = ratio1;
            asset->cascade4Split[1] = ratio2;
            asset->cascade4Split[2] = ratio3;
            break;
        case 3:
            asset->cascade3Split[0] = ratio1;
            asset->cascade3Split[1] = ratio2;
            break;
        case 2: asset->cascade2Split = ratio1; break;
        default: break;
    }
}

void ShadowControlBehaviour::OnBehaviourPause(engine::Playable, const engine::FrameData&) {
    // A clip that keeps its settings at its end still owes the restore when it is destroyed.
    if (!restoreOnExit || !initialized) return;
    ForceRestoreShadowSettings();
    // Clearing the flag keeps OnPlayableDestroy from restoring a second time, when the snapshot
    // may already belong to another clip, and lets the next play capture again.
    initialized = false;
}

// Pays the restore still owed by a clip with restoreOnExit off, or by one destroyed without a
// pause. A clip that never played owes nothing.
void ShadowControlBehaviour::OnPlayableDestroy(engine::Playable) {
    if (!initialized) return;
    ForceRestoreShadowSettings();
    initialized = false;
}

std::shared_ptr<engine::PlayableBehaviour> ShadowControlClip::CreateBehaviour(engine::PlayableDirector&, engine::Node*) {
    // The values are copied, so a later change to the clip does not reach a behaviour already
    // made. A new setting has to be copied here too.
    auto behaviour = std::make_shared<ShadowControlBehaviour>();
    behaviour->ratio1 = ratio1;
    behaviour->ratio2 = ratio2;
    behaviour->ratio3 = ratio3;
    behaviour->border = border;
    behaviour->cascadeCount = cascadeCount;
    behaviour->shadowDistance = shadowDistance;
    behaviour->restoreOnExit = restoreOnExit;
    return behaviour;
}

std::string ShadowControlClip::ExportLua() const {
    std::string out = "cfg = { ";
    // Ends each entry, even the last, with a comma and a space; the loop after the entries strips
    // that tail before the closing brace is added.
    auto piece = [&out](const char* key, const std::string& value) {
        out.append(key).append(" = ").append(value).append(", ");
    };
    piece("shadowDistance", CommonFuns::FormatNumber(shadowDistance));
    piece("cascadeCount", std::to_string(cascadeCount));
    piece("ratio1", CommonFuns::FormatNumber(ratio1));
    piece("ratio2", CommonFuns::FormatNumber(ratio2));
    piece("ratio3", CommonFuns::FormatNumber(ratio3));
    piece("border", CommonFuns::FormatNumber(border));
    piece("restoreOnExit", CommonFuns::ConvertLuaBoolStr(restoreOnExit));
    while (!out.empty() && (out.back() == ',' || out.back() == ' ')) out.pop_back();
    out += " }";
    return out;
}

void ShadowControlClip::LoadCurrentShadowSettings() {
    const auto asset = GraphicsSettings::currentRenderPipeline();
    if (!asset) return;
    shadowDistance = asset->shadowDistance;
    cascadeCount = asset->shadowCascadeCount;
    border = asset->cascadeBorder;
    // Ratios the count does not use keep their earlier values: ratio3 for three cascades, ratio2
    // and ratio3 for two. A single cascade sets all three to 0.
    switch (cascadeCount) {
        case 4:
            ratio1 = asset->cascade4Split[0];
            ratio2 = asset->cascade4Split[1];
            ratio3 = asset->cascade4Split[2];
            break;
        case 3:
            ratio1 = asset->cascade3Split[0];
            ratio2 = asset->cascade3Split[1];
            break;
        case 2: ratio1 = asset->cascade2Split; break;
        default: ratio1 = ratio2 = ratio3 = 0.0f; break;
    }
}

void ShadowControlClip::RegisterTrack() {
    // No binding and no mixer are set: each clip's behaviour writes the settings in its own
    // ProcessFrame, so overlapping clips are not blended.
    engine::TrackType type;
    type.name = "ShadowControlTrack";
    type.readClip = &ReadShadowControl;
    engine::TrackTypes::Register(std::move(type));
}

void ShadowControlClip::UnregisterTrack() { engine::TrackTypes::Unregister("ShadowControlTrack"); }

}  // namespace stalwyn::rendering
