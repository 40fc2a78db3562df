#pragma once
// The trigger listener lists of the node that owns a director: trigger clips fire the play and
// pause lists when they start and stop playing, and the graph start and stop lists with the
// sequence's graph; the guide-move list is fired only through OnGuideMove. Destroying the
// component drops all its handles.
#include <memory>
#include <string>

#include "core/runtime/BaseEventComponent.h"
#include "platform/timeline/PlayableBehaviour.h"
#include "sequences/TriggerEvents.h"

namespace stalwyn {

class TimeLineEventBehaviour : public BaseEventComponent {
public:
    TimeLineEventBehaviour() : BaseEventComponent("TimeLineEventBehaviour") {}

    TriggerEvent& TriggerBehaviourPlayEvent() { return triggerBehaviourPlayEvent; }
    TriggerEvent& TriggerBehaviourPauseEvent() { return triggerBehaviourPauseEvent; }
    stalwyn::GuideBaseMoveEvent& GuideBaseMoveEvent() { return guideBaseMoveEvent; }
    TriggerEvent& GraphStartEvent() { return graphStartEvent; }
    TriggerEvent& GraphStopEvent() { return graphStopEvent; }

    /// Clears the five lists in field order.
    void ClearAllEvents() override;

    using Object = std::shared_ptr<engine::Object>;
    void TriggerOnBehaviourPlay(double d, int64_t l, const std::string& s, const Object& o);
    void TriggerOnBehaviourPause(double d, int64_t l, const std::string& s, const Object& o);
    void TriggerGraphStart(double d, int64_t l, const std::string& s, const Object& o);
    void TriggerGraphStop(double d, int64_t l, const std::string& s, const Object& o);
    void OnGuideMove(float begin, float end, double normalizedTime);

protected:
    void OnDestroy() override { ClearAllEvents(); }

private:
    TriggerEvent triggerBehaviourPlayEvent;
    TriggerEvent triggerBehaviourPauseEvent;
    stalwyn::GuideBaseMoveEvent guideBaseMoveEvent;
    TriggerEvent graphStartEvent;
    TriggerEvent graphStopEvent;
};

/// The trigger clip: its payload reaches the owner node's lists (track kind "Trigger").
class TriggerAsset : public engine::PlayableAsset {
public:
    double doubleValue = 0.0;
    int64_t longValue = 0;
    std::string stringValue;
    engine::ExposedReference objectValue;
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector& director,
                                                               engine::Node* owner) override;
    /// Registers the track kind (idempotent).
    static void RegisterTrack();
};

class TriggerBehaviour : public engine::PlayableBehaviour {
public:
    std::weak_ptr<TimeLineEventBehaviour> timeLineEventBehaviour;
    double doubleValue = 0.0;
    int64_t longValue = 0;
    std::string stringValue;
    std::weak_ptr<engine::Object> objectValue;
    bool processFrameCallFlag = false;

    void OnGraphStart(engine::Playable) override;
    void OnGraphStop(engine::Playable) override;
    void OnBehaviourPause(engine::Playable, const engine::FrameData&) override;
    void ProcessFrame(engine::Playable, const engine::FrameData&, engine::Object*) override;

private:
    template <class F>
    void Fire(F fire);
};

/// Registers the listener component for content (no fields).
void RegisterTimeLineEventBehaviourType();

}  // namespace stalwyn
