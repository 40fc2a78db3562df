/*
 * Turns a clip's play and pause callbacks into calls of the editor's dialogue hook, and reads,
 * exports and registers the clip type. ReadDialogueClip builds a clip from JSON, CreateBehaviour
 * copies its id into a behaviour, and that behaviour reports op 1 on play and op 0 on a pause that
 * counts as an end. RegisterTrack ties the reader to the track name.
 */
#include "sequences/skill/dialogue/DialogueTrack.h"

#include "platform/anim/PlayableGraph.h"
#include "platform/json/CheckedJson.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TrackTypes.h"
#include "sequences/skill/CommonFuns.h"
#include "sequences/skill/DTBaseTrackAsset.h"
#include "sequences/skill/SkillEditorAgent.h"
#include "sequences/skill/SkillJson.h"

namespace stalwyn {

namespace {

constexpr const char* kTrackName = "DialogueTrack";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) { return IsDigit(c) || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A decimal numeral (digits with at most one point, digits on both sides) or a Lua name.
bool IsPlainToken(std::string_view id) {
    if (id.empty()) return false;
    // The first character decides the form: 12.5 and intro_1 pass, while 1.2.3 and 12a fail.
    if (IsDigit(id[0])) {
        size_t points = 0;
        for (const char c : id) {
            if (c == '.') ++points;
            else if (!IsDigit(c)) return false;
        }
        return points <= 1 && id.back() != '.';
    }
    for (const char c : id)
        if (!IsNameChar(c)) return false;
    return true;
}

std::shared_ptr<engine::PlayableAsset> ReadDialogueClip(const nlohmann::json& fields, std::string_view path) {
    skilljson::OnlyKeys(fields, path, {"dialogueID"});
    auto clip = std::make_shared<DialogueClip>();
    clip->dialogueID = skilljson::Text(fields, "dialogueID", path);
    return clip;
}

}  // namespace

void DialogueBehaviour::CallDialogueInterface(int op) const {
    if (SkillEditorAgent::IsStoryEditor && SkillEditorAgent::CallDialogueInterface)
        SkillEditorAgent::CallDialogueInterface(op, dialogueID);
}

void DialogueBehaviour::OnBehaviourPlay(engine::Playable, const engine::FrameData&) { CallDialogueInterface(1); }

void DialogueBehaviour::OnBehaviourPause(engine::Playable playable, const engine::FrameData& frame) {
    bool ended = false;
    // The frame's step is added so that a clock just short of the end still counts: with duration
    // 0.5, time 0.49 and step 0.02 reach 0.51 and end the clip, while time 0.2 does not.
    if (playable.IsValid() && frame.effectivePlayState == engine::PlayState::Paused)
        ended = playable.graph->GetDuration(playable) <= playable.graph->GetTime(playable) + frame.deltaTime;
    // The whole sequence finished: the director reached its end.
    if (auto owner = director.lock(); !ended && engine::IsAlive(owner))
        ended = owner->duration() <= owner->time();
    // Either test can set the flag, yet op 0 is sent at most once per callback.
    if (ended) CallDialogueInterface(0);
}

std::shared_ptr<engine::PlayableBehaviour> DialogueClip::CreateBehaviour(engine::PlayableDirector& director,
                                                                         engine::Node*) {
    auto behaviour = std::make_shared<DialogueBehaviour>();
    behaviour->dialogueID = dialogueID;
    // Stored as a weak pointer, so the behaviour does not keep the director alive;
    // shared_from_this needs a director that a shared_ptr already owns.
    behaviour->director = std::static_pointer_cast<engine::PlayableDirector>(director.shared_from_this());
    return behaviour;
}

std::string DialogueClip::ExportLua() const {
    std::string out = "dialogueID = ";
    if (IsPlainToken(dialogueID)) out += dialogueID;
    else CommonFuns::AppendQuoted(out, dialogueID);
    return out;
}

void DialogueClip::RegisterTrack() { engine::TrackTypes::Register(DTBaseTrackAsset::Kind(kTrackName, &ReadDialogueClip)); }

// Goes by the same name constant as RegisterTrack, so both address the same track kind.
void DialogueClip::UnregisterTrack() { engine::TrackTypes::Unregister(kTrackName); }

}  // namespace stalwyn
