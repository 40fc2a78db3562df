/*
 * Two flags gate the overridable hooks. A play clears the started flag, so the next processed
 * frame captures the binding afresh and calls OnStart before OnUpdate; the pause hands that
 * captured binding to OnStop and re-arms the play.
 */
#include "sequences/skill/DTBaseBehaviour.h"

#include "platform/anim/PlayableGraph.h"

namespace stalwyn {

float DTBaseBehaviour::Time() const {
    if (!_playable.IsValid()) return 0.0f;
    return static_cast<float>(_playable.graph->GetTime(_playable));
}

float DTBaseBehaviour::Duration() const {
    if (!_playable.IsValid()) return 0.0f;
    return static_cast<float>(_playable.graph->GetDuration(_playable));
}

float DTBaseBehaviour::Percent() const {
    const float duration = Duration();
    return duration == 0.0f ? 0.0f : Time() / duration;
}

void DTBaseBehaviour::OnPlayableCreate(engine::Playable playable) {
    _playable = playable;
    OnCreate();
}

void DTBaseBehaviour::OnPlayableDestroy(engine::Playable) { OnDestroy(); }

void DTBaseBehaviour::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
    // A repeated play must not clear _started, or OnStart would run again within the same play.
    if (_played) return;
    _started = false;
    _played = true;
}

void DTBaseBehaviour::OnBehaviourPause(engine::Playable, const engine::FrameData&) {
    if (!_played) return;
    auto binding = _playerData.lock();
    OnStop(engine::IsAlive(binding) ? binding.get() : nullptr);
    _played = false;
}

void DTBaseBehaviour::ProcessFrame(engine::Playable, const engine::FrameData& frame, engine::Object* binding) {
    if (!_played) return;
    if (!_started) {
        _started = true;
        // Later frames use this stored binding and ignore their own argument until the next play.
        _playerData = binding ? binding->weak_from_this() : std::weak_ptr<engine::Object>();
        OnStart(binding);
    }
    auto stored = _playerData.lock();
    OnUpdate(engine::IsAlive(stored) ? stored.get() : nullptr, static_cast<float>(frame.deltaTime));
}

}  // namespace stalwyn
