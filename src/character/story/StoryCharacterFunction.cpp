/*
 * Finds the StoryRoleAnimPlayer on a node and forwards each call to it, keeping no state.
 */
#include "character/story/StoryCharacterFunction.h"

#include "character/story/StoryRoleAnimPlayer.h"
#include "core/log/Log.h"

namespace stalwyn::character {

namespace {

// A null or dead node returns null silently; only a live one without the component is logged.
std::shared_ptr<StoryRoleAnimPlayer> PlayerOf(const std::shared_ptr<engine::Node>& node) {
    if (!engine::IsAlive(node)) return nullptr;
    auto player = node->GetComponent<StoryRoleAnimPlayer>();
    if (!player) Log::LogError("GetStoryRoleAnimPlayer is Null", node->name());
    return player;
}

}  // namespace

void StoryCharacterFunction::PlayOrLoadThenPlay(const NodePtr& node, const std::string& packPath,
                                                const std::string& assetName, float fadeTime, bool isLock) {
    auto player = PlayerOf(node);
    if (!player) return;
    // Load has to come first, since it replaces the clip that the fade plays. If it yields no
    // clip, the fade only calls PlayAnimatorController.
    player->Load(packPath, assetName);
    player->FadeSeparateAnimation(fadeTime, isLock);
}

void StoryCharacterFunction::FadeSeparateAnimation(const NodePtr& node, float fadeTime, bool isLock) {
    if (auto player = PlayerOf(node)) player->FadeSeparateAnimation(fadeTime, isLock);
}

void StoryCharacterFunction::FadeAnimatorController(const NodePtr& node, float fadeTime) {
    if (auto player = PlayerOf(node)) player->FadeAnimatorController(fadeTime);
}

}  // namespace stalwyn::character
