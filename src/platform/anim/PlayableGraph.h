#pragma once
// The playable graph: clip playables, mixers and layer mixers connected input to output, whose
// roots feed animation outputs bound to animators. Time lives on the playables (double seconds);
// while a graph plays, each evaluation advances every playing playable by the time step times the
// product of the speeds from the output down to it, flags playables that reach their duration as
// done and raises the events of the clips whose time passes them. No pose is computed.
//
// Graphs update on the game clock, the unscaled clock or only when evaluated by hand; the
// animation library's tick evaluates the playing ones once per frame in the Animation phase.
// Playables are handles into their graph: a handle of a destroyed playable (or of a destroyed
// graph) is no longer valid, and every operation on it does nothing or answers the default.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace stalwyn::engine {

class Animator;
class PlayableGraph;

enum class DirectorUpdateMode { GameTime = 0, UnscaledGameTime = 1, Manual = 2 };
enum class PlayState { Paused = 0, Playing = 1 };
/// Script: a playable that only carries time, speed and inputs for a behaviour kept by its owner
/// (the sequence director's clips and track mixers).
enum class PlayableKind : uint8_t { Clip, Mixer, LayerMixer, Script };

struct Playable {
    PlayableGraph* graph = nullptr;
    uint32_t index = 0;
    uint32_t generation = 0;

    static Playable Null() { return {}; }
    bool IsNull() const { return graph == nullptr; }
    bool IsValid() const;
    friend bool operator==(const Playable&, const Playable&) = default;
};

class PlayableGraph : public std::enable_shared_from_this<PlayableGraph> {
public:
    explicit PlayableGraph(std::string name);
    ~PlayableGraph();
    PlayableGraph(const PlayableGraph&) = delete;
    PlayableGraph& operator=(const PlayableGraph&) = delete;

    /// A graph that plays on the library's tick once `Play` was called.
    static std::shared_ptr<PlayableGraph> Create(std::string name);

    const std::string& name() const { return name_; }
    bool IsValid() const { return valid_; }
    /// Destroys every playable and output; the graph stays invalid afterwards.
    void Destroy();

    void SetTimeUpdateMode(DirectorUpdateMode mode) { updateMode_ = mode; }
    DirectorUpdateMode GetTimeUpdateMode() const { return updateMode_; }
    void Play() { playing_ = valid_; }
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }

    /// Advances the graph by `deltaTime` seconds (0 shows the present times) and counts the call.
    void Evaluate(float deltaTime = 0.0f);
    int64_t evaluateCount() const { return evaluateCount_; }

    Playable CreateClipPlayable(std::shared_ptr<AnimationClip> clip);
    Playable CreateMixer(int inputCount = 0);
    Playable CreateLayerMixer(int inputCount = 0);
    Playable CreateScriptPlayable(int inputCount = 0);

    /// Connects output 0 of `source` to input `port` of `destination`; false when either is
    /// invalid, the port does not exist or is taken, `source` already feeds something, or the
    /// link would close a cycle.
    bool Connect(Playable source, Playable destination, int port);
    void Disconnect(Playable destination, int port);

    /// Destroys `root` and every playable feeding it.
    void DestroySubgraph(Playable root);
    void DestroyPlayable(Playable playable);

    /// The animation output `name` bound to `animator`, fed by `source`.
    void CreateAnimationOutput(std::string outputName, Animator* animator);
    void SetOutputSource(Playable source);
    Playable GetOutputSource() const { return outputSource_; }
    const std::string& outputName() const { return outputName_; }
    Animator* outputAnimator() const { return outputAnimator_; }

    // Per playable.
    PlayableKind GetKind(Playable p) const;
    int GetInputCount(Playable p) const;
    void SetInputCount(Playable p, int count);
    Playable GetInput(Playable p, int port) const;
    float GetInputWeight(Playable p, int port) const {
        const Input* in = InputAt(p, port);
        return in ? in->weight : 0.0f;
    }
    void SetInputWeight(Playable p, int port, float weight) {
        if (Input* in = InputAt(p, port)) in->weight = weight;
    }
    double GetTime(Playable p) const {
        const Node* n = Get(p);
        return n ? n->time : 0.0;
    }
    void SetTime(Playable p, double time) {
        if (Node* n = Get(p)) n->time = time;
    }
    double GetSpeed(Playable p) const {
        const Node* n = Get(p);
        return n ? n->speed : 1.0;
    }
    void SetSpeed(Playable p, double speed) {
        if (Node* n = Get(p)) n->speed = speed;
    }
    PlayState GetPlayState(Playable p) const {
        const Node* n = Get(p);
        return n && n->playing ? PlayState::Playing : PlayState::Paused;
    }
    void PlayPlayable(Playable p) {
        if (Node* n = Get(p)) n->playing = true;
    }
    void PausePlayable(Playable p) {
        if (Node* n = Get(p)) n->playing = false;
    }
    bool IsDone(Playable p) const {
        const Node* n = Get(p);
        return n && n->done;
    }
    void SetDone(Playable p, bool done) {
        if (Node* n = Get(p)) n->done = done;
    }
    double GetDuration(Playable p) const {
        const Node* n = Get(p);
        return n ? n->duration : std::numeric_limits<double>::infinity();
    }
    void SetDuration(Playable p, double duration) {
        if (Node* n = Get(p)) n->duration = duration;
    }
    const std::shared_ptr<AnimationClip>& GetClip(Playable p) const;
    void SetApplyFootIK(Playable p, bool on);
    void SetApplyPlayableIK(Playable p, bool on);

    // Layer mixers.
    bool IsLayerAdditive(Playable p, int layer) const;
    void SetLayerAdditive(Playable p, int layer, bool additive);
    /// A layer mask as data: the names of the transforms the layer drives (empty: all).
    void SetLayerMaskFromNames(Playable p, int layer, std::vector<std::string> names);
    const std::vector<std::string>& GetLayerMask(Playable p, int layer) const;

    /// Live playables.
    size_t playableCount() const { return live_; }
    /// Root playables are the live ones that feed no other playable, counted in slot order (a
    /// graph's first playable is root 0 until something takes it as an input).
    int GetRootPlayableCount() const;
    /// Root playable `index`; null when there is none.
    Playable GetRootPlayable(int index) const;

private:
    static constexpr uint32_t kNone = 0xffffffffu;
    // What every evaluation reads: the source and weight of each input. The inputs of every
    // playable live in one array (`inputs_`), each playable owning a contiguous run of it.
    struct Input {
        uint32_t source = kNone;
        float weight = 0.0f;
    };
    // Read only by layer-mixer calls; kept beside `inputs_`, index for index.
    struct LayerInput {
        bool additive = false;
        std::vector<std::string> mask;
    };
    // What every evaluation reads, two playables to a cache line; the links of each playable
    // live beside it in `links_`, index for index.
    struct Node {
        double time = 0.0;
        double speed = 1.0;
        double duration = std::numeric_limits<double>::infinity();
        uint32_t generation = 1;
        bool alive = false;
        bool playing = true;
        bool done = false;
        PlayableKind kind = PlayableKind::Clip;
    };
    struct Links {
        uint32_t output = kNone;  // the playable this one feeds
        int outputPort = -1;
        uint32_t inputsAt = 0;  // first input in `inputs_`
        uint32_t inputCount = 0;
        uint32_t inputCapacity = 0;
        bool footIK = true;
        bool playableIK = false;
    };

    friend struct Playable;
    Node* Get(Playable p) {
        if (p.graph != this || p.index >= nodes_.size()) return nullptr;
        Node& n = nodes_[p.index];
        return n.alive && n.generation == p.generation ? &n : nullptr;
    }
    const Node* Get(Playable p) const { return const_cast<PlayableGraph*>(this)->Get(p); }
    Links& L(const Node& n) { return links_[static_cast<size_t>(&n - nodes_.data())]; }
    const Links& L(const Node& n) const { return links_[static_cast<size_t>(&n - nodes_.data())]; }
    Input* InputAt(Playable p, int port) {
        if (!Get(p)) return nullptr;
        const Links& l = links_[p.index];
        if (port < 0 || static_cast<uint32_t>(port) >= l.inputCount) return nullptr;
        return &inputs_[l.inputsAt + static_cast<uint32_t>(port)];
    }
    const Input* InputAt(Playable p, int port) const { return const_cast<PlayableGraph*>(this)->InputAt(p, port); }
    Input* InputsOf(const Node& n) { return inputs_.data() + L(n).inputsAt; }
    Playable Make(PlayableKind kind);
    Playable HandleOf(uint32_t index) const { return {const_cast<PlayableGraph*>(this), index, nodes_[index].generation}; }
    void Release(uint32_t index);
    /// Gives node `index` room for `count` inputs, moving its run to the end of `inputs_` when
    /// it outgrows its own.
    void ReserveInputs(uint32_t index, uint32_t count);
    /// Drops the runs of dead playables and the room left behind by moved ones.
    void CompactInputs();
    void Advance(uint32_t index, double step);
    void RaiseEvents(const AnimationClip& clip, double from, double to);

    std::string name_;
    bool valid_ = true;
    bool playing_ = false;
    DirectorUpdateMode updateMode_ = DirectorUpdateMode::GameTime;
    int64_t evaluateCount_ = 0;
    std::vector<Node> nodes_;
    std::vector<Links> links_;
    std::vector<std::shared_ptr<AnimationClip>> clips_;  // per node; set on clip playables only
    std::vector<Input> inputs_;
    std::vector<LayerInput> layers_;  // beside inputs_
    size_t unusedInputs_ = 0;         // entries of inputs_ no live playable owns
    std::vector<uint32_t> free_;
    std::vector<uint32_t> scratch_;
    struct Frame {
        uint32_t index;
        double step;
        float weight;
    };
    std::vector<Frame> stack_;
    size_t live_ = 0;
    std::string outputName_;
    Animator* outputAnimator_ = nullptr;
    Playable outputSource_;
};

}  // namespace stalwyn::engine
