/*
 * Supplies the built-in track kinds with their clip readers, mixers and clip behaviours, and
 * enters them in TrackTypes. A reader checks a clip's JSON and makes its asset; what the clip
 * names is loaded or resolved later, when the director builds its graph. In an evaluation the
 * director sets clip times and weights first, then the mixers turn them into a node's active state
 * or into the inputs of a second graph that feeds an Animator.
 */
#include "platform/timeline/BuiltinTracks.h"

#include <cmath>
#include <typeinfo>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/ClipEventDispatch.h"
#include "platform/engine/Node.h"
#include "platform/json/CheckedJson.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TrackTypes.h"

namespace stalwyn::engine {

namespace {

constexpr size_t kMaxText = 256;

// A missing key reads as an empty text, so the fields are optional; a present one must read as a
// string of at most 256 bytes.
std::string Text(const nlohmann::json& fields, const char* key, std::string_view path) {
    auto it = fields.find(key);
    if (it == fields.end()) return {};
    std::string text = json::As<std::string>(*it, json::Key(path, key));
    if (text.size() > kMaxText) json::Fail(json::Key(path, key), "longer than 256 characters");
    return text;
}

// Also checks that the value is an object, as find() on another JSON type just reports no key and
// a wrong value would read as empty fields.
void OnlyKeys(const nlohmann::json& fields, std::string_view path, std::initializer_list<const char*> keys) {
    if (!fields.is_object()) json::Fail(path, "expected an object");
    for (const auto& item : fields.items()) {
        bool known = false;
        for (const char* key : keys) known = known || item.key() == key;
        if (!known) json::Fail(json::Key(path, item.key().substr(0, kMaxText)), "unknown key");
    }
}

// --- activation -------------------------------------------------------------------------------

class ActivationMixer : public PlayableBehaviour {
public:
    void ProcessFrame(Playable mixer, const FrameData&, Object* playerData) override {
        if (playerData == nullptr || mixer.graph == nullptr) return;
        // Bound nodes are mostly plain nodes: compare the type before the full cast.
        auto* node = typeid(*playerData) == typeid(Node) ? static_cast<Node*>(playerData) : dynamic_cast<Node*>(playerData);
        if (node == nullptr) return;
        bool on = false;
        for (int i = 0; i < mixer.graph->GetInputCount(mixer); ++i) on = on || mixer.graph->GetInputWeight(mixer, i) > 0.0f;
        if (node->activeSelf() != on) node->SetActive(on);
    }
};

// --- animation --------------------------------------------------------------------------------

// --- control ----------------------------------------------------------------------------------

class ControlBehaviour : public PlayableBehaviour {
public:
    explicit ControlBehaviour(std::shared_ptr<Node> source) : source_(source) {}
    void OnBehaviourPlay(Playable, const FrameData&) override {
        for (auto* control : Controls()) control->OnControlTimeStart();
    }
    void OnBehaviourPause(Playable, const FrameData&) override {
        for (auto* control : Controls()) control->OnControlTimeStop();
    }
    void ProcessFrame(Playable p, const FrameData&, Object*) override {
        // The clip playable's own time, set by the director just before: with clip-in 1 and speed
        // 2, three seconds into the clip give 1 + 3 * 2 = 7.
        const double time = p.graph ? p.graph->GetTime(p) : 0.0;
        for (auto* control : Controls()) control->SetTime(time);
    }

private:
    std::vector<ITimeControl*> Controls() {
        std::vector<ITimeControl*> out;
        auto source = source_.lock();
        // Looked up anew at each hook, so components added since the last frame take part; a
        // source that is gone gives an empty list and the hooks do nothing.
        if (!IsAlive(source)) return out;
        keep_ = source;
        for (const auto& component : source->components())
            if (auto* control = dynamic_cast<ITimeControl*>(component.get())) out.push_back(control);
        return out;
    }
    std::weak_ptr<Node> source_;
    std::shared_ptr<Node> keep_;
};

std::shared_ptr<Object> AnimatorOn(Node& node) { return node.GetComponent<Animator>(); }

std::shared_ptr<PlayableAsset> ReadActivation(const nlohmann::json& fields, std::string_view path) {
    OnlyKeys(fields, path, {});
    return std::make_shared<ActivationPlayableAsset>();
}

std::shared_ptr<PlayableAsset> ReadAnimation(const nlohmann::json& fields, std::string_view path) {
    OnlyKeys(fields, path, {"clip"});
    auto asset = std::make_shared<AnimationPlayableAsset>();
    asset->clipLocation = Text(fields, "clip", path);
    return asset;
}

std::shared_ptr<PlayableAsset> ReadControl(const nlohmann::json& fields, std::string_view path) {
    OnlyKeys(fields, path, {"source", "sourcePath"});
    auto asset = std::make_shared<ControlPlayableAsset>();
    asset->sourceGameObject.exposedName = Text(fields, "source", path);
    asset->sourceGameObject.defaultPath = Text(fields, "sourcePath", path);
    return asset;
}

}  // namespace

AnimationTrackMixer::AnimationTrackMixer(PlayableDirector& director, const TrackAsset& track)
    : director_(director), track_(track) {}

AnimationTrackMixer::~AnimationTrackMixer() {
    if (graph_) graph_->Destroy();
}

void AnimationTrackMixer::OnPlayableCreate(Playable) {
    // The binding is read here once, at build time; another binding reaches this mixer with the
    // next build. Without an animator graph_ stays null and ProcessFrame returns at once.
    auto animator = std::dynamic_pointer_cast<Animator>(director_.GetGenericBinding(&track_));
    if (!animator) return;
    graph_ = PlayableGraph::Create(track_.name());
    graph_->SetTimeUpdateMode(DirectorUpdateMode::Manual);
    mixer_ = graph_->CreateMixer(static_cast<int>(track_.clips.size()));
    plays_.assign(track_.clips.size(), {});
    for (size_t i = 0; i < track_.clips.size(); ++i) {
        std::shared_ptr<AnimationClip> clip;
        // Loaded here because the director creates the mixer before it asks the clip assets for
        // their behaviours. A clip that fails to load still takes its input, which keeps the
        // indices of both mixers equal for ProcessFrame.
        if (auto asset = std::dynamic_pointer_cast<AnimationPlayableAsset>(track_.clips[i].asset)) clip = asset->Load();
        plays_[i].clip = clip;
        const Playable p = graph_->CreateClipPlayable(clip);
        graph_->PausePlayable(p);  // the sequence sets its time
        graph_->Connect(p, mixer_, static_cast<int>(i));
    }
    graph_->CreateAnimationOutput(track_.name(), animator.get());
    graph_->SetOutputSource(mixer_);
    animator_ = animator;
}

void AnimationTrackMixer::OnPlayableDestroy(Playable) {
    if (graph_) graph_->Destroy();
    graph_.reset();
}

void AnimationTrackMixer::ProcessFrame(Playable mixer, const FrameData& frame, Object*) {
    if (!graph_ || animator_.expired() || mixer.graph == nullptr) return;
    // After a jump or outside play, times are still stored below but no events are collected. A
    // jump from 1 to 6 raises nothing in that frame, and the next step collects from 6.
    const bool playing = frame.evaluationType == EvaluationType::Playback && !frame.seekOccurred;
    passed_.clear();
    for (int i = 0; i < mixer.graph->GetInputCount(mixer) && i < graph_->GetInputCount(mixer_); ++i) {
        const float weight = mixer.graph->GetInputWeight(mixer, i);
        const double time = mixer.graph->GetTime(mixer.graph->GetInput(mixer, i));
        graph_->SetInputWeight(mixer_, i, weight);
        graph_->SetTime(graph_->GetInput(mixer_, i), time);
        if (static_cast<size_t>(i) >= plays_.size()) continue;
        ClipPlay& play = plays_[static_cast<size_t>(i)];
        // A clip that has just left has weight 0 but is still marked active, so its last stretch
        // counts: last seen at 1.95 in a clip of 2 seconds, it is now at 2.0, where the director
        // put it, and the events in between are collected.
        if (playing && play.clip && (play.active || weight > 0.0f)) {
            // A clip coming in starts from its clip-in, an event there included.
            const double clipIn = track_.clips[static_cast<size_t>(i)].clipIn;
            const float from = play.active ? static_cast<float>(play.lastTime)
                                           : std::nextafter(static_cast<float>(clipIn), -INFINITY);
            CollectPassedEvents(*play.clip, play.clip->length, play.clip->isLooping, from, static_cast<float>(time),
                                passed_);
        }
        play.lastTime = time;
        play.active = weight > 0.0f;
    }
    // Sent after the loop, so that the weights and times of the inputs are in place before a
    // receiver runs.
    if (passed_.empty()) return;
    auto animator = std::dynamic_pointer_cast<Animator>(animator_.lock());
    if (animator && animator->node()) {
        const std::vector<AnimationEvent> events = std::move(passed_);  // a receiver may rebuild the graph
        DispatchClipEvents(*animator->node(), events);
    }
}

double AnimationPlayableAsset::duration() const {
    // Does not load: until Load has run, a clip given by location counts as the default 5 seconds,
    // as does one of length 0.
    return clip && clip->length > 0.0f ? static_cast<double>(clip->length) : kDefaultClipDuration;
}

const std::shared_ptr<AnimationClip>& AnimationPlayableAsset::Load() {
    // A clip set directly wins over the location. A failed load leaves clip null and is tried
    // again at the next call.
    if (!clip && !clipLocation.empty())
        clip = std::dynamic_pointer_cast<AnimationClip>(PlayableDirector::ResolveAsset(clipLocation, keep_));
    return clip;
}

std::shared_ptr<PlayableBehaviour> AnimationPlayableAsset::CreateBehaviour(PlayableDirector&, Node*) {
    // The mixer drives the clip, so there is no behaviour; loading here covers a track without an
    // animator, where the mixer returned before its loop.
    Load();
    return nullptr;
}

std::shared_ptr<PlayableBehaviour> ControlPlayableAsset::CreateBehaviour(PlayableDirector& director, Node*) {
    // Resolved once per build; a reference to something other than a Node gives a behaviour
    // without a source.
    return std::make_shared<ControlBehaviour>(std::dynamic_pointer_cast<Node>(sourceGameObject.Resolve(director)));
}

void RegisterBuiltinTracks() {
    if (TrackTypes::Find("Group")) return;
    auto kind = [](const char* name) {
        TrackType type;
        type.name = name;
        return type;
    };
    TrackType group = kind("Group");
    group.isGroup = true;
    TrackTypes::Register(std::move(group));
    TrackType activation = kind("Activation");
    activation.bindingOn = &TrackTypes::NodeBinding;
    activation.readClip = &ReadActivation;
    activation.makeMixer = [](PlayableDirector&, const TrackAsset&) -> std::shared_ptr<PlayableBehaviour> {
        return std::make_shared<ActivationMixer>();
    };
    TrackTypes::Register(std::move(activation));
    TrackType animation = kind("Animation");
    animation.targetType = "Animator";
    animation.bindingOn = &AnimatorOn;
    animation.readClip = &ReadAnimation;
    animation.makeMixer = [](PlayableDirector& d, const TrackAsset& t) -> std::shared_ptr<PlayableBehaviour> {
        return std::make_shared<AnimationTrackMixer>(d, t);
    };
    TrackTypes::Register(std::move(animation));
    TrackType signal = kind("Signal");
    signal.bindingOn = &TrackTypes::NodeBinding;
    TrackTypes::Register(std::move(signal));
    // No binding: the node comes from each clip's exposed reference, so one track can drive
    // several nodes.
    TrackType control = kind("Control");
    control.readClip = &ReadControl;
    TrackTypes::Register(std::move(control));
}

}  // namespace stalwyn::engine
