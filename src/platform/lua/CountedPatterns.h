#pragma once
// The string library's pattern functions (find, match, gmatch, gsub) for a state whose running
// time is bounded by a budget. The count hook never runs inside a C function, and a pattern such
// as ("a*"):rep(40) .. "b" backtracks for longer than any budget allows, so a state that counts
// its instructions gets these instead of the standard ones: the same patterns and results,
// matched by a matcher that charges each of its steps to the budget and raises once it is spent.
#include <cstdint>

struct lua_State;

namespace stalwyn::lua {

class StepBudget {
public:
    /// Charges `steps`; false once the budget is spent, and the caller then raises. Never raises
    /// itself.
    virtual bool Spend(lua_State* L, uint64_t steps) = 0;

protected:
    ~StepBudget() = default;
};

/// Replaces the pattern functions of the state's string table (the string methods too) with the
/// counted ones, which charge `budget`; it must outlive the state. Run it after the string
/// library is open.
void InstallCountedPatterns(lua_State* L, StepBudget& budget);

}  // namespace stalwyn::lua
