// Skeletal avatars in UI: loads by location, by pack and name and asynchronously, reuse by graph,
// flip and scale, the track-0 play rules, durations, bone effects and what the node's end gives
// back.
#include <gtest/gtest.h>

#include "assets/package/ResourceLoader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/skeletal/BoneFollower.h"
#include "platform/skeletal/SkeletonAnimation.h"
#include "ui/WidgetManager.h"
#include "ui/graph/SceneContentFixture.h"
#include "ui/graph/UiNodeWrapper.h"
#include "ui/models/RenderImageView.h"
#include "ui/models/SkeletalAvatarBehaviour.h"
#include "ui/models/WidgetRenderImage.h"

namespace stalwyn {
namespace {

using test::SceneContentTest;
// Puts skeletal avatars on the fixture's graph through WidgetManager and then reads the node, its
// SkeletalAvatarBehaviour and the animation state behind it. A graph shows one thing at a time
// through its wrapper, so adding something else replaces the avatar or supersedes one still
// loading. Time moves only when a test steps it, mostly by 0.1 s a frame, which makes track times
// and completions countable. Destroyed nodes are checked after a further step.
constexpr const char* kHero = "assets/res/spine/hero";

TEST_F(SceneContentTest, AvatarFlipsAndScalesAndIsReusedByLocation) {
    auto node = WidgetManager::AddUISkeletal(graph_, kHero, 2.0f, true);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->name(), "hero");
    EXPECT_EQ(node->localScale(), Vector3(-2, 2, 1));  // (-2, 2, 2) over the asset scale 1, z unused
    auto avatar = node->GetComponent<SkeletalAvatarBehaviour>();
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->ownerGraph.lock(), graph_);
    EXPECT_EQ(avatar->assetLocation, kHero);
    EXPECT_EQ(graph_->gowrapper->wrapTarget(), node);
    // Scale and flip differ from the first call, yet the same node comes back: reuse goes by graph
    // and location, not by the other arguments.
    EXPECT_EQ(WidgetManager::AddUISkeletal(graph_, kHero, 5.0f, false), node);
    EXPECT_EQ(node->localScale(), Vector3(-2, 2, 1));  // not applied again
}

TEST_F(SceneContentTest, AvatarByPackAndNameHoldsItsIdUntilTheNodeGoes) {
    auto node = WidgetManager::AddUISkeletalAni(graph_, "assets/res/spine/hero.assetpack", "Hero", 1.0f, "idle", true, false);
    ASSERT_NE(node, nullptr);
    auto avatar = node->GetComponent<SkeletalAvatarBehaviour>();
    EXPECT_GT(avatar->loadHandler, 0);
    // Copied now, because the field is reset to -1 when the node goes and the loader has to be
    // asked about the old id.
    const int64_t id = avatar->loadHandler;
    // The animation name and loop flag given at creation are already playing on track 0, without a
    // separate Play call.
    auto entry = avatar->SkeletalAnimation()->state()->GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animation().name(), "idle");
    EXPECT_TRUE(entry->loop());
    engine::Object::Destroy(node);
    Step();
    // The local pointer keeps the component readable after its node is destroyed.
    EXPECT_EQ(avatar->loadHandler, -1);
    EXPECT_FALSE(ResourceLoader::HoldsAsset(id));
}

// Effect, avatar and render image take over the same graph in turn. The two earlier nodes must die
// and the wrapper must go, since the render image is set as the graph's native object directly.
TEST_F(SceneContentTest, AvatarOrRenderImageReplacesWhatTheGraphShowed) {
    auto effect = WidgetManager::AddParticle(graph_, "assets/res/fx/glow", 1.0f);
    auto avatar = WidgetManager::AddUISkeletal(graph_, kHero, 1.0f, false);
    ASSERT_NE(avatar, nullptr);
    auto image = WidgetRenderImage::Create(graph_);
    Step();
    EXPECT_FALSE(engine::IsAlive(effect));
    EXPECT_FALSE(engine::IsAlive(avatar));
    EXPECT_EQ(graph_->gowrapper, nullptr);
    EXPECT_EQ(graph_->nativeObject(), image->image());
    image->Dispose();
}

TEST_F(SceneContentTest, MissingSkeletonLogsAndCreatesNothing) {
    EXPECT_EQ(WidgetManager::AddUISkeletal(graph_, "assets/res/spine/nobody", 1.0f, false), nullptr);
    // A load by location logs the location alone; one by pack and name logs both, separated by a
    // space.
    EXPECT_EQ(log->Count("Erro SkeletalAvatarBehaviour: SkeletonDataAsset Loader Error : assets/res/spine/nobody"), 1u);
    EXPECT_EQ(WidgetManager::AddUISkeletal(graph_, "assets/res/spine/nobody.assetpack", "Nobody", 1.0f, false), nullptr);
    EXPECT_EQ(log->Count("Erro SkeletalAvatarBehaviour: SkeletonDataAsset Loader Error : assets/res/spine/nobody.assetpack Nobody"), 1u);
    // A failed load leaves no empty wrapper behind on the graph.
    EXPECT_EQ(graph_->gowrapper, nullptr);
    EXPECT_EQ(WidgetManager::GetSkeletalAnimationDuration(nullptr, "idle"), -1.0f);
}

TEST_F(SceneContentTest, PlayRulesOnTrackZero) {
    auto node = WidgetManager::AddUISkeletal(graph_, kHero, 1.0f, false);
    auto avatar = node->GetComponent<SkeletalAvatarBehaviour>();
    auto* state = avatar->SkeletalAnimation()->state();
    int completions = 0;
    avatar->Play("idle", true, nullptr);
    auto looping = state->GetCurrent(0);
    // Six steps of 0.1 s put the track at 0.6 s. The same entry with that time after the second
    // Play shows that the loop was neither replaced nor rewound.
    Step(6, 0.1f);
    avatar->Play("idle", true, [&] { ++completions; });  // already playing: kept
    EXPECT_EQ(state->GetCurrent(0), looping);
    EXPECT_NEAR(looping->trackTime(), 0.6f, 1e-4);
    Step(20, 0.1f);
    EXPECT_EQ(completions, 0);  // a looping play never calls on-complete

    avatar->Play("attack", false, [&] { ++completions; });
    auto once = state->GetCurrent(0);
    EXPECT_NE(once, looping);
    // attack lasts 0.5 s, as the duration check below reads, so 0.6 s carries it past its end
    // once.
    Step(6, 0.1f);
    EXPECT_EQ(completions, 1);
    avatar->Play("attack", false, nullptr);  // completed one-shot: starts again
    // The animation is the same but the entry is new, with its time back at 0; a finished one-shot
    // does not count as still playing.
    EXPECT_NE(state->GetCurrent(0), once);
    EXPECT_EQ(state->GetCurrent(0)->trackTime(), 0.0f);

    // A one-shot with a callback, then a looping play of it: the held callback is dropped.
    avatar->Play("idle", false, [&] { ++completions; });
    // The looping play must also clear the callback held for the one-shot, otherwise the 3 s that
    // follow could raise the count to 2.
    avatar->Play("idle", true, nullptr);
    Step(30, 0.1f);
    EXPECT_EQ(completions, 1);

    avatar->Play("dance", true, nullptr);  // unknown: the track is cleared
    EXPECT_EQ(state->GetCurrent(0), nullptr);
    WidgetManager::SetSkeletalAnimationSpeed(node, 2.0f);
    EXPECT_EQ(state->timeScale(), 2.0f);
    // The speed is 2 by now and the result is still 0.5 and not 0.25: the duration is the
    // animation's own, regardless of time scale.
    EXPECT_FLOAT_EQ(WidgetManager::GetSkeletalAnimationDuration(node, "attack"), 0.5f);
    // An unknown animation gives -1, the same answer as a null node.
    EXPECT_EQ(WidgetManager::GetSkeletalAnimationDuration(node, "dance"), -1.0f);
    EXPECT_EQ(WidgetManager::GetSkeletalAnimationDuration(node, ""), -1.0f);
}

TEST_F(SceneContentTest, WidgetManagerCompletionRunsWhenTheOneShotEnds) {
    auto node = WidgetManager::AddUISkeletal(graph_, kHero, 1.0f, false);
    int done = 0;
    WidgetManager::SetSkeletalAnimation(node, "attack", false, [&] { ++done; });
    // One second is twice the length of attack, so a callback that fired again after the end would
    // be counted.
    Step(10, 0.1f);
    EXPECT_EQ(done, 1);
}

TEST_F(SceneContentTest, BoneEffectFollowsTheBoneAboveTheAvatarsSortingOrder) {
    auto node = WidgetManager::AddUISkeletal(graph_, kHero, 1.0f, false);
    auto avatar = node->GetComponent<SkeletalAvatarBehaviour>();
    // Sorting order and layer are set before the effect is requested, so the values read from it
    // later must have been taken over from the avatar.
    avatar->SkeletalAnimation()->renderer()->sortingOrder = 100;
    node->setLayer(5);
    auto wrapper = std::dynamic_pointer_cast<UiNodeWrapper>(graph_->gowrapper);
    // The count before the effect is the baseline: its arrival must make the wrapper collect its
    // renderers again, or the new ones would be missing from its list.
    const int caches = wrapper->cacheCount();
    WidgetManager::SetSkeletalBoneEffect(node, "hand", "assets/res/fx/sparkle");
    // The effect loads asynchronously and appears as a child of the avatar's node, so its name is
    // what the wait looks for.
    ASSERT_TRUE(StepUntil([&] { return node->Find("Sparkle") != nullptr; }));
    auto effect = node->Find("Sparkle");
    EXPECT_EQ(effect->Find("b")->layer(), 5);
    EXPECT_EQ(effect->Find("a")->GetComponent<render::MeshRenderer>()->sortingOrder, 100);
    // The parts read 100 and 105: neither falls below the avatar's order and the gap between them
    // survives.
    EXPECT_EQ(effect->Find("b")->GetComponent<render::MeshRenderer>()->sortingOrder, 105);
    ASSERT_NE(effect->GetComponent<skeletal::BoneFollower>(), nullptr);
    EXPECT_EQ(effect->GetComponent<skeletal::BoneFollower>()->boneName, "hand");
    EXPECT_GT(wrapper->cacheCount(), caches);
    EXPECT_EQ(wrapper->renderers().size(), 3u);  // the avatar's and the effect's two
}

TEST_F(SceneContentTest, AsynchronousAvatarArrivesOrIsFreedWhenSuperseded) {
    // Superseded while its skeleton loads: the avatar that comes is destroyed, nothing is called.
    int calls = 0;
    WidgetManager::AddUISkeletalAsync(graph_, kHero, [&](auto) { ++calls; }, 1.0f, false);
    // Claims the graph while the skeleton is still loading, which makes the earlier request stale.
    auto glow = WidgetManager::AddParticle(graph_, "assets/res/fx/glow", 1.0f);
    Step(10);
    EXPECT_EQ(calls, 0);
    // An avatar that loaded too late must not stay behind as a loose root node.
    EXPECT_EQ(RootsNamed("hero"), 0);
    EXPECT_EQ(graph_->gowrapper->wrapTarget(), glow);

    std::shared_ptr<engine::Node> arrived;
    WidgetManager::AddUISkeletalAsync(graph_, kHero, [&](auto n) { arrived = n; }, 1.0f, false);
    ASSERT_TRUE(StepUntil([&] { return arrived != nullptr; }));
    EXPECT_EQ(graph_->gowrapper->wrapTarget(), arrived);
    std::shared_ptr<engine::Node> again;
    // No frame is stepped before the check, so for a reused avatar the callback runs inside the
    // call itself.
    WidgetManager::AddUISkeletalAsync(graph_, kHero, [&](auto n) { again = n; }, 1.0f, false);
    EXPECT_EQ(again, arrived);  // reused at once
}

}  // namespace
}  // namespace stalwyn
