#pragma once
// Event clips: a clip names an operation of its handler's table and holds its argument texts.
// When the clip starts playing its behaviour runs the operation's play step, which may hand back
// a per-frame step; that step runs on every processed frame until it reports completion (or the
// graph stops). The operation's ending step runs when the clip really ends: it played out to its
// end, or the whole sequence did. A pause in the middle of a clip, or a stop before its end, runs
// no ending step. A key the table lacks does nothing, silently.
//
// A track kind whose clips are event clips hands its bound node to them when its mixer is made
// (before their playables), and each clip copies its template behaviour into every playable.
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Node.h"
#include "platform/timeline/PlayableBehaviour.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"

namespace stalwyn {

using EventArgs = std::vector<std::string>;

/// A clip's playable as the operation steps see it: the handle and the graph's resolver (the
/// director playing it; null once it is gone).
struct EventPlayable {
    engine::Playable playable;
    engine::PlayableDirector* resolver = nullptr;
    /// Seconds since the clip's start.
    double time() const;
    double duration() const;
};

/// Runs on each processed frame; true when finished.
using EventFrameStep =
    std::function<bool(const EventPlayable&, const engine::FrameData&, engine::Node* target, const EventArgs&)>;

struct MethodInfo {
    /// Display name of the operation.
    std::string name;
    /// Names of its parameters, for authoring.
    std::vector<std::string> args;
    /// Play step: the per-frame step to run from now on, or an empty one.
    std::function<EventFrameStep(const EventPlayable&, engine::Node* target, const EventArgs&)> op;
    /// Ending step; may be empty.
    std::function<void(const EventPlayable&, engine::Node* target, const EventArgs&)> ed;
};

/// A handler's operations by key, in the order they were listed.
class OperationTable {
public:
    OperationTable(std::initializer_list<std::pair<std::string, MethodInfo>> entries) : entries_(entries) {}
    /// The operation of that key, or null.
    const MethodInfo* Find(std::string_view key) const;
    const std::vector<std::pair<std::string, MethodInfo>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, MethodInfo>> entries_;
};

class IEventHandler {
public:
    virtual ~IEventHandler() = default;
    /// The handler class's one table, built at first use.
    virtual const OperationTable& Ops() const = 0;
};

class BaseEventBehaviour : public engine::PlayableBehaviour {
public:
    /// The target node, handed in by the clip.
    std::weak_ptr<engine::Node> binding;
    /// Operation key and argument texts, as authored.
    std::string method;
    EventArgs args;
    /// The running per-frame step, or null.
    std::shared_ptr<const EventFrameStep> OnProcessFrame;
    /// The argument texts the steps receive, prepared once per behaviour (absent until then).
    std::optional<EventArgs> actual_args;
    /// The director playing the clip.
    std::weak_ptr<engine::PlayableDirector> resolver;

    virtual const IEventHandler& Handler() const = 0;
    /// actual_args := args.
    virtual void PrepareActualArgs() { actual_args = args; }

    void OnGraphStart(engine::Playable) override {}
    void OnGraphStop(engine::Playable) override;
    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& frame) override;
    void OnBehaviourPause(engine::Playable playable, const engine::FrameData& frame) override;
    void ProcessFrame(engine::Playable playable, const engine::FrameData& frame, engine::Object* playerData) override;

    /// Whether a pause of the clip is its real end: it is paused with its time plus the frame's
    /// delta at (or, within a rounding step, just short of) its duration, or the graph's root
    /// playable is done.
    bool ReallyEnded(engine::Playable playable, const engine::FrameData& frame) const;

protected:
    BaseEventBehaviour() = default;
    BaseEventBehaviour(const BaseEventBehaviour&) = default;
    BaseEventBehaviour& operator=(const BaseEventBehaviour&) = default;

private:
    EventPlayable Context(engine::Playable playable) const;
};

/// The clip asset of an event behaviour class T: each playable runs a copy of `template_`
/// (whose `method` and `args` the author sets) with the clip's bound node.
template <class T>
class BaseEventClip : public engine::PlayableAsset {
public:
    /// The behaviour every playable of the clip starts as.
    T template_;
    /// The node handed over by the clip's track.
    std::weak_ptr<engine::Node> binding;

    uint32_t clipCaps() const override { return engine::kClipCapsNone; }
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector& director,
                                                               engine::Node*) override {
        auto behaviour = std::make_shared<T>(template_);
        if (auto self = director.weak_from_this().lock())
            behaviour->resolver = std::static_pointer_cast<engine::PlayableDirector>(self);
        InitBehaviour(*behaviour);
        return behaviour;
    }
    virtual void InitBehaviour(T& behaviour) { behaviour.binding = binding; }
    virtual void InitBinding(const std::shared_ptr<engine::Node>& node) { binding = node; }
};

/// The mixer of an event track: no logic of its own.
class EventMixerBehaviour : public engine::PlayableBehaviour {};

/// The track side of event clips of class T.
template <class T>
struct BaseEventTrack {
    /// A track kind's mixer factory: hands the node the director binds to the track to every
    /// event clip of the track (clearing it on clips of an unbound track, so that a clip never
    /// keeps the node of another sequence instance), then makes the mixer.
    static std::shared_ptr<engine::PlayableBehaviour> CreateTrackMixer(engine::PlayableDirector& director,
                                                                       const engine::TrackAsset& track) {
        const auto node = std::dynamic_pointer_cast<engine::Node>(director.GetGenericBinding(&track));
        for (const auto& clip : track.clips)
            if (auto* asset = dynamic_cast<BaseEventClip<T>*>(clip.asset.get())) asset->InitBinding(node);
        return std::make_shared<EventMixerBehaviour>();
    }
};

/// Reads an event clip's "method" and "args" from its "asset" object in a sequence file into
/// `behaviour` (json::JsonError on bad input; `path` names the object).
void ReadEventFields(const nlohmann::json& fields, std::string_view path, BaseEventBehaviour& behaviour);

}  // namespace stalwyn
