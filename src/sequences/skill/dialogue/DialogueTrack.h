#pragma once
// The dialogue track ("DialogueTrack", default mixer): each clip tells the story editor that a
// dialogue starts (op 1, once per play of the clip) and ends (op 0, when playback passes the
// clip's end or the whole sequence finishes) through the CallDialogueInterface hook. Outside the
// story editor, or with the hook unset, nothing is sent; a pause in the middle of a clip sends
// nothing either.
#include <memory>
#include <string>

#include "platform/timeline/PlayableBehaviour.h"

namespace stalwyn {

namespace engine {
class PlayableDirector;
}

class DialogueBehaviour : public engine::PlayableBehaviour {
public:
    std::string dialogueID;
    /// The director whose end counts as the clip's end.
    std::weak_ptr<engine::PlayableDirector> director;

    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& frame) override;
    void OnBehaviourPause(engine::Playable playable, const engine::FrameData& frame) override;

private:
    void CallDialogueInterface(int op) const;
};

class DialogueClip : public engine::PlayableAsset {
public:
    static constexpr double kDefaultDuration = 0.5;

    std::string dialogueID;

    double duration() const override { return kDefaultDuration; }
    uint32_t clipCaps() const override { return engine::kClipCapsNone; }
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector& director,
                                                               engine::Node* owner) override;
    /// "dialogueID = " and the id unquoted, as the game's configuration reads it (a number or a
    /// Lua name). An id that is neither, which would break or extend the Lua around it, is
    /// written as a quoted text instead.
    std::string ExportLua() const;

    /// Registers the track kind (idempotent).
    static void RegisterTrack();
    static void UnregisterTrack();
};

}  // namespace stalwyn
