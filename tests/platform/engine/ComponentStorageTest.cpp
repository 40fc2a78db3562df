// Components live in one slab per type: blocks are reused once freed, never shared while alive,
// other sizes go to the general heap, and a component kept past an engine reset frees into the
// slab it came from.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "platform/engine/ComponentStorage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

class Counter : public engine::Component {
public:
    int value = 0;
};
class Wide : public engine::Component {
public:
    char bytes[200] = {};
};

class ComponentStorageTest : public EngineTest {};

TEST_F(ComponentStorageTest, LiveComponentsNeverShareABlockAndFreedOnesAreReused) {
    auto node = engine::Node::Create("n");
    std::vector<std::shared_ptr<Counter>> live;
    std::set<const void*> seen;
    for (int i = 0; i < 100; ++i) {
        live.push_back(node->AddComponent<Counter>());
        live.back()->value = i;
        EXPECT_TRUE(seen.insert(live.back().get()).second);
    }
    auto wide = node->AddComponent<Wide>();  // another type, another slab
    EXPECT_FALSE(seen.count(wide.get()));
    for (int i = 0; i < 100; ++i) EXPECT_EQ(live[static_cast<size_t>(i)]->value, i);

    Step();  // the engine lets go of components waiting for their Start
    const void* freed = live.back().get();
    engine::Object::DestroyImmediate(live.back());
    live.pop_back();
    auto again = node->AddComponent<Counter>();
    EXPECT_EQ(again.get(), freed);
}

TEST_F(ComponentStorageTest, OtherSizesAndAlignmentsComeFromTheHeap) {
    engine::ComponentSlab slab;
    void* a = slab.Allocate(48, 8);
    EXPECT_EQ(slab.blockSize(), 48u);
    void* b = slab.Allocate(100, 8);  // not a block
    void* c = slab.Allocate(48, 64);  // aligned beyond the blocks
    EXPECT_EQ(reinterpret_cast<uintptr_t>(c) % 64, 0u);
    slab.Free(b, 100, 8);
    slab.Free(c, 48, 64);
    slab.Free(a, 48, 8);
    EXPECT_EQ(slab.Allocate(48, 8), a);
    slab.Free(a, 48, 8);
}

TEST_F(ComponentStorageTest, AComponentKeptPastAResetFreesIntoItsOwnSlab) {
    std::shared_ptr<Counter> kept = engine::Node::Create("n")->AddComponent<Counter>();
    kept->value = 7;
    engine::Engine::Reset();
    EXPECT_EQ(kept->value, 7);
    auto fresh = engine::Node::Create("m")->AddComponent<Counter>();
    EXPECT_NE(fresh.get(), kept.get());
    kept.reset();  // the old engine's slab goes with it
    EXPECT_TRUE(fresh->IsAlive());
}

}  // namespace
}  // namespace stalwyn::test
