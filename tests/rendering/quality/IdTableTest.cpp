// The id table under the material cache: finds, inserts over tombstones, growth and erasure keep
// every value reachable and every reference stable.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "rendering/quality/IdTable.h"

namespace stalwyn::test {
namespace {

TEST(IdTableTest, AgreesWithAMapThroughInsertsErasuresAndGrowth) {
    rendering::IdTable<int> table;
    std::map<int32_t, int> reference;
    std::mt19937 random(7);
    int* kept = &table[12345];
    *kept = 99;
    reference[12345] = 99;
    for (int step = 0; step < 20000; ++step) {
        int32_t id = static_cast<int32_t>(random() % 3000) * 8 - 12000;  // strided, negative too
        if (id == 12345) continue;
        if (random() % 3 == 0) {
            EXPECT_EQ(table.erase(id), reference.erase(id) == 1);
        } else {
            table[id] = step;
            reference[id] = step;
        }
        if (step % 4000 == 0) table.erase_if([](const int& v) { return v % 5 == 0 && v != 99; });
        if (step % 4000 == 0) std::erase_if(reference, [](const auto& kv) { return kv.second % 5 == 0 && kv.second != 99; });
    }
    EXPECT_EQ(table.size(), reference.size());
    for (const auto& [id, value] : reference) {
        const int* found = table.find(id);
        ASSERT_TRUE(found) << id;
        EXPECT_EQ(*found, value);
    }
    EXPECT_EQ(table.find(12345), kept);  // the first value never moved
    EXPECT_EQ(table.find(1), nullptr);
    table.clear();
    EXPECT_EQ(table.find(12345), nullptr);
    EXPECT_EQ(table.size(), 0u);
}

}  // namespace
}  // namespace stalwyn::test
