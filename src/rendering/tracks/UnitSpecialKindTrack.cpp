/*
 * Turns a clip's label into a numeric kind when its behaviour is created, and lets that behaviour
 * switch the battle scene's planar shadow as it plays and pauses. The label, not the number, is
 * what a clip stores, so the kind depends on the setting attached at that time. The reader
 * attaches no setting, which leaves clips straight from a file at kind 0.
 */
#include "rendering/tracks/UnitSpecialKindTrack.h"

#include "platform/engine/Node.h"
#include "platform/timeline/TrackTypes.h"
#include "rendering/light/LightAddtiveComponent.h"
#include "sequences/skill/CommonFuns.h"
#include "sequences/skill/SkillEditorAgent.h"
#include "sequences/skill/SkillJson.h"

namespace stalwyn::rendering {

namespace {

/// The clip's label, name and value; the kind list itself is editor data and no part of the file.
std::shared_ptr<engine::PlayableAsset> ReadUnitSpecialKind(const nlohmann::json& fields, std::string_view path) {
    namespace j = skilljson;
    j::OnlyKeys(fields, path, {"specialKindType", "kindName", "kindValue"});
    auto clip = std::make_shared<UnitSpecialKindClip>();
    // The label may be absent, in which case the clip keeps its default one.
    if (fields.contains("specialKindType")) clip->specialKindType = j::Text(fields, "specialKindType", path);
    clip->kindName = j::Text(fields, "kindName", path);
    clip->kindValue = j::Text(fields, "kindValue", path);
    return clip;
}

}  // namespace

void UnitSpecialKindBehaviour::SwitchPlanarShadow(bool on) const {
    // Mixers and clips without a known label carry kind 0 and stop here, before the scene is
    // searched.
    if (specialKind != kHidePlanarShadow) return;
    const auto root = SkillEditorAgent::BattleSceneRoot();
    if (!engine::IsAlive(root)) return;
    const auto light = root->GetComponentInChildren<LightAddtiveComponent>();
    if (!light) return;
    light->PlanarShadowCtl.UsePlannarShadow = on;
    if (on)
        light->PlanarShadowCtl.Enable();
    else
        light->PlanarShadowCtl.Disable();
}

void UnitSpecialKindBehaviour::OnBehaviourPlay(engine::Playable, const engine::FrameData&) { SwitchPlanarShadow(false); }

// Nothing is remembered from the play call: the pause switches the shadow on whatever its state
// was before the clip.
void UnitSpecialKindBehaviour::OnBehaviourPause(engine::Playable, const engine::FrameData&) { SwitchPlanarShadow(true); }

std::shared_ptr<engine::PlayableBehaviour> UnitSpecialKindClip::CreateBehaviour(engine::PlayableDirector&, engine::Node*) {
    auto behaviour = std::make_shared<UnitSpecialKindBehaviour>();
    // The kind is fixed here; a label changed later only reaches behaviours created afterwards.
    behaviour->specialKind = setting ? setting->GetKidByNotes(specialKindType) : 0;
    return behaviour;
}

std::string UnitSpecialKindClip::ExportLua() const {
    if (kindValue.empty()) return {};
    return "kindValue=" + CommonFuns::QuoteText(kindValue);
}

std::string UnitSpecialKindClip::NameForKind() const {
    return setting ? setting->GetNameByNotes(specialKindType) : std::string();
}

std::string UnitSpecialKindClip::ExportKind() {
    // Overwrites the stored name even without a setting, which then leaves it empty.
    kindName = NameForKind();
    return kindName;
}

std::vector<std::string> UnitSpecialKindClip::GetSpecialKindTypeList() const {
    return setting ? setting->GetEventkindNotes() : std::vector<std::string>();
}

void UnitSpecialKindClip::OnKindChange() {
    // Without a setting NameForKind gives an empty text, so the check keeps a name that was read
    // from the file.
    if (setting) kindName = NameForKind();
}

void UnitSpecialKindClip::RegisterTrack() {
    engine::TrackType type;
    type.name = "UnitSpecialKindTrack";
    type.readClip = &ReadUnitSpecialKind;
    type.makeMixer = [](engine::PlayableDirector&, const engine::TrackAsset&) -> std::shared_ptr<engine::PlayableBehaviour> {
        return std::make_shared<UnitSpecialKindBehaviour>();
    };
    engine::TrackTypes::Register(std::move(type));
}

void UnitSpecialKindClip::UnregisterTrack() { engine::TrackTypes::Unregister("UnitSpecialKindTrack"); }

}  // namespace stalwyn::rendering
