#pragma once
// Track kinds: what a track binds to, how its clips read from a sequence file and the mixer its
// playable runs. The timeline library registers its own kinds (group, activation, animation,
// audio, signal, control); upper layers add theirs by name while they run.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/timeline/PlayableBehaviour.h"

namespace stalwyn::engine {

class TrackAsset;

struct TrackType {
    std::string name;
    /// The component type a track of this kind binds to, or empty for the node itself.
    std::string targetType;
    /// The bound object of this kind on `node`: the node itself, or its component of the target
    /// type (null when it has none).
    std::shared_ptr<Object> (*bindingOn)(Node& node) = nullptr;
    /// A clip's asset from its "asset" object in a sequence file (`path` names the value for
    /// errors, json::JsonError on bad input); null for kinds without clips.
    std::shared_ptr<PlayableAsset> (*readClip)(const nlohmann::json& fields, std::string_view path) = nullptr;
    /// The track mixer's behaviour, or null.
    std::shared_ptr<PlayableBehaviour> (*makeMixer)(PlayableDirector& director, const TrackAsset& track) = nullptr;
    bool isGroup = false;
};

class TrackTypes {
public:
    /// The registered kind of that name, or null.
    static std::shared_ptr<const TrackType> Find(std::string_view name);
    /// Adds or replaces a kind (main thread, before sequences of that kind are read).
    static void Register(TrackType type);
    static void Unregister(std::string_view name);
    /// The node itself, for kinds that bind nodes.
    static std::shared_ptr<Object> NodeBinding(Node& node);
};

}  // namespace stalwyn::engine
