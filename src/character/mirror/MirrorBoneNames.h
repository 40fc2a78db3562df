#pragma once
// The name patterns that pair a left bone with its right counterpart, tried in order. Each row is
// kept as its pattern and replacement text; matching is done by hand for these fixed forms (no
// regular-expression engine), which gives what the regular expressions would.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stalwyn::character {

struct MirrorBoneMatcher {
    enum class Form {
        ReplaceAll,      // every occurrence of `find` becomes `with`
        ReplaceSuffix,   // a trailing `find` becomes `with`
        ReplacePrefix,   // a leading `find` becomes `with`
        ContainsCentre,  // one of the centre words: the name maps to itself
        WholeRoot,       // "Bip001" or "bip001": itself
        SuffixM,         // ends in "_M" or "_m": itself
        AppendMirrored,  // X to "X(mirrored)"
        StripMirrored,   // the last "(mirrored)" removed
    };
    std::string pattern;
    std::string replacement;
    Form form;
    std::string find, with;

    /// The name this row makes of `name`, or nothing when the row does not match.
    std::optional<std::string> Apply(std::string_view name) const;
};

/// The fourteen rows in the order they are tried.
const std::vector<MirrorBoneMatcher>& MirrorBoneMatchers();

}  // namespace stalwyn::character
