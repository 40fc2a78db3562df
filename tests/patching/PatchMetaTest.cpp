/*
 * Checks how a chain of patches is picked from a list and how that list is read from JSON. The
 * fixture tests go through GetUpdateList or LoadFromJson, and some also compare captured log
 * lines. The search tests call the search functions directly on lists from RandomList and compare
 * them with SearchAll or with the Dijkstra search here. List order matters throughout, because it
 * decides where a walk stops and which of two equal chains wins.
 */
#include "patching/meta/PatchMeta.h"

#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <random>

#include "PatchingTestSupport.h"

namespace stalwyn::test {
namespace {

class PatchMetaTest : public PatchingTest {};

PatchMetaData Patch(uint32_t from, uint32_t to, int64_t size) {
    return {from,
            to,
            {{std::to_string(from) + "-" + std::to_string(to) + ".patch.nurvodata", size, ""}}};
}

std::vector<std::pair<uint32_t, uint32_t>> Steps(const std::vector<PatchMetaData>& chain) {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (const PatchMetaData& p : chain) out.emplace_back(p.from, p.to);
    return out;
}

using StepList = std::vector<std::pair<uint32_t, uint32_t>>;

TEST_F(PatchMetaTest, PicksTheSmallestChainAndTheFirstOfEqualOnes) {
    PatchMeta meta("main", "b1");
    // Two ways lead from 1 to 3: the two steps cost 10 + 10 = 20, the direct patch 50.
    meta.list = {Patch(1, 2, 10), Patch(1, 3, 50), Patch(2, 3, 10)};
    EXPECT_EQ(Steps(meta.GetUpdateList(1, 3)), (StepList{{1, 2}, {2, 3}}));
    std::vector<std::string> lines;
    for (const LogLine& line : log_->LinesOf("PatchMeta")) lines.push_back(line.message);
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "GetUpdateList main b1 from = 1 , to = 3",
                  "GetUpdateList main b1 from = 1, to = 2, name = 1-2.patch.nurvodata, size = 10",
                  "GetUpdateList main b1 from = 2, to = 3, name = 2-3.patch.nurvodata, size = 10",
                  "GetUpdateList main b1 success from = 1, to = 3, totalSize = 20"}));
    // The direct patch now costs 20 as well, so only the tie rule decides, and 1-2 comes earlier
    // in the list.
    meta.list[1] = Patch(1, 3, 20);
    EXPECT_EQ(Steps(meta.GetUpdateList(1, 3)), (StepList{{1, 2}, {2, 3}}))
        << "found first, equally small";
}

TEST_F(PatchMetaTest, WalkRulesAndMissingChains) {
    PatchMeta meta("main", "b1");
    // At version 1 the first entry already starts at 2, so the walk ends before it reaches 1-2.
    meta.list = {Patch(2, 3, 10), Patch(1, 2, 10)};
    EXPECT_TRUE(meta.GetUpdateList(1, 3).empty()) << "the walk stops at the first later \"from\"";
    EXPECT_EQ(log_->LinesOf("PatchMeta").back(),
              (LogLine{"Error", "PatchMeta", "GetUpdateList main b1 fail from = 1, to = 3"}));
    meta.list = {Patch(0, 5, 10)};
    EXPECT_EQ(Steps(meta.GetUpdateList(3, 5)), (StepList{{0, 5}})) << "a patch may start below";
    // Source and target are equal, so no patch applies. The empty chain is still logged as an
    // error.
    meta.list = {Patch(1, 2, 10)};
    EXPECT_TRUE(meta.GetUpdateList(2, 2).empty());
    EXPECT_EQ(log_->LinesOf("PatchMeta").back().level, "Error");
    // Only chains of 0 bytes: the error line, and the last of them.
    meta.list = {Patch(1, 3, 0), PatchMetaData{1, 3, {}}};
    const auto chain = meta.GetUpdateList(1, 3);
    ASSERT_EQ(chain.size(), 1u);
    // Only the second entry has no volumes, so this shows which of the two was returned.
    EXPECT_TRUE(chain[0].volumes.empty());
    EXPECT_EQ(log_->LinesOf("PatchMeta").back().level, "Error");
}

TEST_F(PatchMetaTest, LoadsThePatchFile) {
    auto meta = PatchMeta::LoadFromJson(
        meta::Json::parse(
            R"([{"from":1,"to":2,"volumes":[{"name":"a","size":5,"sha256":"ab"}]},null,{"from":2,"to":3}])"),
        "main", "b1");
    ASSERT_TRUE(meta);
    // The null entry is skipped: three array elements give two patches.
    ASSERT_EQ(meta->list.size(), 2u);
    EXPECT_EQ(meta->list[0].volumes[0].size, 5);
    EXPECT_TRUE(meta->list[1].volumes.empty()) << "no \"volumes\": no volumes";
    // A null document gives an empty result, while a malformed entry throws.
    EXPECT_FALSE(PatchMeta::LoadFromJson(meta::Json(), "main", "b1"));
    EXPECT_THROW(PatchMeta::LoadFromJson(meta::Json::parse(R"([{"from":-1,"to":2}])"), "m", "b"),
                 std::exception);
    EXPECT_THROW(
        PatchMeta::LoadFromJson(
            meta::Json::parse(R"([{"from":1,"to":2,"volumes":[{"size":"x"}]}])"), "m", "b"),
        std::exception);
}

// Needs at least 2 versions, since "from" is drawn modulo versions - 1. Each patch climbs 1 to 4
// versions and never passes the last one: with 5 versions and from = 4, min(4, 1) leaves only to =
// 5.
std::vector<PatchMetaData> RandomList(std::mt19937& random, int patches, uint32_t versions,
                                      bool sorted) {
    std::vector<PatchMetaData> list;
    for (int i = 0; i < patches; ++i) {
        const uint32_t from = 1 + random() % (versions - 1);
        const uint32_t to = from + 1 + random() % std::min<uint32_t>(4, versions - from);
        PatchMetaData p{from, to, {}};
        const int volumes = 1 + int(random() % 2);
        // Sizes start at 1, so a generated patch never totals 0 bytes, and a total of 0 can stand
        // for "no chain".
        for (int v = 0; v < volumes; ++v)
            p.volumes.push_back({"v", int64_t(1 + random() % 20), ""});
        list.push_back(std::move(p));
    }
    if (sorted)
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a.from < b.from; });
    return list;
}

TEST(PatchMetaSearch, PrunedSearchMatchesThePlainWalkOnSmallGraphs) {
    std::mt19937 random(2024);
    for (int round = 0; round < 3000; ++round) {
        // Every fifth list stays unsorted, so the early stop of the walk is compared too.
        const auto list =
            RandomList(random, 1 + int(random() % 12), 2 + random() % 8, round % 5 != 0);
        const uint32_t from = 1 + random() % 3;
        // The target may equal the start or lie above the highest version, which covers searches
        // without a chain.
        const uint32_t to = from + random() % 7;
        SearchResult plain, path, pruned;
        PatchMeta::SearchAll(from, to, 0, list, path, plain);
        PatchMeta::SearchPruned(from, to, list, pruned);
        ASSERT_EQ(pruned.totalSize, plain.totalSize) << round;
        ASSERT_EQ(pruned.result, plain.result) << "same chain, same tie rule; round " << round;
    }
}

// The cheapest chain by Dijkstra over (version, next index) states.
int64_t ShortestPath(const std::vector<PatchMetaData>& list, uint32_t from, uint32_t to) {
    using State = std::pair<int64_t, std::pair<uint32_t, size_t>>;
    // std::greater turns the queue into a min-heap, so the cheapest state comes out first.
    std::priority_queue<State, std::vector<State>, std::greater<>> queue;
    std::map<std::pair<uint32_t, size_t>, int64_t> done;
    queue.push({0, {from, 0}});
    while (!queue.empty()) {
        auto [cost, state] = queue.top();
        queue.pop();
        // A state can be queued several times. The first one taken out is the cheapest, and later
        // copies are dropped.
        if (done.contains(state)) continue;
        done[state] = cost;
        const auto [version, start] = state;
        if (version == to) return cost;
        // Starting at the stored index means a chain only moves forward through the list, as in
        // the walk under test. That is why the index is part of the state.
        for (size_t i = start; i < list.size() && list[i].from <= version; ++i)
            if (list[i].to > version && list[i].to <= to)
                queue.push({cost + list[i].TotalSize(), {list[i].to, i + 1}});
    }
    return 0;
}

TEST(PatchMetaSearch, PrunedSearchFindsTheShortestPathOnLargeGraphs) {
    std::mt19937 random(77);
    for (int round = 0; round < 40; ++round) {
        const auto list = RandomList(random, 200, 60, true);
        const SearchResult best = PatchMeta::Search(1, 40 + random() % 20, list);
        // The random target is not kept, so it is read back from the last patch of the chain.
        const uint32_t target = best.result.empty() ? 0 : best.result.back()->to;
        if (best.result.empty()) continue;
        EXPECT_EQ(best.totalSize, ShortestPath(list, 1, target)) << round;
        uint32_t version = 1;
        int64_t sum = 0;
        for (const PatchMetaData* p : best.result) {
            // Each patch must accept the version reached so far and raise it, otherwise the chain
            // could not be applied in order.
            EXPECT_LE(p->from, version);
            EXPECT_GT(p->to, version);
            version = p->to;
            sum += p->TotalSize();
        }
        EXPECT_EQ(sum, best.totalSize);
    }
}

}  // namespace
}  // namespace stalwyn::test
