#pragma once
// The sensitive-word filter the scripts run on player-entered text (names, chat): a trie of
// 16-bit code units built once from a word list, then checks and replacement.
//
// Matching rules (kept exactly, scripts and players rely on them):
// - printable ASCII other than space and "~" (33 to 125) is skipped between the characters of a
//   word and before its first one, so Latin letters, digits or punctuation inserted into a word
//   do not hide it; as a consequence a word made only of such characters is never found;
// - a missing child ends the match with the longest end seen at an inner node, else the
//   longest end seen at a leaf; the end of the text prefers the leaf end;
// - after a word ends at a leaf, the following characters are looked up again among the same
//   node's children ("PQQ" with the word "PQ" matches all three);
// - characters compare exactly (no case folding, no normalisation).
//
// Every start inside a run of skipped characters sees the same match as the first character after
// the run, shifted by the distance; the checks use that to scan each run once instead of once per
// start, which keeps long ASCII text linear while giving the same results as a scan per start.
//
// Main thread only; InitFilter replaces the trie while no check runs. A check before InitFilter
// throws std::logic_error (an error of the calling script).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace stalwyn {

class DFAAlgorithm {
public:
    /// Builds a new trie from `words` (empty words skipped) and replaces the old one.
    static void InitFilter(const std::vector<std::u16string>& words);
    static void InitFilter(const std::vector<std::string>& utf8Words);

    /// True when a match starts at some position of the text.
    static bool StringCheck(std::u16string_view text);
    static bool StringCheck(std::string_view utf8Text);
    /// The text with every matched span replaced by "*", one per code unit.
    static std::u16string StringCheckAndReplace(std::u16string_view text);
    static std::string StringCheckAndReplace(std::string_view utf8Text);
    /// The length in code units of the match starting at `beginIndex`, 0 for none.
    static int SensitiveWordsLength(std::u16string_view text, int beginIndex);

    /// True once InitFilter has run.
    static bool IsInitialized();
    /// Drops the trie (tests).
    static void Reset();

    /// Printable ASCII other than space and "~": skipped while matching.
    static constexpr bool IsSkipped(char16_t c) { return c >= 33 && c <= 125; }

private:
    class Trie;
    static const Trie& Current();
    static std::unique_ptr<Trie> s_trie;
};

}  // namespace stalwyn
