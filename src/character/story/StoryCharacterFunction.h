#pragma once
// The scripts' story-character library: plays separately loaded clips on a story role's
// `StoryRoleAnimPlayer`. A null node does nothing; a node without the player logs the error
// "GetStoryRoleAnimPlayer is Null" (with the node as the message) and does nothing.
#include <memory>
#include <string>

#include "platform/engine/Node.h"

namespace stalwyn::character {

class StoryCharacterFunction {
public:
    using NodePtr = std::shared_ptr<engine::Node>;
    static void PlayOrLoadThenPlay(const NodePtr& node, const std::string& packPath, const std::string& assetName,
                                   float fadeTime, bool isLock);
    static void FadeSeparateAnimation(const NodePtr& node, float fadeTime, bool isLock);
    static void FadeAnimatorController(const NodePtr& node, float fadeTime);
};

}  // namespace stalwyn::character
