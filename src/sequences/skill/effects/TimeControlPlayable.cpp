/*
 * Passes the play, frame and pause events of a clip on to one component that implements
 * ITimeControl. The component is held weakly and looked up again at each event, so the playable
 * neither keeps it alive nor calls it once it is gone. A flag set at play pairs each stop with an
 * earlier start.
 */
#include "sequences/skill/effects/TimeControlPlayable.h"

#include "platform/anim/PlayableGraph.h"
#include "platform/engine/Component.h"

namespace stalwyn {

PlayableEntry TimeControlPlayable::Create(engine::PlayableGraph& graph,
                                          const std::shared_ptr<engine::Component>& component) {
    // The interface is checked here once, so a component without it gets an empty entry and no
    // playable is added to the graph.
    if (!engine::IsAlive(component) || dynamic_cast<engine::ITimeControl*>(component.get()) == nullptr) return {};
    auto behaviour = std::make_shared<TimeControlPlayable>();
    behaviour->component_ = component;
    return {graph.CreateScriptPlayable(0), behaviour};
}

engine::ITimeControl* TimeControlPlayable::Control() const {
    auto component = component_.lock();
    if (!engine::IsAlive(component)) return nullptr;
    // The component lives on its node, which the scene holds; the pointer serves this call.
    return dynamic_cast<engine::ITimeControl*>(component.get());
}

void TimeControlPlayable::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
    if (auto* control = Control()) {
        control->OnControlTimeStart();
        started_ = true;
    }
}

void TimeControlPlayable::OnBehaviourPause(engine::Playable, const engine::FrameData&) {
    // A pause that no successful start preceded sends no stop, and of two pauses in a row just the
    // first one does.
    if (!started_) return;
    started_ = false;
    if (auto* control = Control()) control->OnControlTimeStop();
}

void TimeControlPlayable::PrepareFrame(engine::Playable playable, const engine::FrameData&) {
    // The check comes first because the time is read through the playable's graph pointer.
    if (!playable.IsValid()) return;
    if (auto* control = Control()) control->SetTime(playable.graph->GetTime(playable));
}

}  // namespace stalwyn
