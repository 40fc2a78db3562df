// The UI layer's hot paths against references doing the same work in the same run:
// - the delayed-release pass over 500 referenced packages (nothing to remove) against one walk of
//   a map of the same size collecting the names at zero;
// - the custom-data look-up over 1 M typical user-data texts against a non-allocating
//   string_view split finding the same key.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ui/WidgetManager.h"

namespace {

using namespace stalwyn;

constexpr int kPackages = 500;
constexpr int kTexts = 1'000'000;

std::map<std::string, int32_t> Counts() {
    std::map<std::string, int32_t> counts;
    // Counts are 1, 2 or 3 and never zero, so a pass that looks for unreferenced packages finds
    // none, and the map can serve unchanged for every iteration.
    for (int i = 0; i < kPackages; ++i) counts["Package" + std::to_string(i)] = 1 + i % 3;
    return counts;
}

void BM_ReleaseUnusedUIResources(benchmark::State& state) {
    WidgetManager::packageRefs().pkgRef = Counts();
    for (auto _ : state) {
        WidgetManager::ReleaseUnusedUIResources();
        benchmark::DoNotOptimize(WidgetManager::packageRefs().pkgRef.size());
    }
    // The reference map is reached through a static accessor, so the counts put there above would
    // otherwise outlive this benchmark.
    WidgetManager::ResetPackages();
}
BENCHMARK(BM_ReleaseUnusedUIResources);

void BM_ReferenceMapWalk(benchmark::State& state) {
    const auto counts = Counts();
    std::vector<std::string> names;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, and with no count at or below zero the list stays
        // empty, so the loop measures the walk alone.
        names.clear();
        for (const auto& [name, count] : counts)
            if (count <= 0) names.push_back(name);
        benchmark::DoNotOptimize(names.data());
        benchmark::DoNotOptimize(counts.size());
    }
}
BENCHMARK(BM_ReferenceMapWalk);

std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    texts.reserve(kTexts);
    const char* forms[] = {"autoResize=true", "render=2;mat=Assets/Res/Mat/Glow.mat", "numspace=4; autoResize = TRUE",
                           "mat=Assets/Res/Mat/Text.mat\nnumspace=2\nrender=1", "plain"};
    // The five forms take turns, 200 000 texts each. The key "numspace" occurs in the third form,
    // at the front, and in the fourth, after another pair. The rest are misses, and "plain" has no
    // pair at all.
    for (int i = 0; i < kTexts; ++i) texts.emplace_back(forms[i % 5]);
    return texts;
}

const std::vector<std::string>& SharedTexts() {
    // The texts are built on the first call and kept until exit. Both look-up benchmarks fetch
    // them before their timed loops, so the million allocations stay out of the figures.
    static const std::vector<std::string> texts = Texts();
    return texts;
}

void BM_CustomDataLookUp(benchmark::State& state) {
    const auto& texts = SharedTexts();
    // Declared outside the loops so that one string serves all the look-ups.
    std::string value;
    for (auto _ : state) {
        size_t found = 0;
        for (const auto& text : texts) found += WidgetManager::TryGetCustomDataValue(std::string_view(text), "numspace", value);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_CustomDataLookUp)->Unit(benchmark::kMillisecond);

// Returns true at the first piece whose key matches, with value set to a view into data, so the
// text must outlive the result. On a miss value keeps what it held before. Leading spaces of the
// value are dropped, trailing ones stay.
bool SplitFind(std::string_view data, std::string_view key, std::string_view& value) {
    while (!data.empty()) {
        // Without a further separator the search gives npos, and the minimum turns that into the
        // length of the rest, so the last piece needs no special case.
        const size_t end = std::min(data.find_first_of(";\n\r"), data.size());
        std::string_view piece = data.substr(0, end);
        // Steps over the separator too. The last piece has none, and removing more than the view
        // holds would be undefined, hence the clamp.
        data.remove_prefix(std::min(end + 1, data.size()));
        const size_t eq = piece.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view k = piece.substr(0, eq);
        while (!k.empty() && k.front() == ' ') k.remove_prefix(1);
        while (!k.empty() && k.back() == ' ') k.remove_suffix(1);
        // Equal lengths are also what keeps key[i] in range in the comparison below.
        if (k.size() != key.size()) continue;
        bool same = true;
        // Setting bit 0x20 folds ASCII letters to lower case: 'N' is 0x4E and becomes 0x6E, 'n'.
        for (size_t i = 0; i < k.size() && same; ++i) same = (k[i] | 0x20) == (key[i] | 0x20);
        if (!same) continue;
        value = piece.substr(eq + 1);
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        return true;
    }
    return false;
}

void BM_ReferenceStringViewSplit(benchmark::State& state) {
    const auto& texts = SharedTexts();
    std::string_view value;
    for (auto _ : state) {
        size_t found = 0;
        for (const auto& text : texts) found += SplitFind(text, "numspace", value);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(value.data());
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_ReferenceStringViewSplit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
