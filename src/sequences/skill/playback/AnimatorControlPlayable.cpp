/*
 * Sets the playback time of a node's animators from the time of an edit-mode playable. Initialize
 * collects the animators once; PrepareFrame then compares the current times with those of the last
 * frame and calls SetTime, which writes to each animator. Play, pause and an inactive node reset
 * the remembered time to kUnsetTime. SetTime and OnControlTimeStop do nothing while the game
 * plays.
 */
#include "sequences/skill/playback/AnimatorControlPlayable.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/device/Application.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/text/Format.h"

namespace stalwyn {

namespace {
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                       8.0f * std::numeric_limits<float>::denorm_min());
}
}  // namespace

AnimatorControlPlayable::Created AnimatorControlPlayable::Create(engine::PlayableGraph& graph,
                                                                 const std::shared_ptr<engine::Node>& node,
                                                                 PostPlaybackState postPlayback) {
    if (!node) return {engine::Playable::Null(), nullptr};
    Created created{graph.CreateScriptPlayable(), std::make_shared<AnimatorControlPlayable>()};
    created.behaviour->Initialize(node, postPlayback);
    return created;
}

// The node must not be null, which Create has already checked. Animators added or activated later
// are not picked up until this runs again.
void AnimatorControlPlayable::Initialize(const std::shared_ptr<engine::Node>& node, PostPlaybackState state) {
    sceneNode = node;
    postPlayback = state;
    animators = node->GetComponentsInChildren<engine::Animator>(false);
}

void AnimatorControlPlayable::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
    m_LastPlayableTime = kUnsetTime;
    engine::Console::LogError("OnBehaviourPlay");
}

void AnimatorControlPlayable::OnBehaviourPause(engine::Playable, const engine::FrameData&) {
    m_LastPlayableTime = kUnsetTime;
}

void AnimatorControlPlayable::PrepareFrame(engine::Playable playable, const engine::FrameData&) {
    const auto node = sceneNode.lock();
    if (!node || !node->IsAlive() || !node->activeInHierarchy()) {
        m_LastPlayableTime = kUnsetTime;
        return;
    }
    // An empty list has to leave here, since the code below reads the front element.
    if (animators.empty()) return;
    const float t = static_cast<float>(playable.graph->GetTime(playable));
    // The first animator stands for the whole list: a playback time changed from outside is
    // noticed on it and not on the others.
    const float p = animators.front()->playbackTime;
    // After a reset the last time is the largest float, so an ordinary time counts as a backward
    // jump and goes through 0 first.
    if (t < m_LastPlayableTime || !Approximately(p, m_LastParticleTime)) {
        SetTime(0.0f);
        if (t > 0.0f) SetTime(t);
    } else if (t > m_LastPlayableTime) {
        SetTime(t - m_LastPlayableTime);
    }
    m_LastPlayableTime = t;
    // Read back after SetTime because an animator may have refused the new time, and the next
    // frame must compare with the value it really holds.
    m_LastParticleTime = animators.front()->playbackTime;
}

void AnimatorControlPlayable::ProcessFrame(engine::Playable playable, const engine::FrameData&, engine::Object*) {
    engine::Console::LogError(text::Format("{0}", playable.graph->GetTime(playable)));
}

void AnimatorControlPlayable::SetTime(float time) {
    if (engine::Application::isPlaying()) return;
    for (const auto& animator : animators) {
        const float stop = animator->recorderStopTime();
        // Each animator is held to its own recording, and the stop time itself is already outside:
        // with a stop of 2.0, 1.5 is applied, while 2.0 is just logged and the animator keeps its
        // old playback time.
        if (time >= stop) {
            engine::Console::Log(text::Format("{0}|{1}", time, stop));
            engine::Console::LogError(text::Format("{0}", animator->recorderStartTime()));
        } else {
            engine::Console::Log(text::Format("{0}   {1}", time, stop));
            animator->playbackTime = time;
            // The update by zero seconds follows the new playback time so that the animator takes
            // it up without advancing further.
            animator->Update(0.0f);
        }
    }
}

// OnBehaviourPause does not call this, so ending playback on the animators takes a call of its
// own.
void AnimatorControlPlayable::OnControlTimeStop() {
    if (engine::Application::isPlaying()) return;
    for (const auto& animator : animators) animator->StopPlayback();
}

}  // namespace stalwyn
