#pragma once
// What the story editor shows for a story: its actors placed at their scene positions below a
// root at the story's root placement (role actors as the units of a preview squad), the story's
// timeline bound to them by track group and played, and its subtitles shown through a
// StoryUIRoot whose talk panel is the UI package "StoryTalk".
//
// A preview lives on the root node it makes (named "Story_" + story id); destroying the node
// ends it and lets go of everything it loaded.
//
// Root node layout:
//   Story_<id>          StoryPreview, RoleUnitControl, PlayableDirector, TimeLineEventBehaviour,
//                       TimeLineLuaBehaviour
//     <actorId> ...     one node per actor, in the story's order
//     StoryUIRoot       StoryUIRoot
//       Stage Camera        Camera
//       UIPanel_StoryTalk   UIPanel (package "StoryTalk", component "Main")
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/Component.h"

namespace stalwyn::engine {
class Node;
class PlayableDirector;
}  // namespace stalwyn::engine

namespace stalwyn {

class RoleUnitControl;
class StoryRef;
class StoryUIRoot;

class StoryPreviewError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class StoryPreview : public engine::Component {
public:
    static constexpr const char* kTalkPackage = "StoryTalk";
    static constexpr const char* kTalkComponent = "Main";

    StoryPreview() : Component("StoryPreview") {}

    /// Loads the story at package location `location`, reads its Lua configuration (the
    /// subtitles) from the package folder `configFolder`, builds the preview and starts its
    /// timeline. Nothing is left behind when it fails: a story, timeline or actor template that
    /// does not load throws StoryPreviewError, a configuration that is refused StoryConfigError.
    static std::shared_ptr<engine::Node> Open(const std::string& location, const std::string& configFolder);

    const std::shared_ptr<StoryRef>& story() const { return story_; }
    const std::shared_ptr<StoryUIRoot>& uiRoot() const { return uiRoot_; }

protected:
    /// Hands a subtitle that waits for the talk panel's UI to it once the UI is made.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Build(const std::string& configFolder);
    void PlaceActors();
    void BindTimeline(engine::PlayableDirector& director);
    void MakeUIRoot(const std::string& configFolder);

    std::shared_ptr<StoryRef> story_;
    std::shared_ptr<void> storyHandle_;
    std::shared_ptr<void> timelineKeep_;
    std::shared_ptr<StoryUIRoot> uiRoot_;
};

}  // namespace stalwyn
