/*
 * Turns a bone name into the name of its mirror partner through a table of rules. Apply runs one
 * rule and returns the new name or nothing; it does not know which bones exist, so the caller
 * walks MirrorBoneMatchers in order and checks each result against its skeleton. Centre bones are
 * given their own name back, which marks them as their own partner.
 */
#include "character/mirror/MirrorBoneNames.h"

namespace stalwyn::character {

namespace {

using Form = MirrorBoneMatcher::Form;

bool ContainsCentreWord(std::string_view name) {
    // Each word lacks its first letter, and the entry at the same index in kFirst lists the
    // letters accepted in front of it, so the two arrays must stay in step. In "Bip001 Spine1",
    // "pine" is found at 8 with 'S' at 7. The match may sit anywhere, so "Forehead" counts as
    // well.
    static constexpr std::string_view kWords[] = {"oot", "ifu", "elvis", "pine", "eck", "ead"};
    static constexpr std::string_view kFirst[] = {"rR", "Yy", "Pp", "Ss", "Nn", "Hh"};
    for (size_t w = 0; w < 6; ++w)
        for (size_t at = 1; at + kWords[w].size() <= name.size(); ++at)
            if (name.substr(at, kWords[w].size()) == kWords[w] && kFirst[w].find(name[at - 1]) != std::string_view::npos)
                return true;
    return false;
}

}  // namespace

std::optional<std::string> MirrorBoneMatcher::Apply(std::string_view name) const {
    switch (form) {
        case Form::ReplaceAll: {
            if (name.find(find) == std::string_view::npos) return std::nullopt;
            std::string out;
            size_t at = 0;
            // The search resumes after each hit, so matches never overlap: " L L " becomes " R L
            // ". `find` must not be empty here, or `at` would never advance.
            for (size_t hit; (hit = name.find(find, at)) != std::string_view::npos; at = hit + find.size()) {
                out.append(name.substr(at, hit - at));
                out.append(with);
            }
            out.append(name.substr(at));
            return out;
        }
        case Form::ReplaceSuffix:
            // The length is tested first because the unsigned subtraction would wrap for a name
            // shorter than the suffix.
            if (name.size() < find.size() || name.substr(name.size() - find.size()) != find) return std::nullopt;
            return std::string(name.substr(0, name.size() - find.size())) + with;
        case Form::ReplacePrefix:
            if (name.substr(0, find.size()) != find) return std::nullopt;
            return with + std::string(name.substr(find.size()));
        case Form::ContainsCentre:
            if (!ContainsCentreWord(name)) return std::nullopt;
            return std::string(name);
        case Form::WholeRoot:
            if (name != "Bip001" && name != "bip001") return std::nullopt;
            return std::string(name);
        case Form::SuffixM:
            if (name.size() < 2 || name[name.size() - 2] != '_' || (name.back() != 'M' && name.back() != 'm'))
                return std::nullopt;
            return std::string(name);
        case Form::AppendMirrored:
            // Matches whatever the name is, so this rule matters only where the caller finds a
            // bone with the extended name.
            return std::string(name) + "(mirrored)";
        case Form::StripMirrored: {
            constexpr std::string_view kMark = "(mirrored)";
            // The last mark is taken, as the greedy pattern would, and text after it is kept:
            // "X(mirrored)_1" gives "X_1".
            const size_t hit = name.rfind(kMark);
            if (hit == std::string_view::npos) return std::nullopt;
            return std::string(name.substr(0, hit)) + std::string(name.substr(hit + kMark.size()));
        }
    }
    return std::nullopt;
}

const std::vector<MirrorBoneMatcher>& MirrorBoneMatchers() {
    // Side rules stand before the centre rule so that a sided centre bone looks for its other side
    // first. A name such as "Arm_R" has no suffix rule of its own; it is posed through the pair
    // its "_L" partner forms.
    static const std::vector<MirrorBoneMatcher> kRows = {
        {" L ", " R ", Form::ReplaceAll, " L ", " R "},
        {" R ", " L ", Form::ReplaceAll, " R ", " L "},
        {"_L_", "_R_", Form::ReplaceAll, "_L_", "_R_"},
        {"_R_", "_L_", Form::ReplaceAll, "_R_", "_L_"},
        {"-L-", "-R-", Form::ReplaceAll, "-L-", "-R-"},
        {"-R-", "-L-", Form::ReplaceAll, "-R-", "-L-"},
        {"_L$", "_R", Form::ReplaceSuffix, "_L", "_R"},
        {"([rR]oot|[Yy]ifu|[Pp]elvis|[Ss]pine|[Nn]eck|[Hh]ead)", "$1", Form::ContainsCentre, "", ""},
        {"(^[Bb]ip001$)", "$1", Form::WholeRoot, "", ""},
        {"(.*_[Mm]$)", "$1", Form::SuffixM, "", ""},
        {"(^Bip001 L)", "Bip001 R", Form::ReplacePrefix, "Bip001 L", "Bip001 R"},
        {"(^Bip001 R)", "Bip001 L", Form::ReplacePrefix, "Bip001 R", "Bip001 L"},
        {"(^.*$)", "$1(mirrored)", Form::AppendMirrored, "", ""},
        {"(.*)\\(mirrored\\)", "$1", Form::StripMirrored, "", ""},
    };
    return kRows;
}

}  // namespace stalwyn::character
