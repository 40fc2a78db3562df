/*
 * Looks up animation lengths and switches track 0 on two skeletons through shared helpers.
 * Duration answers at once and throws when it cannot, while the switches start a coroutine that
 * waits a frame and then quietly gives up or clears the track if something is absent.
 */
#include "lua/libs/login/LoginSkeletal.h"

#include <stdexcept>

#include "platform/reflect/ClassBuilder.h"
#include "platform/skeletal/AnimationState.h"
#include "platform/skeletal/SkeletonAnimation.h"
#include "platform/skeletal/SkeletonData.h"
#include "platform/skeletal/SkeletonDataAsset.h"

namespace stalwyn {

namespace {

// Gives null when the skeleton has no data asset, so callers test one pointer for both cases.
std::shared_ptr<const skeletal::SkeletonData> DataOf(const skeletal::SkeletonAnimation& skeleton) {
    return skeleton.skeletonDataAsset ? skeleton.skeletonDataAsset->GetSkeletonData() : nullptr;
}

}  // namespace

float LoginSkeletal::Duration(const std::shared_ptr<skeletal::SkeletonAnimation>& skeleton,
                              const std::string& name) {
    if (!engine::IsAlive(skeleton)) throw std::runtime_error("the skeleton animation is not set");
    auto data = DataOf(*skeleton);
    const skeletal::Animation* animation = data ? data->FindAnimation(name) : nullptr;
    if (animation == nullptr) throw std::runtime_error("the skeleton has no animation '" + name + "'");
    return animation->duration();
}

void LoginSkeletal::SwitchAnimation1(const std::string& name, bool loop) {
    StartCoroutine(Switch(skeletonAnimation1, name, loop));
}

void LoginSkeletal::SwitchAnimation2(const std::string& name, bool loop) {
    StartCoroutine(Switch(skeletonAnimation2, name, loop));
}

// The parameters are taken by value because the coroutine outlives the call: a reference to the
// caller's string could dangle after the first co_await.
engine::Routine LoginSkeletal::Switch(std::shared_ptr<skeletal::SkeletonAnimation> skeleton,
                                      std::string name, bool loop) {
    co_await engine::NextFrame{};
    // The skeleton may have been destroyed during the wait, so it is checked here and not before.
    if (!engine::IsAlive(skeleton)) co_return;
    skeleton->Initialize();
    skeletal::AnimationState* state = skeleton->state();
    if (state == nullptr) co_return;
    auto data = DataOf(*skeleton);
    // An empty or unknown name serves as a stop request: it empties track 0 instead of raising an
    // error.
    if (name.empty() || !data || data->FindAnimation(name) == nullptr) {
        state->ClearTrack(0);
        co_return;
    }
    auto entry = state->GetCurrent(0);
    // A new entry is started when the track is empty, plays another animation, or holds a finished
    // one that does not loop. Otherwise the running entry keeps its position and only takes the
    // new loop flag, so asking again for an animation that is halfway through does not restart it.
    if (!entry || entry->animation().name() != name || (entry->IsComplete() && !entry->loop()))
        entry = state->SetAnimation(0, name, loop);
    else
        entry->setLoop(loop);
    // The runtime does not mix between entries: a new entry starts at once, as with no mixing.
    if (entry) entry->setTimeScale(1.0f);
}

void RegisterLoginSkeletalType() {
    skeletal::RegisterSkeletonAnimationType();
    reflect::Class<LoginSkeletal>("LoginSkeletal")
        .Base<engine::Component>()
        .Field("skeletonAnimation1", &LoginSkeletal::skeletonAnimation1)
        .Field("skeletonAnimation2", &LoginSkeletal::skeletonAnimation2);
}

}  // namespace stalwyn
