#pragma once
// The sequence player of a sequence instance, as far as game code drives and observes it: a
// playback clock over `duration` seconds on a playable graph that is built before it plays and
// torn down when it stops. No tracks are evaluated; what matters to callers is the state, the
// time and whether the graph is valid.
#include <functional>

#include "platform/engine/Component.h"

namespace stalwyn::engine {

class PlayableDirector : public Component {
public:
    enum class WrapMode { Hold = 0, Loop = 1, None = 2 };

    PlayableDirector() : Component("PlayableDirector") {}

    /// Seconds of the sequence.
    double duration = 1.0;
    WrapMode extrapolationMode = WrapMode::None;
    /// Starts playing each time the component is enabled.
    bool playOnAwake = false;
    /// Seconds into the sequence; scripts and pools set it before (re)building the graph.
    double time = 0.0;

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    /// Whether the playable graph exists: built by RebuildGraph or Play, gone after Stop.
    bool playableGraphValid() const { return graphValid_; }

    /// Builds the graph anew at the current time; the state does not change.
    void RebuildGraph() { graphValid_ = true; }
    /// Resumes a paused sequence, or plays a stopped one from `time` on a fresh graph.
    void Play();
    void Pause();
    /// Stops, tears the graph down and rewinds.
    void Stop();

    /// Raised after the sequence stopped (by Stop or by running out with WrapMode::None).
    std::function<void(PlayableDirector&)> stopped;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };
    State state_ = State::Stopped;
    bool graphValid_ = false;
};

}  // namespace stalwyn::engine
