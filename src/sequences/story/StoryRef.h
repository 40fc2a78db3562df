#pragma once
// What the story editor keeps about one story: its scene, timeline, overlay and actors, and the
// subtitle records its preview shows. The editor host authors and saves these; the client only
// holds them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/containers/SerializableDictionary.h"
#include "platform/math/MathTypes.h"
#include "platform/engine/ScriptableObject.h"

namespace stalwyn::engine {
class TimelineAsset;
}

namespace stalwyn {

enum class ActorType : int32_t { Role = 0, SceneItem = 1, Weapon = 2 };

class StoryActor {
public:
    std::string actorId;
    ActorType actorType = ActorType::Role;
    std::string displayName;
    std::string templateName;
    SerializableDictionary<std::string, std::string> attachedPoints;
    std::string sceneObjectPath;
    Vector3 scenePosition{0.0f};
    std::string _key;

    /// "<actorId> - <displayName>" as it was at the first use; the same text afterwards.
    const std::string& Key();
};

class StoryRef : public engine::ScriptableObject {
public:
    StoryRef() : ScriptableObject("StoryRef") {}

    std::string storyId;
    std::string storyName;
    std::string sceneName;
    std::shared_ptr<engine::TimelineAsset> timelineAsset;
    /// Where the package form names the timeline (a package location); the timeline itself is
    /// loaded by whoever plays the story.
    std::string timelineLocation;
    std::string overlayPath;
    SerializableDictionary<std::string, std::string> overlayActors;
    SerializableDictionary<std::string, std::string> overlayActorBlackList;
    std::string cameraFollowActorId;
    Vector3 rootPosition{0.0f};
    Vector3 rootRotation{0.0f};
    std::string envLightId;
    std::vector<StoryActor> actors;

    /// "Actor<n>" for the first n from the actor count + 1 up that no actor uses as its id.
    std::string GetNextActorId() const;
};

struct TimeLineSubtitleInfo {
    int32_t id = 0;
    std::string speaker;
    std::string content;
};

}  // namespace stalwyn
