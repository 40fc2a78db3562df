/*
 * Plays a timeline asset on a node: it builds a graph of one root, a mixer per output track and a
 * playable per clip, and moves the time through it. Tick advances time_ and hands the step to
 * EvaluateStep, which runs ProcessTrack for the tracks and then sends the timeline's own markers.
 * Callbacks may stop, rebuild or destroy the director in the middle of this, so the code compares
 * graph_ after calling them, and Teardown parks the old runs in retired_ until the evaluation
 * ends. Play, Pause or Evaluate build the graph on demand, and Stop drops it.
 */
#include "platform/timeline/PlayableDirector.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Node.h"
#include "platform/timeline/DirectorRegistry.h"
#include "platform/timeline/TrackTypes.h"

namespace stalwyn::engine {

namespace {

PlayableDirector::AssetResolver& Resolver() {
    static PlayableDirector::AssetResolver resolver = nullptr;
    return resolver;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

/// The clip's local time at sequence time `t`, or false where the clip shows nothing: inside
/// [start, end), or in its extrapolated gap up to its neighbours.
bool LocalTime(const TimelineClip& c, double t, double gapStart, double gapEnd, double& local) {
    const double rel = t - c.start;
    // With start 2, end 5, clip-in 1 and time scale 2, t = 4 gives 1 + 2 * 2 = 5. The end is
    // excluded, so of two adjoining clips only the later one is inside at the seam.
    if (t >= c.start && t < c.end()) {
        local = c.clipIn + rel * c.timeScale;
        return true;
    }
    const bool before = t < c.start;
    // In a gap between two clips both neighbours pass this test; their extrapolation modes decide
    // whether either shows.
    if (before ? t < gapStart : t >= gapEnd) return false;
    const ClipExtrapolation mode = before ? c.preExtrapolation : c.postExtrapolation;
    const double length = c.duration * c.timeScale;
    switch (mode) {
        case ClipExtrapolation::None:
            return false;
        case ClipExtrapolation::Hold:
            local = c.clipIn + (before ? 0.0 : length);
            return true;
        case ClipExtrapolation::Continue:
            local = c.clipIn + rel * c.timeScale;
            return true;
        case ClipExtrapolation::Loop: {
            // fmod keeps the sign, so a time before the start is moved up by one length: for
            // length 3 and one second before the start, -1 becomes 2.
            double x = length > 0.0 ? std::fmod(rel * c.timeScale, length) : 0.0;
            if (x < 0.0) x += length;
            local = c.clipIn + x;
            return true;
        }
        case ClipExtrapolation::PingPong: {
            // One period is there and back, twice the length. For length 3, 4 seconds after the
            // start fold to 6 - 4 = 2, and 1 second before it gives -1 + 6 = 5, folded to 1.
            double x = length > 0.0 ? std::fmod(rel * c.timeScale, 2.0 * length) : 0.0;
            if (x < 0.0) x += 2.0 * length;
            if (x > length) x = 2.0 * length - x;
            local = c.clipIn + x;
            return true;
        }
    }
    return false;
}

}  // namespace

// --- events -----------------------------------------------------------------------------------

int64_t PlayableDirector::Event::Add(Listener listener) {
    // Tokens rise and are appended, so the list stays sorted by token, which Raise relies on to
    // find the next listener.
    const int64_t token = next_++;
    listeners_.emplace_back(token, std::move(listener));
    return token;
}

void PlayableDirector::Event::Remove(int64_t token) {
    std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
}

void PlayableDirector::Event::Raise(PlayableDirector& director) {
    if (listeners_.empty()) return;
    // Walk by token: listeners may add or remove listeners while the event runs.
    const int64_t last = next_;
    // With listeners 1, 2 and 3, if 1 removes 2 the next search finds 3. A listener added
    // meanwhile gets a token of at least last and waits for the next raise.
    for (int64_t token = 0;;) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [token](const auto& entry) { return entry.first > token; });
        if (it == listeners_.end() || it->first >= last) break;
        token = it->first;
        const Listener listener = it->second;  // the listener may remove itself
        if (listener) listener(director);
    }
}

// --- asset and clock --------------------------------------------------------------------------

void PlayableDirector::SetAssetResolver(AssetResolver resolver) { Resolver() = resolver; }

std::shared_ptr<Object> PlayableDirector::ResolveAsset(const std::string& location, std::shared_ptr<void>& keep) {
    if (!Resolver() || location.empty()) return nullptr;
    return Resolver()(location, keep);
}

PlayableDirector::~PlayableDirector() {
    DirectorRegistry::Remove(this);
    if (graph_) graph_->Destroy();
}

void PlayableDirector::setPlayableAsset(std::shared_ptr<TimelineAsset> asset) {
    // Stop and Teardown come before the swap, since the runs point into the old asset's tracks and
    // clips. Teardown is needed even when stopped, as Evaluate may have built a graph.
    if (!isStopped()) Stop();
    Teardown();
    asset_ = std::move(asset);
    assetKeep_.reset();
}

bool PlayableDirector::LoadAsset() {
    if (asset_) return true;
    std::shared_ptr<void> keep;
    asset_ = std::dynamic_pointer_cast<TimelineAsset>(ResolveAsset(playableAssetLocation, keep));
    // The keeper is stored only on success; a failed load drops it and is tried again at the next
    // build.
    if (asset_) assetKeep_ = std::move(keep);
    return asset_ != nullptr;
}

double PlayableDirector::duration() const { return asset_ ? asset_->duration() : fallbackDuration; }

double PlayableDirector::PlayLength() const {
    if (!asset_ || asset_->durationMode == TimelineAsset::DurationMode::FixedLength || !graph_) return duration();
    // The length measured by the last Build, so a change to the asset's content shows here after a
    // rebuild.
    return builtLength_;
}

void PlayableDirector::setTime(double time) {
    // Nothing is evaluated here; the next EvaluateStep shows the new time and reports the seek.
    // NaN and infinity become 0.
    time_ = std::isfinite(time) ? time : 0.0;
    seeked_ = true;
}

Playable PlayableDirector::GetRootPlayable(int index) const {
    return index == 0 && playableGraphValid() ? root_ : Playable::Null();
}

Playable PlayableDirector::GetTrackMixer(const TrackAsset* track) const {
    for (const auto& run : tracks_)
        if (run.track == track) return run.mixer;
    return Playable::Null();
}

Playable PlayableDirector::GetClipPlayable(const TrackAsset* track, size_t clip) const {
    for (const auto& run : tracks_)
        if (run.track == track && clip < run.clips.size()) return run.clips[clip].playable;
    return Playable::Null();
}

std::shared_ptr<PlayableBehaviour> PlayableDirector::GetTrackBehaviour(const TrackAsset* track) const {
    for (const auto& run : tracks_)
        if (run.track == track) return run.behaviour;
    return nullptr;
}

std::shared_ptr<PlayableBehaviour> PlayableDirector::GetClipBehaviour(const TrackAsset* track, size_t clip) const {
    for (const auto& run : tracks_)
        if (run.track == track && clip < run.clips.size()) return run.clips[clip].behaviour;
    return nullptr;
}

// --- bindings and references ------------------------------------------------------------------

void PlayableDirector::SetGenericBinding(const TrackAsset* track, std::shared_ptr<Object> value) {
    if (!track) return;
    bindings_[track] = value;
    // A new stamp makes the tracks fetch their binding again at the next evaluation.
    ++bindingStamp_;
}

void PlayableDirector::ClearGenericBinding(const TrackAsset* track) {
    bindings_.erase(track);
    ++bindingStamp_;
}

std::shared_ptr<Object> PlayableDirector::GetGenericBinding(const TrackAsset* track) const {
    auto it = bindings_.find(track);
    if (it == bindings_.end()) return nullptr;
    auto value = it->second.lock();
    return engine::IsAlive(value) ? value : nullptr;
}

void PlayableDirector::SetReferenceValue(const std::string& name, std::shared_ptr<Object> value) {
    references_[name] = value;
}

std::shared_ptr<Object> PlayableDirector::GetReferenceValue(const std::string& name, bool* valid) const {
    auto it = references_.find(name);
    std::shared_ptr<Object> value = it == references_.end() ? nullptr : it->second.lock();
    if (!engine::IsAlive(value)) value = nullptr;
    if (valid) *valid = value != nullptr;
    return value;
}

std::shared_ptr<Object> ExposedReference::Resolve(const PlayableDirector& resolver) const {
    bool valid = false;
    // A named reference that is unset or dead falls through to the default path.
    if (!exposedName.empty())
        if (auto value = resolver.GetReferenceValue(exposedName, &valid); valid) return value;
    if (defaultPath.empty() || resolver.node() == nullptr) return nullptr;
    auto found = resolver.node()->Find(defaultPath);
    return IsAlive(found) ? found : nullptr;
}

// --- graph ------------------------------------------------------------------------------------

void PlayableDirector::Build() {
    Teardown();
    if (!LoadAsset()) {
        // A director without a sequence still keeps its clock on an empty graph.
        graph_ = PlayableGraph::Create(name());
        graph_->SetTimeUpdateMode(DirectorUpdateMode::Manual);
        root_ = graph_->CreateScriptPlayable(0);
        graph_->SetDuration(root_, duration());
        return;
    }
    graph_ = PlayableGraph::Create(node() ? node()->name() : name());
    graph_->SetTimeUpdateMode(DirectorUpdateMode::Manual);
    const auto outputs = asset_->outputs();
    root_ = graph_->CreateScriptPlayable(static_cast<int>(outputs.size()));
    builtLength_ = duration();
    graph_->SetDuration(root_, builtLength_);
    graph_->SetTime(root_, time_);
    tracks_.reserve(outputs.size());
    for (size_t i = 0; i < outputs.size(); ++i) {
        TrackAsset* track = outputs[i].sourceObject;
        TrackRun& run = tracks_.emplace_back();
        run.track = track;
        // Cleared per build, so an emitOnce marker can fire again after a Stop and a new Play.
        run.fired.assign(track->markers.size(), 0);
        // The mixer first, then the clips that feed it.
        run.mixer = graph_->CreateScriptPlayable(static_cast<int>(track->clips.size()));
        graph_->Connect(run.mixer, root_, static_cast<int>(i));
        graph_->SetInputWeight(root_, static_cast<int>(i), 1.0f);
        if (track->type().makeMixer) run.behaviour = track->type().makeMixer(*this, *track);
        if (run.behaviour) run.behaviour->OnPlayableCreate(run.mixer);
        run.clips.reserve(track->clips.size());
        for (size_t c = 0; c < track->clips.size(); ++c) {
            const TimelineClip& clip = track->clips[c];
            ClipRun& clipRun = run.clips.emplace_back();
            // Points into the asset, so the track's clip list must not change while this graph
            // exists.
            clipRun.clip = &clip;
            clipRun.playable = graph_->CreateScriptPlayable(0);
            // Counted in the clip's own time: clip-in 1, duration 3 and time scale 2 give 1 + 3 *
            // 2 = 7.
            graph_->SetDuration(clipRun.playable, clip.clipIn + clip.duration * clip.timeScale);
            graph_->Connect(clipRun.playable, run.mixer, static_cast<int>(c));
            graph_->SetInputWeight(run.mixer, static_cast<int>(c), 0.0f);
            if (clip.asset) clipRun.behaviour = clip.asset->CreateBehaviour(*this, node());
            if (clipRun.behaviour) clipRun.behaviour->OnPlayableCreate(clipRun.playable);
        }
    }
    timelineFired_.assign(asset_->markers.size(), 0);
}

void PlayableDirector::Teardown() {
    if (!graph_) return;
    // Moved out first, so a Teardown from inside a destroy hook finds no graph and returns. The
    // graph itself goes after the hooks, which still get valid playables.
    auto graph = std::move(graph_);
    auto tracks = std::move(tracks_);
    tracks_.clear();
    for (auto& run : tracks) {
        if (run.behaviour) run.behaviour->OnPlayableDestroy(run.mixer);
        for (auto& clip : run.clips)
            if (clip.behaviour) clip.behaviour->OnPlayableDestroy(clip.playable);
    }
    graph->Destroy();
    root_ = Playable::Null();
    graphStarted_ = false;
    // ProcessTrack may still be using references and raw pointers into these runs. Moving a vector
    // keeps its elements in place, so parking it in retired_ keeps them valid.
    if (evaluating_ > 0) retired_.push_back(std::move(tracks));
}

void PlayableDirector::ForEachBehaviour(const std::function<void(PlayableBehaviour&, Playable)>& fn) {
    for (size_t t = 0; t < tracks_.size(); ++t) {
        // Indices, not iterators: a callback may rebuild or stop the director.
        if (tracks_[t].behaviour) fn(*tracks_[t].behaviour, tracks_[t].mixer);
        for (size_t c = 0; t < tracks_.size() && c < tracks_[t].clips.size(); ++c) {
            const auto behaviour = tracks_[t].clips[c].behaviour;
            if (behaviour) fn(*behaviour, tracks_[t].clips[c].playable);
        }
    }
}

void PlayableDirector::RebuildGraph() {
    // A paused director has graphStarted_ false, so it gets the new graph without start hooks.
    // time_ is untouched and playback goes on from the same place.
    const bool running = !isStopped() && graphStarted_;
    if (running) StopBehaviours(0.0);
    Build();
    if (running && isPlaying()) {
        graphStarted_ = true;
        firstPlaybackFrame_ = true;
        ForEachBehaviour([](PlayableBehaviour& b, Playable p) { b.OnGraphStart(p); });
    }
}

FrameData PlayableDirector::BaseFrame(double delta, EvaluationType type, bool timeLooped) const {
    FrameData base;
    base.frameId = frameId_;
    base.deltaTime = delta;
    base.evaluationType = type;
    base.seekOccurred = seeked_;
    base.timeLooped = timeLooped;
    base.effectiveSpeed = graph_ ? graph_->GetSpeed(root_) : 1.0;
    const bool rootPlays = graph_ && graph_->GetPlayState(root_) == PlayState::Playing;
    base.effectivePlayState = isPlaying() && rootPlays ? PlayState::Playing : PlayState::Paused;
    return base;
}

void PlayableDirector::Evaluate() {
    if (!playableGraphValid()) Build();
    // An Evaluate step fires no markers and leaves firstPlaybackFrame_ for the first played one.
    EvaluateStep(time_, 0.0, EvaluationType::Evaluate, false);
}

void PlayableDirector::EvaluateStep(double from, double delta, EvaluationType type, bool timeLooped) {
    if (!graph_) return;
    ++frameId_;
    graph_->SetTime(root_, time_);
    // The root is done while the sequence stands at (or past) its end.
    graph_->SetDone(root_, time_ >= graph_->GetDuration(root_));
    // Built before seeked_ is cleared, so exactly one evaluation reports a seek. A setTime from a
    // callback sets the flag again for the next.
    const FrameData base = BaseFrame(delta, type, timeLooped);
    seeked_ = false;
    const auto keep = weak_from_this().lock();  // a callback may destroy this director's node
    const auto graph = graph_;
    // Counts nested evaluations, and the outermost one frees the retired runs on every way out.
    // Declared after keep, it is destroyed first, so its destructor runs while keep still holds
    // the director.
    struct Running {
        PlayableDirector& director;
        explicit Running(PlayableDirector& d) : director(d) { ++director.evaluating_; }
        ~Running() {
            if (--director.evaluating_ == 0) director.retired_.clear();
        }
    } running(*this);
    for (size_t t = 0; t < tracks_.size() && graph_ == graph; ++t) ProcessTrack(tracks_[t], delta, type, base);
    if (graph_ != graph || !asset_) return;
    if (type == EvaluationType::Playback && !asset_->markers.empty())
        FireMarkers(asset_->markers, timelineFired_, this, node(), root_, from, time_, firstPlaybackFrame_);
    if (type == EvaluationType::Playback) firstPlaybackFrame_ = false;
}

void PlayableDirector::ProcessTrack(TrackRun& run, double delta, EvaluationType type, const FrameData& base) {
    if (run.track->muted) return;
    // EvaluateStep holds the graph, so its address stays its own while the track runs.
    const PlayableGraph* graph = graph_.get();
    auto alive = [&] { return graph_.get() == graph; };
    // The map is searched only when the stamp has moved on; otherwise the weak pointer from the
    // last search serves.
    if (run.bindingStamp != bindingStamp_) {
        const auto it = bindings_.find(run.track);
        run.binding = it == bindings_.end() ? std::weak_ptr<Object>() : it->second;
        run.bindingStamp = bindingStamp_;
    }
    // Held for the frame: a callback may drop the last other owner.
    std::shared_ptr<Object> binding = run.binding.lock();
    if (!engine::IsAlive(binding)) binding.reset();
    Object* playerData = binding.get();
    FrameData mixerFrame = base;
    mixerFrame.effectiveSpeed *= graph_->GetSpeed(run.mixer);
    if (graph_->GetPlayState(run.mixer) == PlayState::Paused) mixerFrame.effectivePlayState = PlayState::Paused;
    // Raw pointers: what a callback tears down lives on until the evaluation is over.
    PlayableBehaviour* const mixer = run.behaviour.get();
    if (mixer) mixer->PrepareFrame(run.mixer, mixerFrame);
    const size_t count = run.clips.size();
    for (size_t c = 0; c < count && alive(); ++c) {
        ClipRun& clip = run.clips[c];
        const TimelineClip& data = *clip.clip;
        // Neighbours are taken by index, so clips must be sorted by start. For clips [1, 3) and
        // [5, 8) the first may extrapolate over 0 to 5, the second from 3 on without end.
        const double gapStart = c == 0 ? 0.0 : run.clips[c - 1].clip->end();
        const double gapEnd = c + 1 < count ? run.clips[c + 1].clip->start : kInfinity;
        double local = 0.0;
        const bool active = LocalTime(data, time_, gapStart, gapEnd, local);
        const bool inside = time_ >= data.start && time_ < data.end();
        // Inside the clip its ease or blend sets the weight; an extrapolated stretch counts fully.
        const float weight = active ? (inside ? data.WeightAt(time_) : 1.0f) : 0.0f;
        FrameData frame = mixerFrame;
        frame.deltaTime = delta * data.timeScale;
        frame.weight = weight;
        frame.effectiveWeight = weight;
        frame.effectiveSpeed *= graph_->GetSpeed(clip.playable) * data.timeScale;
        if (graph_->GetPlayState(clip.playable) == PlayState::Paused) frame.effectivePlayState = PlayState::Paused;
        graph_->SetInputWeight(run.mixer, static_cast<int>(c), weight);
        PlayableBehaviour* const behaviour = clip.behaviour.get();
        if (clip.active && !active) {
            // Cleared before the hook, so a Stop from inside it does not pause this clip a second
            // time.
            clip.active = false;
            FrameData left = frame;
            left.effectivePlayState = PlayState::Paused;
            if (behaviour) behaviour->OnBehaviourPause(clip.playable, left);
            // The clip's last time: its end (or where the sequence left it).
            if (alive()) graph_->SetTime(clip.playable, graph_->GetDuration(clip.playable));
            continue;
        }
        if (!active) continue;
        // Set before the hooks, so OnBehaviourPlay already sees the clip's time.
        graph_->SetTime(clip.playable, local);
        if (!clip.active) {
            // Set before the hook, so a Stop from inside it pauses this clip too.
            clip.active = true;
            if (behaviour) behaviour->OnBehaviourPlay(clip.playable, frame);
            if (!alive()) return;
        }
        if (behaviour) {
            behaviour->PrepareFrame(clip.playable, frame);
            if (!alive()) return;
            behaviour->ProcessFrame(clip.playable, frame, playerData);
        }
    }
    if (!alive()) return;
    // Last, as mixers read the weights and times set in the loop above.
    if (mixer) mixer->ProcessFrame(run.mixer, mixerFrame, playerData);
    if (!alive() || type != EvaluationType::Playback || run.track->markers.empty()) return;
    // Markers go to the bound node, or to the node of a bound component; other objects and no
    // binding leave receivers null and nothing is sent.
    Node* receivers = nullptr;
    if (auto* node = dynamic_cast<Node*>(playerData)) receivers = node;
    else if (auto* component = dynamic_cast<Component*>(playerData)) receivers = component->node();
    FireMarkers(run.track->markers, run.fired, playerData, receivers, run.mixer,
                time_ - delta, time_, firstPlaybackFrame_);
}

void PlayableDirector::FireMarkers(const std::vector<Marker>& markers, std::vector<uint8_t>& fired, Object* context,
                                   Node* receivers, Playable origin, double from, double to, bool firstFrame) {
    if (receivers == nullptr) return;
    const auto keep = receivers->shared();
    for (size_t i = 0; i < markers.size(); ++i) {
        const Marker& m = markers[i];
        // The start is excluded, since the step before has covered it: with steps 0 to 0.5 and 0.5
        // to 1, a marker at 0.5 fires once. The first frame has no step before it and includes its
        // start. A step backwards has from above to, so no marker is in range.
        bool due = firstFrame ? (m.time >= from && m.time <= to) : (m.time > from && m.time <= to);
        if (!due && firstFrame && m.retroactive && m.time < from) due = true;
        if (!due || (m.emitOnce && fired[i])) continue;
        fired[i] = 1;
        const Notification notification{m.signal, m.time, m.retroactive, m.emitOnce, m.asset.get()};
        // A receiver may change the node's components; take them first.
        const auto components = keep->components();
        for (const auto& component : components)
            if (auto* receiver = dynamic_cast<INotificationReceiver*>(component.get());
                receiver && component->IsAlive())
                receiver->OnNotify(origin, notification, context);
    }
}

void PlayableDirector::StopBehaviours(double delta) {
    FrameData left = BaseFrame(delta, EvaluationType::Playback, false);
    left.effectivePlayState = PlayState::Paused;
    const auto graph = graph_;
    for (size_t t = 0; t < tracks_.size() && graph_ == graph; ++t)
        for (size_t c = 0; graph_ == graph && c < tracks_[t].clips.size(); ++c) {
            ClipRun& clip = tracks_[t].clips[c];
            if (!clip.active) continue;
            clip.active = false;
            FrameData frame = left;
            frame.weight = frame.effectiveWeight = graph_->GetInputWeight(tracks_[t].mixer, static_cast<int>(c));
            if (const auto behaviour = clip.behaviour) behaviour->OnBehaviourPause(clip.playable, frame);
        }
    // A pause hook that stopped or rebuilt the director has already seen to the stop hooks;
    // clearing the flag keeps them from running twice.
    if (graph_ != graph || !graphStarted_) return;
    graphStarted_ = false;
    ForEachBehaviour([](PlayableBehaviour& b, Playable p) { b.OnGraphStop(p); });
}

// --- playback ---------------------------------------------------------------------------------

void PlayableDirector::Play() {
    if (isPlaying()) return;
    if (!playableGraphValid()) Build();
    // Set before the start hooks, which may pause or stop the director again; played is then not
    // raised.
    state_ = State::Playing;
    DirectorRegistry::Add(this);
    // Also false after a pause: a resume runs the start hooks again and counts as a first frame,
    // which includes markers exactly at its start.
    if (!graphStarted_) {
        graphStarted_ = true;
        firstPlaybackFrame_ = true;
        ForEachBehaviour([](PlayableBehaviour& b, Playable p) { b.OnGraphStart(p); });
    }
    if (isPlaying()) played.Raise(*this);
}

void PlayableDirector::Pause() {
    if (isStopped()) {
        // A stopped director waits paused on its graph; only a playing one raises paused.
        if (!playableGraphValid()) Build();
        state_ = State::Paused;
        DirectorRegistry::Add(this);
        return;
    }
    if (!isPlaying()) return;
    state_ = State::Paused;
    StopBehaviours(0.0);
    paused.Raise(*this);
}

void PlayableDirector::Stop() {
    const bool wasRunning = !isStopped();
    // A paused director counts as running: its stop hooks have run, but stopped is still raised.
    if (wasRunning) StopBehaviours(0.0);
    state_ = State::Stopped;
    Teardown();
    // Reset after Teardown, so the destroy hooks still see the last time.
    time_ = initialTime;
    if (wasRunning) stopped.Raise(*this);
}

void PlayableDirector::Tick(double scaledDelta, double unscaledDelta) {
    if (!isPlaying() || !playableGraphValid()) return;
    double step = 0.0;
    switch (timeUpdateMode) {
        case DirectorUpdateMode::GameTime: step = scaledDelta; break;
        case DirectorUpdateMode::UnscaledGameTime: step = unscaledDelta; break;
        case DirectorUpdateMode::Manual: return;
    }
    step *= graph_->GetSpeed(root_);
    if (graph_->GetPlayState(root_) == PlayState::Paused) step = 0.0;
    const double from = time_;
    const double length = PlayLength();
    time_ += step;
    if (time_ < length || step < 0.0) {
        EvaluateStep(from, step, EvaluationType::Playback, false);
        return;
    }
    switch (extrapolationMode) {
        case WrapMode::Hold:
            // Playback goes on at the end: later ticks clamp again and evaluate with a delta of 0.
            time_ = length;
            EvaluateStep(from, length - from, EvaluationType::Playback, false);
            break;
        case WrapMode::Loop: {
            // Length 10, at 9.9 with a step of 0.25: time_ is 10.15 and rest 0.15. The first
            // evaluation runs from 9.9 to 10 so that end markers fire, the second from 0 to 0.15.
            // A step of several lengths still wraps once.
            const double rest = length > 0.0 ? std::fmod(time_ - length, length) : 0.0;
            time_ = length;
            EvaluateStep(from, length - from, EvaluationType::Playback, false);
            if (!isPlaying()) return;
            time_ = rest;
            // Includes a marker at exactly 0, which the open start of the range would skip.
            firstPlaybackFrame_ = true;
            EvaluateStep(0.0, rest, EvaluationType::Playback, true);
            break;
        }
        case WrapMode::None:
            time_ = length;
            EvaluateStep(from, length - from, EvaluationType::Playback, false);
            if (isPlaying()) Stop();
            break;
    }
}

void PlayableDirector::OnEnable() {
    if (!isStopped()) DirectorRegistry::Add(this);
    if (playOnAwake) Play();
}

void PlayableDirector::OnDisable() {
    // A disabled director lets go of its graph, as the engine's player does.
    if (!isStopped()) Stop();
    // Stop leaves the registry entry for the next tick to clear, so it is taken out here.
    DirectorRegistry::Remove(this);
}

}  // namespace stalwyn::engine
