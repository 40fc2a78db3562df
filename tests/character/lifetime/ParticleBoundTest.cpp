// An effect's particle box: given to the renderer when the component wakes and again on each set,
// carried into world space by the node, and read from content as {"center", "extents"} (vectors
// or the [x, y, z] arrays of a file).
#include <gtest/gtest.h>

#include "character/RegisterCharacterLua.h"
#include "character/lifetime/ParticleBound.h"
#include "platform/engine/Node.h"
#include "platform/reflect/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using character::ParticleBound;
using render::Bounds;
using render::ParticleSystemRenderer;

// Follows an effect's box from the component to the particle renderer and on to world space.
// Setting the bounds field alone just stores the box; waking the component or calling setBounds
// hands it to the renderer, if the node has one. The last test writes the same field through the
// type registry, as content does, with good and bad values.
class ParticleBoundTest : public EngineTest {};

TEST_F(ParticleBoundTest, TheRendererTakesTheBoxAtWakeAndOnEachSet) {
    auto effect = engine::Node::Create("Effect");
    effect->setPosition({10, 0, 0});
    auto ps = effect->AddComponent<engine::ParticleSystem>();
    auto renderer = effect->AddComponent<ParticleSystemRenderer>();
    EXPECT_EQ(renderer->bounds().extents, Vector3(0.0f)) << "no box: empty at the node";
    EXPECT_EQ(renderer->bounds().center, Vector3(10, 0, 0));

    // With the node inactive, the added component does not wake yet, which leaves time to set its
    // box first, as loaded content would.
    effect->SetActive(false);
    auto bound = effect->AddComponent<ParticleBound>();
    // The second argument is the full size, so (2, 4, 6) is kept as extents of (1, 2, 3). With the
    // node at x 10, the centre (0, 1, 0) becomes (10, 1, 0) in the world.
    bound->bounds = Bounds(Vector3(0, 1, 0), Vector3(2, 4, 6));
    EXPECT_FALSE(renderer->hasLocalBounds()) << "not before the effect wakes";
    effect->SetActive(true);
    EXPECT_EQ(bound->particleSystem, ps);
    EXPECT_EQ(bound->particleSystemRenderer, renderer);
    EXPECT_EQ(renderer->localBounds(), bound->bounds);
    EXPECT_EQ(renderer->bounds().center, Vector3(10, 1, 0));
    EXPECT_EQ(renderer->bounds().extents, Vector3(1, 2, 3));

    bound->setBounds(Bounds(Vector3(0), Vector3(1)));
    EXPECT_EQ(bound->bounds.extents, Vector3(0.5f));
    EXPECT_EQ(renderer->bounds().extents, Vector3(0.5f));
}

TEST_F(ParticleBoundTest, ANodeWithoutARendererOnlyKeepsTheBox) {
    auto effect = engine::Node::Create("Effect");
    // The node is active, so the component wakes right here and finds no renderer; setBounds must
    // then cope with the null pointer and still store the box.
    auto bound = effect->AddComponent<ParticleBound>();
    bound->setBounds(Bounds(Vector3(1), Vector3(2)));
    EXPECT_EQ(bound->particleSystemRenderer, nullptr);
    EXPECT_EQ(bound->bounds.center, Vector3(1));
}

TEST_F(ParticleBoundTest, ContentGivesTheBoxAsCentreAndExtents) {
    RegisterCharacterTypes();
    const auto* field = reflect::TypeRegistry::Get().FindField("ParticleBound", "bounds");
    ASSERT_NE(field, nullptr);
    auto effect = engine::Node::Create("Effect");
    auto bound = effect->AddComponent<ParticleBound>();
    // The centre comes as a vector and the extents as a list that mixes an integer with
    // floating-point numbers; both forms must be accepted. Extents are taken as they are, so 4, 5,
    // 6 is not halved as a size would be.
    field->set(bound.get(), reflect::Value(reflect::ValueMap{{"center", reflect::Value(Vector3(1, 2, 3))},
                                                              {"extents", reflect::Value(reflect::ValueList{
                                                                              reflect::Value(int64_t{4}), reflect::Value(5.0),
                                                                              reflect::Value(6.0)})}}));
    EXPECT_EQ(bound->bounds.center, Vector3(1, 2, 3));
    EXPECT_EQ(bound->bounds.extents, Vector3(4, 5, 6));
    for (const reflect::Value& bad : {reflect::Value(int64_t{3}),
                                      reflect::Value(reflect::ValueMap{{"size", reflect::Value(Vector3(1))}}),
                                      reflect::Value(reflect::ValueMap{{"center", reflect::Value(2.0)}})})
        EXPECT_ANY_THROW(field->set(bound.get(), bad));
    // The box must change only once the whole value has been read, or a refused one could leave it
    // half written.
    EXPECT_EQ(bound->bounds.center, Vector3(1, 2, 3)) << "a refused value leaves the box";
}

}  // namespace
}  // namespace stalwyn::test
