#pragma once
// Track kinds of skill tracks. A plain skill track (DTBaseTrackAsset) runs the default mixer: its
// clips' playables feed a mixer without behaviour. A typed one (DTBaseTypedTrackAsset<T>) runs a
// T as its mixer, made with the track as its asset; the director gives that mixer one input per
// clip.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/timeline/TrackTypes.h"
#include "sequences/skill/DTBaseBehaviour.h"

namespace stalwyn {

struct DTBaseTrackAsset {
    using ClipReader = std::shared_ptr<engine::PlayableAsset> (*)(const nlohmann::json& fields, std::string_view path);
    using Binding = std::shared_ptr<engine::Object> (*)(engine::Node& node);

    /// The kind record of a plain skill track; a null `bindingOn` binds the node itself.
    static engine::TrackType Kind(std::string name, ClipReader readClip, std::string targetType = {},
                                  Binding bindingOn = nullptr) {
        engine::TrackType type;
        type.name = std::move(name);
        type.targetType = std::move(targetType);
        type.bindingOn = bindingOn ? bindingOn : &engine::TrackTypes::NodeBinding;
        type.readClip = readClip;
        return type;
    }
};

template <class T>
struct DTBaseTypedTrackAsset {
    static_assert(std::is_base_of_v<DTBaseBehaviour, T>);

    static std::shared_ptr<engine::PlayableBehaviour> CreateTrackMixer(engine::PlayableDirector&,
                                                                       const engine::TrackAsset& track) {
        return DTBaseBehaviour::CreatePlayable<T>(&track);
    }

    static engine::TrackType Kind(std::string name, DTBaseTrackAsset::ClipReader readClip,
                                  std::string targetType = {}, DTBaseTrackAsset::Binding bindingOn = nullptr) {
        engine::TrackType type = DTBaseTrackAsset::Kind(std::move(name), readClip, std::move(targetType), bindingOn);
        type.makeMixer = &CreateTrackMixer;
        return type;
    }
};

}  // namespace stalwyn
