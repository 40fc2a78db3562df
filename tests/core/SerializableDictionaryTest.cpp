/*
 * Checks an insertion-ordered dictionary that keeps its pairs in a list, and the asset types that
 * store a dictionary through lists. The ordered tests build a dictionary with Of, change it, and
 * compare the whole list through InOrder, so a wrong order fails just as a wrong value does.
 * Lookups by key must stay right when pairs move, so several tests read keys again after a removal
 * or a load. For the assets, OnBeforeSerialize fills the lists and OnAfterDeserialize rebuilds the
 * dictionary from them.
 */
#include "core/containers/SerializableDictionary.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/containers/SerializeDictionary_int_bool.h"
#include "core/containers/SerializeDictionary_int_string.h"
#include "core/containers/SerializeDictionary_string_int.h"
#include "core/containers/SerializeDictionary_string_string.h"

namespace stalwyn {
namespace {

using Dict = SerializableDictionary<std::string, int>;
using Entries = std::vector<std::pair<std::string, int>>;

Entries InOrder(const Dict& dict) {
    Entries entries;
    for (const auto& pair : dict) entries.emplace_back(pair.Key, pair.Value);
    return entries;
}

// Goes through Add one pair at a time, so the list order is the order in the braces, and a
// repeated key would throw here instead of overwriting.
Dict Of(const Entries& entries) {
    Dict dict;
    for (const auto& [key, value] : entries) dict.Add(key, value);
    return dict;
}

TEST(SerializableDictionaryTest, TheIndexerSetMovesAnExistingKeyToTheEnd) {
    Dict dict = Of({{"a", 1}, {"b", 2}, {"c", 3}});
    dict.Set("a", 10);
    dict.Set("d", 4);
    // "a" gave up the first place and was appended with its new value; "d" was unknown, so it
    // simply follows.
    EXPECT_EQ(InOrder(dict), (Entries{{"b", 2}, {"c", 3}, {"a", 10}, {"d", 4}}));
    EXPECT_EQ(dict["a"], 10);
}

TEST(SerializableDictionaryTest, RemoveRenumbersTheLaterPairs) {
    Dict dict = Of({{"a", 1}, {"b", 2}, {"c", 3}});
    EXPECT_TRUE(dict.Remove("a"));
    EXPECT_FALSE(dict.Remove("a"));
    EXPECT_EQ(InOrder(dict), (Entries{{"b", 2}, {"c", 3}}));
    // "b" and "c" moved down from positions 1 and 2 to 0 and 1, so a position remembered from
    // before the removal would find the wrong pair or none.
    EXPECT_EQ(dict["b"], 2);
    EXPECT_EQ(dict["c"], 3);
    dict.Set("b", 20);  // found at its new position 0 and moved behind "c"
    EXPECT_EQ(InOrder(dict), (Entries{{"c", 3}, {"b", 20}}));
}

TEST(SerializableDictionaryTest, PairOperationsLookAtTheKeyOnly) {
    Dict dict = Of({{"a", 1}, {"b", 2}});
    // The stored value is 1, yet 99 still matches.
    EXPECT_TRUE(dict.Contains({"a", 99}));
    EXPECT_FALSE(dict.Contains({"z", 1}));
    EXPECT_TRUE(dict.Remove(std::pair<std::string, int>{"b", 99}));
    dict.Add(std::pair<std::string, int>{"c", 3});
    EXPECT_EQ(InOrder(dict), (Entries{{"a", 1}, {"c", 3}}));
}

TEST(SerializableDictionaryTest, LookupsAndErrors) {
    Dict dict = Of({{"a", 1}});
    int value = -1;
    EXPECT_TRUE(dict.TryGetValue("a", value));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(dict.TryGetValue("z", value));
    // A failed lookup overwrites the output with 0; the 1 from the call before does not survive.
    EXPECT_EQ(value, 0);
    EXPECT_THROW(dict["z"], std::out_of_range);
    try {
        dict.Add("a", 2);
        ADD_FAILURE() << "duplicate accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "An element with the same key already exists in the dictionary.");
    }
    EXPECT_EQ(dict.Count(), 1);
    EXPECT_FALSE(dict.IsReadOnly());
    dict.Clear();
    EXPECT_EQ(dict.Count(), 0);
    EXPECT_FALSE(dict.ContainsKey("a"));
}

TEST(SerializableDictionaryTest, ConversionsKeepListOrder) {
    Dict dict = Of({{"b", 2}, {"a", 1}});
    EXPECT_EQ(dict.Keys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(dict.Values(), (std::vector<int>{2, 1}));
    // Unordered maps compare without regard to order, so this line checks the contents only.
    EXPECT_EQ(dict.ToDictionary(), (std::unordered_map<std::string, int>{{"a", 1}, {"b", 2}}));

    std::vector<std::pair<std::string, int>> array(3);
    dict.CopyTo(array, 1);
    // The copy starts at slot 1, so slot 0 keeps its default pair. Starting at 2 would leave one
    // slot for two pairs, which is refused.
    EXPECT_EQ(array, (Entries{{"", 0}, {"b", 2}, {"a", 1}}));
    EXPECT_THROW(dict.CopyTo(array, 2), std::invalid_argument);
    EXPECT_THROW(dict.CopyTo(array, -1), std::invalid_argument);

    const std::unordered_map<std::string, int> source{{"x", 7}};
    // One entry is enough and needed here: the iteration order of an unordered map with several
    // entries is unspecified.
    EXPECT_EQ(InOrder(Dict(source)), (Entries{{"x", 7}}));
    const std::unordered_map<std::string, int>* missing = nullptr;
    EXPECT_THROW(Dict{missing}, std::invalid_argument);
}

TEST(SerializableDictionaryTest, ALoadedListIsIndexedAfresh) {
    Dict dict = Of({{"a", 1}});
    // What the engine's loader does: replace the stored list, then call the hook.
    dict.list = {{"k", 1}, {"m", 5}, {"k", 2}};
    dict.OnAfterDeserialize();
    EXPECT_EQ(dict["k"], 2) << "a key stored twice keeps its later position";
    EXPECT_FALSE(dict.ContainsKey("a"));
    EXPECT_EQ(InOrder(dict), (Entries{{"k", 1}, {"m", 5}, {"k", 2}}));
    // Removing the middle pair shifts the second "k" from position 2 to 1. The lookup must still
    // find that one, not the first "k" with value 1.
    EXPECT_TRUE(dict.Remove("m"));
    EXPECT_EQ(dict["k"], 2);
}

TEST(SerializeDictionaryAssets, ListsRoundTripTheDictionary) {
    SerializeDictionary_int_string asset;
    asset.Dictionary = {{1, "one"}, {2, "two"}, {3, "three"}};
    asset.OnBeforeSerialize();
    ASSERT_EQ(asset.keyList.size(), 3u);
    ASSERT_EQ(asset.valueList.size(), 3u);

    SerializeDictionary_int_string loaded;
    loaded.keyList = asset.keyList;
    loaded.valueList = asset.valueList;
    // Loading must replace the contents, so this entry has to be gone afterwards.
    loaded.Dictionary = {{9, "stale"}};
    loaded.OnAfterDeserialize();
    EXPECT_EQ(loaded.Dictionary, asset.Dictionary);
}

TEST(SerializeDictionaryAssets, LoadingTakesTheLaterDuplicateAndDropsKeysWithoutValues) {
    SerializeDictionary_string_int asset;
    // The lists pair up by position: "a" gets 1 and then 3, "b" gets 2, and "c" at position 3 has
    // no value.
    asset.keyList = {"a", "b", "a", "c"};
    asset.valueList = {1, 2, 3};
    asset.OnAfterDeserialize();
    EXPECT_EQ(asset.Dictionary, (std::unordered_map<std::string, int32_t>{{"a", 3}, {"b", 2}}));

    SerializeDictionary_int_bool flags;
    flags.keyList = {4, 5};
    flags.valueList = {true, false};
    flags.OnAfterDeserialize();
    EXPECT_EQ(flags.Dictionary, (std::unordered_map<int32_t, bool>{{4, true}, {5, false}}));
    flags.OnBeforeSerialize();
    EXPECT_EQ(flags.keyList.size(), 2u);
}

TEST(SerializeDictionaryAssets, TheTextMapStoresItself) {
    SerializeDictionary_string_string atlas;
    atlas.Dictionary.Add("icon", "atlas_a");
    atlas.Dictionary.list.emplace_back("bg", "atlas_b");  // as loaded
    atlas.Dictionary.OnAfterDeserialize();
    EXPECT_EQ(atlas.Dictionary["bg"], "atlas_b");
    EXPECT_EQ(atlas.Dictionary.Count(), 2);
}

}  // namespace
}  // namespace stalwyn
