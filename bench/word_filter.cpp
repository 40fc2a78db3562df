// The sensitive-word filter on a 4 KiB chat text with a 10 000-word list, against an
// Aho-Corasick pass written here that finds the same list's words in the same text in one linear
// scan (exact matching, no skipped characters: the floor of a multi-word scan over this text),
// and against the filter's rules applied by a scan from every start (what the checks would cost
// without scanning each run of skipped characters once).
//
// Texts: "mixed" is chat of Chinese characters (words of the list among them), Latin letters,
// digits, punctuation and spaces; "ascii" is printable ASCII only, where every start would skip
// to the end of the text. All report bytes of UTF-16 text per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <queue>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "lua/libs/DFAAlgorithm.h"

using stalwyn::DFAAlgorithm;

namespace {

constexpr size_t kTextUnits = 2048;  // 4 KiB of UTF-16
constexpr int kWords = 10000;

char16_t Han(std::mt19937& random) {
    return static_cast<char16_t>(0x4E00 + random() % 3000);
}

const std::vector<std::u16string>& Words() {
    static const std::vector<std::u16string> words = [] {
        std::mt19937 random(11);
        std::vector<std::u16string> w;
        for (int i = 0; i < kWords; ++i) {
            std::u16string word;
            const int length = 2 + static_cast<int>(random() % 3);
            for (int k = 0; k < length; ++k) word.push_back(Han(random));
            w.push_back(word);
        }
        return w;
    }();
    return words;
}

std::u16string MixedText() {
    std::mt19937 random(12);
    std::u16string text;
    const std::u16string latin = u"abcxyz0123 ,.!?";
    while (text.size() < kTextUnits) {
        const unsigned pick = random() % 10;
        if (pick < 2) {
            text += Words()[random() % Words().size()];
        } else if (pick < 6) {
            text.push_back(Han(random));
        } else {
            text.push_back(latin[random() % latin.size()]);
        }
    }
    text.resize(kTextUnits);
    return text;
}

std::u16string AsciiText() {
    std::mt19937 random(13);
    std::u16string text;
    while (text.size() < kTextUnits) text.push_back(static_cast<char16_t>(32 + random() % 95));
    return text;
}

/// Aho-Corasick automaton over UTF-16 code units; stars every occurrence of every word. The scan
/// follows array transitions; the hash map of edges is only used to build them.
class AhoCorasick {
public:
    explicit AhoCorasick(const std::vector<std::u16string>& words) {
        nodes_.push_back({});
        for (const auto& word : words) {
            uint32_t n = 0;
            for (char16_t c : word) {
                auto [it, added] = edges_.try_emplace(Key(n, c), 0);
                if (added) {
                    it->second = static_cast<uint32_t>(nodes_.size());
                    nodes_.push_back({});
                    nodes_[n].children.push_back(c);
                }
                n = it->second;
            }
            nodes_[n].length = std::max<uint32_t>(nodes_[n].length, static_cast<uint32_t>(word.size()));
        }
        // Failure links breadth first; each node keeps the longest word ending at it or at a
        // node on its failure chain.
        std::queue<uint32_t> queue;
        for (char16_t c : nodes_[0].children) {
            const uint32_t child = edges_.at(Key(0, c));
            nodes_[child].fail = 0;
            queue.push(child);
        }
        while (!queue.empty()) {
            const uint32_t n = queue.front();
            queue.pop();
            for (char16_t c : nodes_[n].children) {
                const uint32_t child = edges_.at(Key(n, c));
                uint32_t f = nodes_[n].fail;
                while (f != 0 && !edges_.count(Key(f, c))) f = nodes_[f].fail;
                auto to = edges_.find(Key(f, c));
                nodes_[child].fail = to != edges_.end() && to->second != child ? to->second : 0;
                nodes_[child].length = std::max(nodes_[child].length, nodes_[nodes_[child].fail].length);
                queue.push(child);
            }
        }
        // The scan walks arrays, not the hash map: a full table for the root, where most steps
        // land, and each other node's children sorted by code unit.
        root_.assign(0x10000, 0);
        for (char16_t c : nodes_[0].children) root_[c] = edges_.at(Key(0, c));
        first_.resize(nodes_.size() + 1);
        for (uint32_t n = 0; n < nodes_.size(); ++n) {
            first_[n] = static_cast<uint32_t>(units_.size());
            if (n == 0) continue;
            auto children = nodes_[n].children;
            std::sort(children.begin(), children.end());
            for (char16_t c : children) {
                units_.push_back(c);
                targets_.push_back(edges_.at(Key(n, c)));
            }
        }
        first_[nodes_.size()] = static_cast<uint32_t>(units_.size());
        for (const Node& node : nodes_) {
            fail_.push_back(node.fail);
            length_.push_back(node.length);
        }
    }

    std::u16string Replace(std::u16string_view text) const {
        std::u16string out(text);
        uint32_t n = 0;
        size_t starredTo = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            const char16_t c = text[i];
            for (;;) {
                if (n == 0) {
                    n = root_[c];
                    break;
                }
                const char16_t* begin = units_.data() + first_[n];
                const char16_t* end = units_.data() + first_[n + 1];
                const char16_t* at = std::lower_bound(begin, end, c);
                if (at != end && *at == c) {
                    n = targets_[static_cast<size_t>(at - units_.data())];
                    break;
                }
                n = fail_[n];
            }
            if (const uint32_t length = length_[n]) {
                const size_t from = std::max(starredTo, i + 1 - length);
                std::fill(out.begin() + static_cast<std::ptrdiff_t>(from),
                          out.begin() + static_cast<std::ptrdiff_t>(i + 1), u'*');
                starredTo = i + 1;
            }
        }
        return out;
    }

private:
    struct Node {
        uint32_t fail = 0;
        uint32_t length = 0;
        std::vector<char16_t> children;
    };
    static uint64_t Key(uint32_t n, char16_t c) { return (uint64_t{n} << 16) | c; }
    std::vector<Node> nodes_;
    std::unordered_map<uint64_t, uint32_t> edges_;  // only while building
    std::vector<uint32_t> root_;                    // code unit -> child of the root, 0 for none
    std::vector<uint32_t> first_;                   // node -> its first child in units_/targets_
    std::vector<char16_t> units_;
    std::vector<uint32_t> targets_;
    std::vector<uint32_t> fail_, length_;
};

/// The filter's rules applied by a scan from every start.
std::u16string RescanReplace(std::u16string_view text) {
    std::u16string out(text);
    for (size_t pos = 0; pos < text.size();) {
        const int length = DFAAlgorithm::SensitiveWordsLength(text, static_cast<int>(pos));
        if (length > 0) {
            std::fill(out.begin() + static_cast<std::ptrdiff_t>(pos),
                      out.begin() + static_cast<std::ptrdiff_t>(pos + length), u'*');
            pos += length;
        } else {
            ++pos;
        }
    }
    return out;
}

const std::u16string& Text(int which) {
    static const std::u16string mixed = MixedText();
    static const std::u16string ascii = AsciiText();
    return which == 0 ? mixed : ascii;
}

void Label(benchmark::State& state) {
    state.SetLabel(state.range(0) == 0 ? "mixed" : "ascii");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kTextUnits * 2));
}

void WordFilter(benchmark::State& state) {
    DFAAlgorithm::InitFilter(Words());
    const auto& text = Text(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto out = DFAAlgorithm::StringCheckAndReplace(text);
        benchmark::DoNotOptimize(out.data());
    }
    Label(state);
}

void WordFilterRescanEveryStart(benchmark::State& state) {
    DFAAlgorithm::InitFilter(Words());
    const auto& text = Text(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto out = RescanReplace(text);
        benchmark::DoNotOptimize(out.data());
    }
    Label(state);
}

void AhoCorasickReference(benchmark::State& state) {
    static const AhoCorasick automaton(Words());
    const auto& text = Text(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto out = automaton.Replace(text);
        benchmark::DoNotOptimize(out.data());
    }
    Label(state);
}

void WordFilterUtf8(benchmark::State& state) {
    DFAAlgorithm::InitFilter(Words());
    std::string text;
    {
        // The scripts' form: UTF-8 in, UTF-8 out.
        const auto& t = Text(static_cast<int>(state.range(0)));
        for (char16_t c : t) {
            if (c < 0x80) {
                text.push_back(static_cast<char>(c));
            } else {
                text.push_back(static_cast<char>(0xE0 | (c >> 12)));
                text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
                text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            }
        }
    }
    for (auto _ : state) {
        auto out = DFAAlgorithm::StringCheckAndReplace(std::string_view(text));
        benchmark::DoNotOptimize(out.data());
    }
    Label(state);
}

void WordFilterInit(benchmark::State& state) {
    for (auto _ : state) DFAAlgorithm::InitFilter(Words());
    state.SetItemsProcessed(state.iterations() * kWords);
}

}  // namespace

BENCHMARK(WordFilter)->Arg(0)->Arg(1);
BENCHMARK(AhoCorasickReference)->Arg(0)->Arg(1);
BENCHMARK(WordFilterRescanEveryStart)->Arg(0)->Arg(1);
BENCHMARK(WordFilterUtf8)->Arg(0)->Arg(1);
BENCHMARK(WordFilterInit);
BENCHMARK_MAIN();
