// The package's location lookup table: every key added is found with its own value across the
// table's growth, keys differing in one byte of their tail or in length stay apart, absent keys
// are not found, and a clear forgets everything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pkg/LocationTable.h"

namespace stalwyn::pkg {
namespace {

TEST(LocationTableTest, FindsWhatWasPutAndNothingElse) {
    // Lengths around the 8-byte words the table hashes and compares, keys sharing long prefixes
    // and keys that are prefixes of others.
    std::vector<std::string> keys = {"", "a", "ab", "assets/r", "assets/re", "assets/res/ui/main"};
    for (int i = 0; i < 300; ++i) keys.push_back("assets/res/luacode/m/mod" + std::to_string(i));
    for (int length = 1; length <= 17; ++length) keys.push_back(std::string(length, 'x'));
    keys.push_back(std::string("a\0b", 3));
    keys.push_back(std::string("a\0c", 3));

    LocationTable<int> table;
    EXPECT_EQ(table.Find("anything"), nullptr);
    for (size_t i = 0; i < keys.size(); ++i) table.Put(keys[i]) = int(i);
    ASSERT_EQ(table.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const int* found = table.Find(keys[i]);
        ASSERT_NE(found, nullptr) << keys[i];
        EXPECT_EQ(*found, int(i)) << keys[i];
    }
    // Putting a key again gives its entry back.
    table.Put("assets/res/ui/main") += 1000;
    EXPECT_EQ(*table.Find("assets/res/ui/main"), 1005);
    EXPECT_EQ(table.size(), keys.size());

    for (const char* absent : {"b", "assets/res", "assets/res/ui/Main", "assets/res/luacode/m/mod300",
                               "xxxxxxxxxxxxxxxxxx"})
        EXPECT_EQ(table.Find(absent), nullptr) << absent;
    EXPECT_EQ(table.Find(std::string_view("a\0d", 3)), nullptr);

    table.Clear();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.Find("a"), nullptr);
    table.Put("a") = 7;
    EXPECT_EQ(*table.Find("a"), 7);
}

}  // namespace
}  // namespace stalwyn::pkg
