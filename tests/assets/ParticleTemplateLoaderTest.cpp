// Effect instances: registered with the effect registry under their legacy id, and both the id
// and the entry given back when the instance is destroyed.
#include <gtest/gtest.h>

#include "TemplateFixture.h"
#include "assets/templates/ParticleTemplateLoader.h"
#include "assets/templates/EffectManager.h"
#include "platform/engine/Object.h"

namespace stalwyn::test {
namespace {

using engine::Node;

// Follows one effect id through the loader component on the instance, the assets held by the
// resource loader and the effect registry. A successful load must show the id in all three and
// destruction must clear it from the last two, while a failed load must leave nothing in either.
class ParticleTemplateLoaderTest : public TemplateTest {};

TEST_F(ParticleTemplateLoaderTest, AnEffectIsRegisteredUntilItIsDestroyed) {
    auto parent = Node::Create("Parent");
    parent->setLocalPosition(Vector3(5, 0, 0));
    auto effect = ParticleTemplateLoader::LoadAndInstantiateTemplate(
        kPlacedBundle, "Placed", EffectType::CommonSkill, parent);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->parent(), parent.get());
    // The parent sits at (5, 0, 0), so a local position of zero shows that the instance is placed
    // relative to its parent and not at the world origin.
    EXPECT_EQ(effect->localPosition(), Vector3(0));
    auto loader = effect->GetComponent<ParticleTemplateLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->assetPackName, kPlacedBundle);
    EXPECT_EQ(loader->assetName, "Placed");
    const int64_t id = loader->loadHandler;
    EXPECT_TRUE(ResourceLoader::HoldsAsset(id));
    ASSERT_EQ(EffectManager::effectDataDict().count(id), 1u);
    EXPECT_EQ(EffectManager::effectDataDict().at(id).SceneNode, effect);

    EffectManager::SetActive(EffectType::CommonSkill, false);
    EXPECT_FALSE(effect->activeSelf());
    // Switched on again so that the instance is active when destroyed; otherwise the last check
    // could not tell whether the registry still reached it.
    EffectManager::SetActive(EffectType::CommonSkill, true);

    engine::Object::Destroy(effect);
    // The checks come after a full frame, so the id and the entry need only be gone by its end.
    Step();
    EXPECT_FALSE(ResourceLoader::HoldsAsset(id));
    EXPECT_TRUE(EffectManager::effectDataDict().empty());
    // Switching the category off no longer reaches the destroyed instance.
    EffectManager::SetActive(EffectType::CommonSkill, false);
    EXPECT_TRUE(effect->activeSelf());
}

TEST_F(ParticleTemplateLoaderTest, AMissingEffectRegistersNothingAndGivesItsIdBack) {
    for (const char* bundle : {kMissingBundle, kTextBundle}) {
        EXPECT_EQ(ParticleTemplateLoader::LoadAndInstantiateTemplate(bundle, "Fx",
                                                                     EffectType::Scene, nullptr),
                  nullptr);
        EXPECT_EQ(Errors(std::string("No Template Named : ") + bundle + " Fx"), 1u) << bundle;
    }
    EXPECT_TRUE(EffectManager::effectDataDict().empty());
    // Checked after both failures, so an id kept by either attempt would show up here.
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 0u);
}

}  // namespace
}  // namespace stalwyn::test
