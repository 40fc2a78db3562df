#pragma once
// The sequence player of a node: it plays a timeline asset on a playable graph it builds from the
// asset's outputs (see PlayableBehaviour.h for the order of every callback), binds each track to
// a scene object, resolves the clips' exposed references and raises its played, paused and
// stopped events. Playing directors are evaluated in the Timelines phase on the game clock or the
// unscaled clock; a manual one moves only when its time is set and it is evaluated.
//
// The root playable (index 0) scales the director's own clock: speed 0 holds the sequence at its
// time while the director still counts as playing.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/PlayableGraph.h"
#include "platform/engine/Component.h"
#include "platform/timeline/TimelineAsset.h"

namespace stalwyn::engine {

class PlayableDirector : public Component {
public:
    enum class WrapMode { Hold = 0, Loop = 1, None = 2 };

    /// A list of listeners raised in the order they were added; a listener may remove itself or
    /// another while the list is raised (a removed one is not called).
    class Event {
    public:
        using Listener = std::function<void(PlayableDirector&)>;
        int64_t Add(Listener listener);
        void Remove(int64_t token);
        void Raise(PlayableDirector& director);
        size_t size() const { return listeners_.size(); }

    private:
        std::vector<std::pair<int64_t, Listener>> listeners_;
        int64_t next_ = 1;
    };

    /// Loads the asset at a location for a director that names one, keeping what holds it in
    /// `keep`; installed by the layer that owns the packages.
    using AssetResolver = std::shared_ptr<Object> (*)(const std::string& location, std::shared_ptr<void>& keep);
    static void SetAssetResolver(AssetResolver resolver);
    static std::shared_ptr<Object> ResolveAsset(const std::string& location, std::shared_ptr<void>& keep);

    PlayableDirector() : Component("PlayableDirector") {}
    ~PlayableDirector() override;

    const std::shared_ptr<TimelineAsset>& playableAsset() const { return asset_; }
    /// Replaces the sequence; a built graph is torn down (a running director stops first).
    void setPlayableAsset(std::shared_ptr<TimelineAsset> asset);
    /// The package location of the sequence, loaded when the graph is first built.
    std::string playableAssetLocation;
    /// Seconds of a director without a sequence.
    double fallbackDuration = 1.0;

    /// Seconds of the sequence.
    double duration() const;
    /// Where Play starts a stopped director, and where Stop puts it back.
    double initialTime = 0.0;
    double time() const { return time_; }
    /// Moves the sequence's time; shown by the next evaluation (which sees a seek).
    void setTime(double time);
    WrapMode extrapolationMode = WrapMode::None;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
    /// Starts playing each time the component is enabled.
    bool playOnAwake = false;

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    PlayState state() const { return isPlaying() ? PlayState::Playing : PlayState::Paused; }

    bool playableGraphValid() const { return graph_ != nullptr && graph_->IsValid(); }
    PlayableGraph* playableGraph() const { return graph_.get(); }
    /// The root playable (index 0), or a null playable without a graph.
    Playable GetRootPlayable(int index) const;
    /// The mixer of a track's output and the playables of its clips (null when not built).
    Playable GetTrackMixer(const TrackAsset* track) const;
    Playable GetClipPlayable(const TrackAsset* track, size_t clip) const;
    /// The behaviour of a track's mixer (null when it has none or nothing is built).
    std::shared_ptr<PlayableBehaviour> GetTrackBehaviour(const TrackAsset* track) const;
    /// The behaviour a clip's playable runs (null when it has none or nothing is built).
    std::shared_ptr<PlayableBehaviour> GetClipBehaviour(const TrackAsset* track, size_t clip) const;

    /// Builds the graph anew at the current time (bindings and references read afresh); a
    /// playing director goes on playing on the new graph.
    void RebuildGraph();
    /// Shows the sequence at its time (building the graph when there is none).
    void Evaluate();
    /// Plays a stopped director from its time on a graph built when needed, or resumes a
    /// paused one; raises played.
    void Play();
    /// Holds a playing director at its time and raises paused; a stopped one waits paused on a
    /// built graph without the event.
    void Pause();
    void Resume() { if (isPaused()) Play(); }
    /// Stops, tears the graph down, puts the time back to the initial time; raises stopped when
    /// the director was running.
    void Stop();

    void SetGenericBinding(const TrackAsset* track, std::shared_ptr<Object> value);
    /// The bound object, null when unbound or destroyed.
    std::shared_ptr<Object> GetGenericBinding(const TrackAsset* track) const;
    void ClearGenericBinding(const TrackAsset* track);

    void SetReferenceValue(const std::string& name, std::shared_ptr<Object> value);
    std::shared_ptr<Object> GetReferenceValue(const std::string& name, bool* valid = nullptr) const;
    void ClearReferenceValue(const std::string& name) { references_.erase(name); }

    Event played;
    Event paused;
    Event stopped;

    /// One frame of playback by the timeline library's tick.
    void Tick(double scaledDelta, double unscaledDelta);
    /// Evaluations since the director was made.
    uint64_t evaluationCount() const { return frameId_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    struct ClipRun {
        const TimelineClip* clip = nullptr;
        Playable playable;
        std::shared_ptr<PlayableBehaviour> behaviour;
        bool active = false;
    };
    struct TrackRun {
        TrackAsset* track = nullptr;
        Playable mixer;
        std::shared_ptr<PlayableBehaviour> behaviour;
        std::vector<ClipRun> clips;
        std::vector<uint8_t> fired;  // markers with emitOnce that fired on this graph
        // The track's binding as last looked up, valid while bindingStamp matches the director's.
        std::weak_ptr<Object> binding;
        uint64_t bindingStamp = 0;
    };

    bool LoadAsset();
    void Build();
    void Teardown();
    void ForEachBehaviour(const std::function<void(PlayableBehaviour&, Playable)>& fn);
    /// Evaluates the step from `from` to the current time.
    void EvaluateStep(double from, double delta, EvaluationType type, bool timeLooped);
    void ProcessTrack(TrackRun& run, double delta, EvaluationType type, const FrameData& base);
    void FireMarkers(const std::vector<Marker>& markers, std::vector<uint8_t>& fired, Object* context,
                     Node* receivers, Playable origin, double from, double to, bool firstFrame);
    /// Leaves every active clip (effective play state Paused), then stops the graph's behaviours.
    void StopBehaviours(double delta);
    FrameData BaseFrame(double delta, EvaluationType type, bool timeLooped) const;
    /// The length the clock wraps at: the sequence's length as built (its tracks and markers
    /// are walked once per build, not per frame), or its fixed or fallback length.
    double PlayLength() const;

    std::shared_ptr<TimelineAsset> asset_;
    std::shared_ptr<void> assetKeep_;
    std::shared_ptr<PlayableGraph> graph_;
    Playable root_;
    std::vector<TrackRun> tracks_;
    /// Evaluations running (a callback may evaluate again) and the tracks a callback tore down
    /// meanwhile: they are freed once the outermost evaluation is over, so the behaviours and
    /// tracks an evaluation walks stay where they are while it runs.
    int evaluating_ = 0;
    std::vector<std::vector<TrackRun>> retired_;
    std::vector<uint8_t> timelineFired_;
    std::map<const TrackAsset*, std::weak_ptr<Object>> bindings_;
    /// Moves on with every change of bindings_: tracks look their binding up again.
    uint64_t bindingStamp_ = 1;
    std::map<std::string, std::weak_ptr<Object>> references_;
    State state_ = State::Stopped;
    double time_ = 0.0;
    double builtLength_ = 0.0;
    bool seeked_ = false;
    bool graphStarted_ = false;
    bool firstPlaybackFrame_ = false;
    uint64_t frameId_ = 0;
};

}  // namespace stalwyn::engine
