/*
 * Finds and masks listed words in text with a trie over UTF-16 code units. InitFilter builds the
 * trie and puts it in the static s_trie, which the queries reach through Current(), so a query
 * before loading throws. Checking and replacing both walk the text and ask MatchLength at each
 * unskipped start. The UTF-8 overloads convert and delegate, so lengths and positions are always
 * in UTF-16 units.
 */
#include "lua/libs/DFAAlgorithm.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "platform/text/Utf16.h"

namespace stalwyn {

/// Nodes are indices (0 is the root); the edges of all nodes live in one open-addressing table
/// keyed by (node, code unit), and the root's edges also in a direct table, since every start
/// looks there first.
class DFAAlgorithm::Trie {
public:
    // Since no edge leads to index 0, the same value can mark an empty slot and a missing child.
    static constexpr uint32_t kNone = 0;  // the root is never a child

    explicit Trie(size_t expectedWords) {
        isEnd_.push_back(0);
        children_.push_back(0);
        rootEdges_.assign(65536, kNone);
        // The capacity must be a power of two because mask_ replaces the modulo: 100 words ask for
        // 400 slots and get 512.
        Rehash(std::bit_ceil(std::max<size_t>(64, expectedWords * 4)));
    }

    void Add(std::u16string_view word) {
        // An empty word would otherwise mark the root as a word end.
        if (word.empty()) return;
        uint32_t node = 0;
        for (const char16_t c : word) {
            // Shared prefixes and duplicate words reuse existing nodes; only a missing edge
            // creates one.
            uint32_t next = Child(node, c);
            if (next == kNone) {
                next = static_cast<uint32_t>(isEnd_.size());
                isEnd_.push_back(0);
                children_.push_back(0);
                Insert(node, c, next);
                ++children_[node];
            }
            node = next;
        }
        isEnd_[node] = 1;
    }

    uint32_t Child(uint32_t node, char16_t c) const {
        if (node == 0) return rootEdges_[c];
        const uint64_t key = Key(node, c);
        // Linear probing stops at the key or at an empty slot. Insert keeps at least half the
        // slots empty, so the loop ends.
        for (size_t i = Hash(key) & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.child == kNone) return kNone;
            if (s.key == key) return s.child;
        }
    }
    bool IsEnd(uint32_t node) const { return isEnd_[node] != 0; }
    bool IsLeaf(uint32_t node) const { return children_[node] == 0; }

    /// The match length from `begin` by the rules in the header.
    int MatchLength(std::u16string_view text, size_t begin) const {
        if (begin >= text.size()) return 0;
        uint32_t node = 0;
        int innerEnd = 0;  // a
        int leafEnd = 0;   // b
        for (size_t i = begin; i < text.size(); ++i) {
            const char16_t c = text[i];
            if (IsSkipped(c)) continue;
            const uint32_t child = Child(node, c);
            // A mismatch prefers the inner end, while running out of text prefers the leaf end.
            // With "ab" and "abc" listed, "abc" gives 3 but "abcx" gives 2.
            if (child == kNone) return innerEnd != 0 ? innerEnd : leafEnd;
            if (IsEnd(child)) {
                if (!IsLeaf(child)) {
                    // Lengths count from begin, including skipped units in between, so callers can
                    // use them directly as text offsets.
                    innerEnd = static_cast<int>(i - begin + 1);
                    node = child;
                } else {
                    // The walk stays on the parent here, so a repeated last unit extends the
                    // match: with only "ab" listed, "abbb" gives 4.
                    leafEnd = static_cast<int>(i - begin + 1);
                }
            } else {
                node = child;
            }
        }
        return leafEnd != 0 ? leafEnd : innerEnd;
    }

private:
    struct Slot {
        uint64_t key = 0;
        uint32_t child = kNone;
    };
    // The low 16 bits hold the code unit and the node sits above them, so different pairs cannot
    // share a key.
    static uint64_t Key(uint32_t node, char16_t c) { return (uint64_t{node} << 16) | c; }
    static size_t Hash(uint64_t key) {
        key *= 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(key >> 29);
    }
    void Insert(uint32_t node, char16_t c, uint32_t child) {
        if (node == 0) {
            rootEdges_[c] = child;
            return;
        }
        // Growing before placing keeps the table at most half full: 64 slots hold 32 edges, and
        // the 33rd doubles them. Root edges are not counted.
        if ((count_ + 1) * 2 > slots_.size()) Rehash(slots_.size() * 2);
        Place(Key(node, c), child);
        ++count_;
    }
    // Does not look for an equal key, so the caller must know the edge is new; Add checks with
    // Child first.
    void Place(uint64_t key, uint32_t child) {
        size_t i = Hash(key) & mask_;
        while (slots_[i].child != kNone) i = (i + 1) & mask_;
        slots_[i] = Slot{key, child};
    }
    void Rehash(size_t capacity) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(capacity, Slot{});
        // Must be set before the old edges are placed again, since their positions depend on the
        // new mask.
        mask_ = capacity - 1;
        for (const Slot& s : old)
            if (s.child != kNone) Place(s.key, s.child);
    }

    std::vector<uint8_t> isEnd_;
    std::vector<uint32_t> children_;
    std::vector<uint32_t> rootEdges_;
    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t count_ = 0;
};

std::unique_ptr<DFAAlgorithm::Trie> DFAAlgorithm::s_trie;

void DFAAlgorithm::InitFilter(const std::vector<std::u16string>& words) {
    auto trie = std::make_unique<Trie>(words.size());
    for (const auto& word : words) trie->Add(word);
    // The new trie replaces the old one only when complete, so an exception while building leaves
    // the previous list in use. References from Current() do not survive this or Reset.
    s_trie = std::move(trie);
}

void DFAAlgorithm::InitFilter(const std::vector<std::string>& utf8Words) {
    std::vector<std::u16string> words;
    words.reserve(utf8Words.size());
    for (const auto& w : utf8Words) words.push_back(text::Utf8ToUtf16(w));
    InitFilter(words);
}

bool DFAAlgorithm::IsInitialized() {
    return s_trie != nullptr;
}

void DFAAlgorithm::Reset() {
    s_trie.reset();
}

const DFAAlgorithm::Trie& DFAAlgorithm::Current() {
    if (!s_trie) throw std::logic_error("DFAAlgorithm: the word list is not loaded (InitFilter)");
    return *s_trie;
}

int DFAAlgorithm::SensitiveWordsLength(std::u16string_view text, int beginIndex) {
    const Trie& trie = Current();
    // Tested before the cast, which would turn a negative index into a huge one. A start past the
    // end gives 0 in MatchLength.
    if (beginIndex < 0) return 0;
    return trie.MatchLength(text, static_cast<size_t>(beginIndex));
}

bool DFAAlgorithm::StringCheck(std::u16string_view text) {
    const Trie& trie = Current();
    // A start inside a skipped run matches exactly when the first unskipped character after the
    // run does, so only those characters are tried.
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsSkipped(text[i])) continue;
        if (trie.MatchLength(text, i) != 0) return true;
    }
    return false;
}

std::u16string DFAAlgorithm::StringCheckAndReplace(std::u16string_view text) {
    const Trie& trie = Current();
    // Masking overwrites unit for unit, so out keeps the length of text and both share the same
    // indices.
    std::u16string out(text);
    size_t pos = 0;
    size_t next = 0;  // first unskipped position at or after pos
    while (pos < text.size()) {
        next = std::max(next, pos);
        while (next < text.size() && IsSkipped(text[next])) ++next;
        if (next == text.size()) break;
        const int length = trie.MatchLength(text, next);
        if (length > 0) {
            // The match from pos covers the skipped run before `next` as well.
            const size_t end = next + static_cast<size_t>(length);
            // With "ab" listed and _ standing for a skipped unit, "_abc" has pos 0, next 1 and
            // length 2, so units 0 to 2 are filled and the result is "***c".
            std::fill(out.begin() + static_cast<std::ptrdiff_t>(pos),
                      out.begin() + static_cast<std::ptrdiff_t>(end), u'*');
            pos = end;
        } else {
            // No match starts at next, so the skipped run before it stays as it was.
            pos = next + 1;
        }
    }
    return out;
}

bool DFAAlgorithm::StringCheck(std::string_view utf8Text) {
    return StringCheck(text::Utf8ToUtf16(utf8Text));
}

// Each masked UTF-16 unit becomes a one-byte star, so the byte length can change: a three-byte
// character shrinks to one.
std::string DFAAlgorithm::StringCheckAndReplace(std::string_view utf8Text) {
    return text::Utf16ToUtf8(StringCheckAndReplace(text::Utf8ToUtf16(utf8Text)));
}

}  // namespace stalwyn
