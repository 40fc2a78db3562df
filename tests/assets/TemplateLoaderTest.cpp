// Template instancing: what each form creates and where, and that every load is given back
// exactly once, by the first instance destroyed or at once when no instance owns it.
#include <gtest/gtest.h>

#include "TemplateFixture.h"
#include "assets/templates/TemplateLoader.h"
#include "platform/engine/Object.h"

namespace stalwyn::test {
namespace {

using engine::Node;
using NodePtr = std::shared_ptr<Node>;

class TemplateLoaderTest : public TemplateTest {};

// --- synchronous forms ---------------------------------------------------------------------------

TEST_F(TemplateLoaderTest, LegacyInstanceGivesItsIdBackWhenDestroyed) {
    // An unrelated id on the same asset must survive everything below.
    std::shared_ptr<pkg::TemplateAsset> held;
    const int64_t other = ResourceLoader::LoadAssetSync(kMainBundle, kMainName, held);

    auto first = TemplateLoader::LoadAndInstantiateTemplate(kMainBundle, kMainName, nullptr, false);
    auto second =
        TemplateLoader::LoadAndInstantiateTemplate(kMainBundle, kMainName, nullptr, false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto loader = first->GetComponent<TemplateLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->assetPackName, kMainBundle);
    EXPECT_EQ(loader->assetName, kMainName);
    EXPECT_EQ(loader->assetHandle, nullptr);
    const int64_t firstId = loader->loadHandler;
    const int64_t secondId = second->GetComponent<TemplateLoader>()->loadHandler;
    EXPECT_NE(firstId, secondId);
    EXPECT_TRUE(ResourceLoader::HoldsAsset(firstId));

    engine::Object::Destroy(first);
    Step();
    EXPECT_FALSE(ResourceLoader::HoldsAsset(firstId));

    // The scripts gave the second id back already: the release at destruction is ignored.
    ResourceLoader::ReleaseAsset(secondId);
    engine::Object::Destroy(second);
    Step();
    EXPECT_TRUE(ResourceLoader::HoldsAsset(other));
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 1u);
    ResourceLoader::ReleaseAsset(other);
}

TEST_F(TemplateLoaderTest, SynchronousFormsPlaceTheInstance) {
    auto parent = Node::Create("Parent");
    parent->setLocalPosition(Vector3(10, 0, 0));
    struct Case {
        bool legacy;
        bool useLocalPosition;
        Vector3 local;
    };
    // The legacy form moves the instance under the parent keeping its world position; the
    // location form creates it there with the template's local position.
    const Case cases[] = {
        {true, false, Vector3(0)},
        {true, true, Vector3(-9, 2, 3)},
        {false, false, Vector3(0)},
        {false, true, Vector3(1, 2, 3)},
    };
    for (const Case& c : cases) {
        auto instance = c.legacy ? TemplateLoader::LoadAndInstantiateTemplate(
                                       kPlacedBundle, "Placed", parent, c.useLocalPosition)
                                 : TemplateLoader::LoadAndInstantiateTemplate(
                                       kPlacedLocation, parent, c.useLocalPosition);
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->parent(), parent.get()) << c.legacy;
        EXPECT_EQ(instance->localPosition(), c.local) << c.legacy << c.useLocalPosition;
    }
    // Without a parent the instance is a root of the active scene.
    auto root = TemplateLoader::LoadAndInstantiateTemplate(kPlacedLocation, nullptr, true);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(RootsNamed("Placed"), 1);
}

TEST_F(TemplateLoaderTest, LocationInstanceOwnsItsHandleUntilDestroyed) {
    auto instance = TemplateLoader::LoadAndInstantiateTemplate(kMainLocation, nullptr, false);
    ASSERT_NE(instance, nullptr);
    auto loader = instance->GetComponent<TemplateLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->assetPath, kMainLocation);
    EXPECT_EQ(loader->loadHandler, -1);
    ASSERT_NE(loader->assetHandle, nullptr);
    auto handle = loader->assetHandle->assetHandle;
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(handle->IsValid());

    engine::Object::Destroy(instance);
    Step();
    EXPECT_FALSE(handle->IsValid());
    SweepUnused();
    EXPECT_EQ(package->loadedAssetCount(), 0u);
}

TEST_F(TemplateLoaderTest, SynchronousFormsWithoutATemplateGiveTheLoadBack) {
    struct Case {
        const char* bundle;  // nullptr: the location form
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {kMissingBundle, "Nothing", "No Template Named : assets/res/ui/nothing.assetpack Nothing"},
        {kTextBundle, "luamain",
         "No Template Named : assets/res/luacode/luamain.assetpack luamain"},
        {nullptr, kMissingLocation, "No Template Named : assets/res/ui/nothing"},
        {nullptr, kTextLocation, "No Template Named : assets/res/luacode/luamain"},
    };
    for (const Case& c : cases) {
        auto instance =
            c.bundle ? TemplateLoader::LoadAndInstantiateTemplate(c.bundle, c.name, nullptr, false)
                     : TemplateLoader::LoadAndInstantiateTemplate(c.name, nullptr, false);
        EXPECT_EQ(instance, nullptr) << c.name;
        EXPECT_EQ(Errors(c.message), 1u) << c.message;
    }
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 0u);
    SweepUnused();
    EXPECT_EQ(package->loadedAssetCount(), 0u);
}

TEST_F(TemplateLoaderTest, ACarriedLoaderKeepsItsValuesInTheSynchronousForms) {
    auto legacy =
        TemplateLoader::LoadAndInstantiateTemplate(kCarriedBundle, "Carried", nullptr, false);
    auto located = TemplateLoader::LoadAndInstantiateTemplate(kCarriedLocation, nullptr, false);
    for (const NodePtr& instance : {legacy, located}) {
        ASSERT_NE(instance, nullptr);
        ASSERT_EQ(instance->GetComponents<TemplateLoader>().size(), 1u);
        auto loader = instance->GetComponent<TemplateLoader>();
        EXPECT_EQ(loader->assetPackName, "stored");
        EXPECT_EQ(loader->assetName, "kept");
        EXPECT_EQ(loader->assetPath, "");
        EXPECT_EQ(loader->loadHandler, -1);
        EXPECT_EQ(loader->assetHandle, nullptr);
    }
    // No loader holds the loads these calls made, so they went back at once.
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 0u);
    SweepUnused();
    EXPECT_EQ(package->loadedAssetCount(), 0u);
}

// --- asynchronous, one copy ----------------------------------------------------------------------

TEST_F(TemplateLoaderTest, OneCopyArrivesWithTheHandlerThatOwnsTheLoad) {
    std::vector<NodePtr> arrived;
    auto handler = TemplateLoader::LoadAndInstantiateTemplateAsync(
        kMainLocation, [&](NodePtr copy) { arrived.push_back(copy); });
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(handler->assetHandle, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !arrived.empty(); }));
    Step(3);
    ASSERT_EQ(arrived.size(), 1u);
    const NodePtr copy = arrived.front();
    EXPECT_EQ(copy->name(), "MainPanel");
    EXPECT_EQ(copy->parent(), nullptr);
    auto loader = copy->GetComponent<TemplateLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->assetHandle, handler);
    EXPECT_EQ(loader->assetPath, kMainLocation);
    EXPECT_TRUE(handler->assetHandle->IsValid());

    engine::Object::Destroy(copy);
    Step();
    EXPECT_TRUE(handler->canceled);
    EXPECT_FALSE(handler->assetHandle->IsValid());
}

TEST_F(TemplateLoaderTest, ACarriedLoaderIsOverwrittenByTheOneCopyForm) {
    NodePtr copy;
    auto handler = TemplateLoader::LoadAndInstantiateTemplateAsync(kCarriedLocation,
                                                                   [&](NodePtr c) { copy = c; });
    ASSERT_TRUE(StepUntil([&] { return copy != nullptr; }));
    ASSERT_EQ(copy->GetComponents<TemplateLoader>().size(), 1u);
    auto loader = copy->GetComponent<TemplateLoader>();
    EXPECT_EQ(loader->assetHandle, handler);
    EXPECT_EQ(loader->assetPath, kCarriedLocation);
    EXPECT_EQ(loader->assetPackName, "stored");
}

TEST_F(TemplateLoaderTest, ReleasingTheHandlerEarlyLeavesNoCopyAndNoCallback) {
    struct Case {
        int copies;  // 0: the one-copy form
        bool whileInstancing;
    };
    for (const Case c : {Case{0, false}, Case{5, false}, Case{0, true}, Case{5, true}}) {
        int calls = 0;
        auto handler = c.copies == 0
                           ? TemplateLoader::LoadAndInstantiateTemplateAsync(
                                 kMainLocation, [&](NodePtr) { ++calls; })
                           : TemplateLoader::LoadAndInstantiateTemplateAsync(
                                 kMainLocation, c.copies, [&](std::vector<NodePtr>) { ++calls; });
        if (c.whileInstancing) {
            // Several copies: wait until some exist; one copy: until it is about to be made.
            const size_t made = c.copies == 0 ? 0 : 2;
            ASSERT_TRUE(StepUntil([&] {
                auto& op = handler->asyncInstantiateOperation;
                return op && !op->isDone() && op->Result().size() >= made;
            }));
        }
        handler->Release();
        handler->Release();
        ASSERT_TRUE(StepUntil([&] { return !handler->assetHandle->IsValid(); }));
        Step(10);
        EXPECT_EQ(calls, 0) << c.copies << c.whileInstancing;
        EXPECT_EQ(RootsNamed("MainPanel"), 0) << c.copies << c.whileInstancing;
    }
    SweepUnused();
    EXPECT_EQ(package->loadedAssetCount(), 0u);
}

// --- asynchronous, several copies ----------------------------------------------------------------

TEST_F(TemplateLoaderTest, FiveCopiesShareOneHandlerAndTheFirstDestroyedReleasesIt) {
    // Another owner of the same asset: the copies must give back only their own share.
    auto other = ResourceLoader::LoadAssetSync(kMainLocation);

    std::vector<std::vector<NodePtr>> calls;
    auto handler = TemplateLoader::LoadAndInstantiateTemplateAsync(
        kMainLocation, 5, [&](std::vector<NodePtr> copies) { calls.push_back(copies); });
    ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }));
    Step(3);
    ASSERT_EQ(calls.size(), 1u);
    const auto copies = calls.front();
    ASSERT_EQ(copies.size(), 5u);
    for (const auto& copy : copies) {
        auto loader = copy->GetComponent<TemplateLoader>();
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->assetHandle, handler);
        EXPECT_EQ(loader->assetPath, kMainLocation);
    }

    engine::Object::Destroy(copies[2]);
    Step();
    EXPECT_FALSE(handler->assetHandle->IsValid());
    EXPECT_EQ(RootsNamed("MainPanel"), 4);
    for (const auto& copy : copies) engine::Object::Destroy(copy);
    Step();
    SweepUnused();
    EXPECT_TRUE(other->IsValid());
    EXPECT_NE(other->GetAssetObject<pkg::TemplateAsset>(), nullptr);
    other->Release();
}

TEST_F(TemplateLoaderTest, FiveLegacyCopiesShareOneId) {
    std::shared_ptr<pkg::TemplateAsset> held;
    const int64_t other = ResourceLoader::LoadAssetSync(kMainBundle, kMainName, held);

    std::vector<NodePtr> copies;
    const int64_t id = TemplateLoader::LoadAndInstantiateTemplateAsync(
        kMainBundle, kMainName, 5, [&](std::vector<NodePtr> c) { copies = c; });
    EXPECT_GT(id, other);
    ASSERT_TRUE(StepUntil([&] { return !copies.empty(); }));
    ASSERT_EQ(copies.size(), 5u);
    for (const auto& copy : copies) {
        auto loader = copy->GetComponent<TemplateLoader>();
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->loadHandler, id);
        EXPECT_EQ(loader->assetPackName, kMainBundle);
        EXPECT_EQ(loader->assetName, kMainName);
    }
    engine::Object::Destroy(copies.front());
    Step();
    EXPECT_FALSE(ResourceLoader::HoldsAsset(id));
    for (const auto& copy : copies) engine::Object::Destroy(copy);
    Step();
    EXPECT_TRUE(ResourceLoader::HoldsAsset(other));
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 1u);
}

TEST_F(TemplateLoaderTest, CopiesThatCarryALoaderKeepIt) {
    std::vector<NodePtr> copies;
    auto handler = TemplateLoader::LoadAndInstantiateTemplateAsync(
        kCarriedLocation, 3, [&](std::vector<NodePtr> c) { copies = c; });
    ASSERT_TRUE(StepUntil([&] { return !copies.empty(); }));
    for (const auto& copy : copies) {
        auto loader = copy->GetComponent<TemplateLoader>();
        EXPECT_EQ(loader->assetHandle, nullptr);
        EXPECT_EQ(loader->assetPackName, "stored");
    }
    // No copy holds the handler, so nothing would ever give the handle back but this call.
    EXPECT_FALSE(handler->assetHandle->IsValid());
}

// --- asynchronous failures -----------------------------------------------------------------------

TEST_F(TemplateLoaderTest, AsyncLoadsOfNoTemplateLogAndGiveTheLoadBack) {
    int calls = 0;
    auto single =
        TemplateLoader::LoadAndInstantiateTemplateAsync(kTextLocation, [&](NodePtr) { ++calls; });
    auto multi = TemplateLoader::LoadAndInstantiateTemplateAsync(
        kTextLocation, 2, [&](std::vector<NodePtr>) { ++calls; });
    const int64_t id = TemplateLoader::LoadAndInstantiateTemplateAsync(
        kTextBundle, "luamain", 2, [&](std::vector<NodePtr>) { ++calls; });
    // A load that fails outright: the facade warns and releases; this layer says nothing.
    auto missing = TemplateLoader::LoadAndInstantiateTemplateAsync(kMissingLocation,
                                                                   [&](NodePtr) { ++calls; });
    ASSERT_TRUE(StepUntil([&] { return !ResourceLoader::HoldsAsset(id); }));
    ASSERT_TRUE(StepUntil([&] { return !missing->assetHandle->IsValid(); }));
    Step(10);
    EXPECT_EQ(calls, 0);
    // Without a script environment the traceback part is empty.
    EXPECT_EQ(Errors("No Template Named : assets/res/luacode/luamain"), 2u);
    EXPECT_EQ(Errors("No Template Named : assets/res/luacode/luamain.assetpack/luamain"), 1u);
    // A location the package does not know finishes failed on a valid handle: no template.
    EXPECT_EQ(Errors("No Template Named : assets/res/ui/nothing"), 1u);
    EXPECT_FALSE(single->assetHandle->IsValid());
    EXPECT_FALSE(multi->assetHandle->IsValid());
    EXPECT_FALSE(missing->assetHandle->IsValid());
    EXPECT_FALSE(ResourceLoader::HoldsAsset(id));
    SweepUnused();
    EXPECT_EQ(package->loadedAssetCount(), 0u);
}

TEST_F(TemplateLoaderTest, FailedInstancingLogsAndGivesTheLoadBack) {
    int calls = 0;
    // No copy asked for: the instancing cannot finish.
    auto handler = TemplateLoader::LoadAndInstantiateTemplateAsync(
        kMainLocation, 0, [&](std::vector<NodePtr>) { ++calls; });
    const int64_t id = TemplateLoader::LoadAndInstantiateTemplateAsync(
        kMainBundle, kMainName, 0, [&](std::vector<NodePtr>) { ++calls; });
    ASSERT_TRUE(StepUntil([&] { return !ResourceLoader::HoldsAsset(id); }));
    ASSERT_TRUE(StepUntil([&] { return !handler->assetHandle->IsValid(); }));
    Step(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Errors("InstantiateAsync failed for : assets/res/ui/main"), 1u);
    EXPECT_EQ(Errors("InstantiateAsync failed for : assets/res/ui/main.assetpack/Main"), 1u);
    EXPECT_FALSE(handler->assetHandle->IsValid());
    EXPECT_FALSE(ResourceLoader::HoldsAsset(id));
}

TEST_F(TemplateLoaderTest, AnUnloadedTemplateStopsTheInstancingAndLeavesNoCopies) {
    int calls = 0;
    auto handler = TemplateLoader::LoadAndInstantiateTemplateAsync(
        kMainLocation, 5, [&](std::vector<NodePtr>) { ++calls; });
    ASSERT_TRUE(StepUntil([&] {
        return handler->asyncInstantiateOperation &&
               handler->asyncInstantiateOperation->Result().size() >= 2;
    }));
    auto unload = package->UnloadAllAssetsAsync();
    ASSERT_TRUE(StepUntil([&] { return unload->isDone(); }));
    ASSERT_TRUE(StepUntil([&] { return handler->asyncInstantiateOperation->isDone(); }));
    Step(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Errors("InstantiateAsync failed for : assets/res/ui/main"), 1u);
    EXPECT_EQ(RootsNamed("MainPanel"), 0);
}

}  // namespace
}  // namespace stalwyn::test
