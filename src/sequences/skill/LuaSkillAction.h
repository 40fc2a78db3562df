#pragma once
// One scripted action of a hit marker: the chosen action kind (by the description authors see),
// a note, the Lua code and how long it lasts. The code starts as the kind's template from the
// host's ActionKindSO.
#include <string>
#include <vector>

namespace stalwyn {

struct LuaSkillAction {
    std::string kind;
    std::string describe;
    std::string content;
    float duration = 0.0f;

    /// The descriptions of every kind, to choose from.
    std::vector<std::string> kinds() const;
    /// The key of the chosen kind; empty when no kind carries its description.
    std::string GetKindName() const;
    /// Replaces the code by the chosen kind's template; keeps it when no kind carries `kind`.
    void LoadTemp();
    /// A kind is chosen and some kind carries it.
    bool isVerify() const { return !kind.empty() && !GetKindName().empty(); }
    const std::string& ToString() const { return content; }
};

}  // namespace stalwyn
