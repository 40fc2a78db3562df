// The material instance cache: one set of instances per renderer, locks, reads that make nothing,
// the clean interval and slots outside the list.
#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"
#include "rendering/quality/MaterialManager.h"
#include "rendering/quality/QualityTestSupport.h"

namespace stalwyn::test {
namespace {

using rendering::MaterialManager;

// The tests give a renderer two material slots and drive the cache through its static calls,
// checking what the instances hold against what the shared materials keep. Slot 0 is the fixture's
// own shared material, so a write that leaked out of the instances would show there. MakeRenderer
// appends its node to nodes, and the destruction test relies on the newest being last.
class MaterialManagerTest : public QualityTest {
protected:
    std::shared_ptr<render::MeshRenderer> MakeRenderer(const std::string& name = "Body") {
        auto node = engine::Node::Create(name);
        nodes.push_back(node);
        auto r = node->AddComponent<render::MeshRenderer>();
        r->sharedMaterials = {shared, std::make_shared<render::Material>("Toon", "Second")};
        return r;
    }
    std::shared_ptr<render::Material> shared = std::make_shared<render::Material>("Toon", "Skin");
};

TEST_F(MaterialManagerTest, WritesShareOneSetOfInstancesAndNeverReachTheSharedMaterial) {
    auto r = MakeRenderer();
    MaterialManager::SetFloat(r, "_A", 1.0f);
    auto first = MaterialManager::GetMaterials(r);
    MaterialManager::SetFloat(r, "_A", 2.0f, 0);
    // The vectors compare by pointer, so equality means that the second write reused the same
    // instances.
    EXPECT_EQ(MaterialManager::GetMaterials(r), first);
    EXPECT_EQ(first[0]->GetFloat("_A"), 2.0f);
    // The first write named no slot and reached both materials. The second named slot 0, so slot 1
    // still holds 1.
    EXPECT_EQ(first[1]->GetFloat("_A"), 1.0f);
    EXPECT_EQ(shared->GetFloat("_A"), 0.0f);
    EXPECT_EQ(MaterialManager::GetFloat(r, "_A", 0), 2.0f);
    MaterialManager::RevertMaterials(r);
    EXPECT_EQ(r->sharedMaterials[0], shared);
    EXPECT_EQ(MaterialManager::CacheSize(), 0u);
}

TEST_F(MaterialManagerTest, ALockedRendererRefusesWritesWithOneWarningUntilUnlocked) {
    auto r = MakeRenderer("Locked");
    MaterialManager::LockMaterials(r);  // uncached: the instances are made now
    EXPECT_EQ(MaterialManager::CacheSize(), 1u);
    EXPECT_TRUE(MaterialManager::IsLocked(r));
    // Emptied so that the comparison below, against a list of exactly one message, counts only
    // what the refused write prints.
    console.clear();
    MaterialManager::SetColor(r, "_Color", {1, 0, 0, 1});
    EXPECT_EQ(console, std::vector<std::string>{"Renderer Locked is locked. Can't change it now."});
    // The lock stops writes but not reads. The refused colour was never stored, so the read gives
    // the default.
    EXPECT_EQ(MaterialManager::GetColor(r, "_Color", 0), (Color{0, 0, 0, 0}));
    auto tween = MaterialManager::DoFloat(r, "_A", 1.0f, 0, 1.0f);
    ASSERT_TRUE(tween);  // an empty tween callers can chain on
    EXPECT_EQ(tween->duration(), 0.0f);
    MaterialManager::UnLockMaterials(r);
    MaterialManager::SetColor(r, "_Color", {1, 0, 0, 1});
    EXPECT_EQ(MaterialManager::GetColor(r, "_Color", 1), (Color{1, 0, 0, 1}));
}

TEST_F(MaterialManagerTest, ReadsOfAnUncachedRendererUseTheSharedMaterialsAndMakeNothing) {
    auto r = MakeRenderer();
    shared->SetFloat("_B", 4.0f);
    EXPECT_EQ(MaterialManager::GetFloat(r, "_B", 0), 4.0f);
    EXPECT_EQ(MaterialManager::GetShader(r, 0), "Toon");
    EXPECT_EQ(MaterialManager::GetFloat(r, "_B", 7), 0.0f);  // outside the list: the default
    EXPECT_EQ(MaterialManager::CacheSize(), 0u);
    EXPECT_FALSE(MaterialManager::IsLocked(r));
    EXPECT_EQ(r->sharedMaterials[0], shared);
}

TEST_F(MaterialManagerTest, ASlotOutsideTheListChangesNothingAndTweensNothing) {
    auto r = MakeRenderer();
    // With two materials, 2 is the first index past the end. The next call shows that -1 is out of
    // range as well and does not stand for every slot.
    MaterialManager::SetFloat(r, "_A", 3.0f, 2);
    MaterialManager::SetFloat(r, "_A", 3.0f, -1);
    for (auto& m : MaterialManager::GetMaterials(r)) EXPECT_FALSE(m->HasProperty("_A"));
    // Null here, unlike the empty tween of a locked renderer, so a caller must check the result
    // before chaining on it.
    EXPECT_EQ(MaterialManager::DoFloat(r, "_A", 1.0f, 2, 1.0f), nullptr);
    auto tween = MaterialManager::DoColor(r, "_Color", {0, 1, 0, 1}, 1, 0.5f);
    ASSERT_TRUE(tween);
    // The comparison is exact, so the tween has to land on its end value and not merely come
    // close.
    StepUntil([&] { return MaterialManager::GetColor(r, "_Color", 1).g == 1.0f; });
    EXPECT_EQ(MaterialManager::GetColor(r, "_Color", 1), (Color{0, 1, 0, 1}));
}

TEST_F(MaterialManagerTest, DestroyedRenderersAreDroppedAtMostOncePerInterval) {
    auto keep = MakeRenderer("Keep");
    MaterialManager::GetMaterials(keep);
    // Read after the first GetMaterials, because that call may itself run a scan and move the
    // time.
    const double start = MaterialManager::lastCleanTime();
    {
        auto gone = MakeRenderer("Gone");
        MaterialManager::GetMaterials(gone);
        engine::Object::DestroyImmediate(nodes.back());
        nodes.pop_back();
    }
    // The destroyed renderer still has its entry: destruction does not remove it, a later scan
    // does.
    EXPECT_EQ(MaterialManager::CacheSize(), 2u);
    Step(1, 10.0f);
    MaterialManager::GetMaterials(keep);
    EXPECT_EQ(MaterialManager::CacheSize(), 2u);  // not yet due
    // The interval counts from the last scan and not from the destruction, so the wait is measured
    // from start.
    StepUntil([&] { return engine::Time::time() > start + 300.0; }, 10.0f);
    MaterialManager::GetMaterials(keep);
    EXPECT_EQ(MaterialManager::CacheSize(), 1u);
    EXPECT_GT(MaterialManager::lastCleanTime(), start + 300.0);
    const double cleaned = MaterialManager::lastCleanTime();
    Step(1, 10.0f);
    MaterialManager::GetMaterials(keep);
    EXPECT_EQ(MaterialManager::lastCleanTime(), cleaned);  // the next scan waits another interval
}

}  // namespace
}  // namespace stalwyn::test
