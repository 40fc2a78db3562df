// The counted pattern functions against the standard ones: the same results and errors pattern
// for pattern, and an end once the budget is spent where the standard matcher backtracks for
// hours.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <string>

#include "platform/lua/CountedPatterns.h"

namespace stalwyn::test {
namespace {

// Counts the steps charged to it and refuses once the total is over the limit. The total is never
// reset, so a refused budget stays refused.
class Budget final : public lua::StepBudget {
public:
    explicit Budget(uint64_t limit) : limit_(limit) {}
    bool Spend(lua_State*, uint64_t steps) override {
        // The charge is added before the comparison, so the one that is refused counts as well.
        // That is why a test that runs out sees a total above the limit and not equal to it.
        spent += steps;
        return spent <= limit_;
    }
    uint64_t spent = 0;

private:
    uint64_t limit_;
};

// Lets unique_ptr own a state through lua_close, which also ends the use of the budget installed
// in it. The budget therefore has to outlive the state; the tests declare it first, so it is
// destroyed last.
struct StateCloser {
    void operator()(lua_State* L) const { lua_close(L); }
};

/// A state with the standard functions kept as `standard` and the counted ones in `string`.
std::unique_ptr<lua_State, StateCloser> CountedState(Budget& budget) {
    std::unique_ptr<lua_State, StateCloser> state(luaL_newstate());
    luaL_openlibs(state.get());
    // The originals have to be saved before the counted functions are installed, since those take
    // the same names in the string table. Saved later, `standard` would hold the counted functions
    // and the comparison would test them against themselves.
    EXPECT_EQ(luaL_dostring(state.get(), "standard = {find = string.find, match = string.match, "
                                         "gmatch = string.gmatch, gsub = string.gsub}"),
              LUA_OK);
    lua::InstallCountedPatterns(state.get(), budget);
    return state;
}

// Returns "" on success and the error text otherwise. An error value that is neither a string nor
// a number has no text and comes back as "?", so it cannot be mistaken for success.
std::string RunChunk(lua_State* L, const char* code) {
    if (luaL_dostring(L, code) == LUA_OK) return "";
    std::string error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
    lua_pop(L, 1);
    return error;
}

// Each case is a function name and its arguments; gmatch's results are every round's. Both sides
// must succeed with the same results, or both raise.
constexpr const char* kCompare = R"lua(
local function pack(ok, ...) return {ok = ok, n = select('#', ...), ...} end
local function call(library, name, args)
    if name ~= 'gmatch' then
        return pack(pcall(library[name], table.unpack(args, 1, args.n)))
    end
    return pack(pcall(function()
        local rounds = {}
        for a, b, c in library.gmatch(table.unpack(args, 1, args.n)) do
            rounds[#rounds + 1] = tostring(a) .. '|' .. tostring(b) .. '|' .. tostring(c)
        end
        return table.concat(rounds, ';')
    end))
end
local function show(r)
    local parts = {tostring(r.ok)}
    for i = 1, r.n do parts[#parts + 1] = (r.ok or i > 1) and tostring(r[i]) or 'error' end
    return table.concat(parts, ', ')
end
local A = function(...) return {n = select('#', ...), ...} end
local cases = {
    {'find', A('hello world', 'o w')}, {'find', A('hello', 'l+')}, {'find', A('hello', 'xyz')},
    {'find', A('a.b', '.', 1, true)}, {'find', A('a.b', '%.')}, {'find', A('hello', '')},
    {'find', A('hello', '', 10)}, {'find', A('hello', 'l', -2)}, {'find', A('hello', 'l', -100)},
    {'find', A('hello', 'l', 0)}, {'find', A('hello', 'h', 6)}, {'find', A('hello', '', 6)},
    {'find', A('key = value', '(%w+)%s*=%s*(%w+)')}, {'find', A('abc', '()b()')},
    {'find', A('aaa', '^a')}, {'find', A('baa', '^a')}, {'find', A('abc', 'c$')}, {'find', A('a$c', '$c')},
    {'find', A('x = 1', '^(%a+) = (%d)$')}, {'find', A('ab\0cd', '\0c')}, {'find', A('ab\0cd', '%z', 1)},
    {'match', A('2024-01-05', '(%d+)-(%d+)-(%d+)')}, {'match', A('  trim  ', '^%s*(.-)%s*$')},
    {'match', A('THE (quick) fox', '%((%a+)%)')}, {'match', A('f(a(b)c)d', '%b()')},
    {'match', A('THE (quick) fox', '%f[%a]%a+')}, {'match', A('hello', '%f[%l]')},
    {'match', A('word1 word2', '%f[%w]%w+$')}, {'match', A('abcabc', '(abc)%1')},
    {'match', A('abcabd', '(abc)%1')}, {'match', A('aXb', '[%u]')}, {'match', A('a-b', '[a%-]+')},
    {'match', A('x]y', '[]]')}, {'match', A('x^y', '[%^]')}, {'match', A('abc', '[^a]+')},
    {'match', A('0x1F', '0x(%x+)')}, {'match', A('a1_b', '[%w_]+')}, {'match', A('aaa', 'a-b')},
    {'match', A('aaab', 'a-b')}, {'match', A('ab', 'a?b')}, {'match', A('b', 'a?b')},
    {'match', A('<<a>>', '<(.-)>')}, {'match', A('<<a>>', '<(.*)>')}, {'match', A('hi', '()')},
    {'match', A('[x]', '[%[%]]')}, {'match', A('a\tb c', '%S+%s+(%S+)')}, {'match', A('Az09', '[A-Z][a-z]%d+')},
    {'match', A('hello', '.-(l+)(.*)')}, {'match', A('hello', 'l', 4)}, {'match', A('', '.*')},
    {'match', A('%a', '%%a')}, {'match', A('abc', '%')}, {'match', A('abc', '[a')}, {'match', A('abc', '[')},
    {'match', A('abc', '(a')}, {'match', A('abc', 'a)')}, {'match', A('abc', '%1')}, {'match', A('abc', '(a)%2')},
    {'match', A('abc', '%b')}, {'match', A('abc', '%ba')}, {'match', A('abc', '%f')}, {'match', A('abc', '%fa')},
    {'match', A('abc', string.rep('()', 33))}, {'match', A('a', string.rep('(', 40) .. 'a' .. string.rep(')', 40))},
    {'gsub', A('hello world', 'o', '0')}, {'gsub', A('hello world', '(%w+)', '<%1>')},
    {'gsub', A('hello world', '%w+', '%0 %0', 1)}, {'gsub', A('abc', '', '-')}, {'gsub', A('abc', '.', {a = 1, b = true})},
    {'gsub', A('abc', '%w', function(c) if c == 'b' then return false end return c:upper() end)},
    {'gsub', A('abc', '()', '%1')}, {'gsub', A('abc', 'b', '%%')}, {'gsub', A('abc', 'b', '%2')},
    {'gsub', A('abc', 'b', '%x')}, {'gsub', A('abc', 'b', {b = {}})}, {'gsub', A('abc', '^a', 'X')},
    {'gsub', A('aaa', '^a', 'X')}, {'gsub', A('abc', 'x*', '-')}, {'gsub', A('abc', 'b', 5)},
    {'gsub', A('abc', 'b', '-', 0)}, {'gsub', A('abc', 'b', '-', -1)}, {'gsub', A('abc', 'b')},
    {'gsub', A('one two', '(%w+) (%w+)', '%2 %1')}, {'gsub', A('x', 'x', '%0%0%0')},
    {'gmatch', A('one two  three', '%a+')}, {'gmatch', A('k1=v1, k2=v2', '(%w+)=(%w+)')},
    {'gmatch', A('abc', '')}, {'gmatch', A('abc', 'x*')}, {'gmatch', A('abcabc', 'b', 3)},
    {'gmatch', A('abc', '.', -1)}, {'gmatch', A('abc', '.', 10)}, {'gmatch', A('^a^a', '^a')},
    {'gmatch', A('a1b22', '()%d+()')}, {'gmatch', A('abc', '[')},
}
local bad = {}
for i, c in ipairs(cases) do
    local want, got = show(call(standard, c[1], c[2])), show(call(string, c[1], c[2]))
    if want ~= got then bad[#bad + 1] = ('case %d (%s): standard %s, counted %s'):format(i, c[1], want, got) end
end
assert(#bad == 0, table.concat(bad, '\n'))
assert(('x'):find('x') == 1 and ('a,b'):gsub(',', ';') == 'a;b', 'the string methods are the counted ones')
)lua";

// Runs each case through both libraries in one state and one chunk, collecting the differences so
// that a single run reports every case that disagrees.
TEST(CountedPatternsTest, MatchWhatTheStandardFunctionsMatch) {
    // The largest uint64_t: the total cannot exceed it, so no charge is refused and the results
    // depend on matching alone.
    Budget budget(~uint64_t(0));
    auto state = CountedState(budget);
    // The chunk turns each outcome into text and compares the texts. gsub('abc', 'b', '%%')
    // becomes "true, a%c, 1", and gmatch('one two  three', '%a+') becomes "true,
    // one|nil|nil;two|nil|nil;three|nil|nil". For a call that raises, the message is replaced by
    // the word 'error', so both sides must raise but may word it differently. Results are counted
    // with select('#'), which keeps trailing nils in the comparison.
    EXPECT_EQ(RunChunk(state.get(), kCompare), "");
    // Shows that the counted functions really ran. Had the string table kept the standard ones,
    // the comparison would pass trivially with nothing spent.
    EXPECT_GT(budget.spent, 0u);
}

// ("a*"):rep(40) .. "b" against 5000 a's backtracks for longer than the universe has been around.
TEST(CountedPatternsTest, EachFunctionEndsOnceTheBudgetIsSpent) {
    // The first four patterns fail only after trying the ways to share the a's among 40 repeats.
    // The last case uses no pattern at all: a plain search for 524288 a's and a b in 1048576 a's,
    // where a simple search compares up to 524288 characters again at each start. It checks that
    // plain searches are charged too.
    const char* cases[] = {
        "return string.find(('a'):rep(5000), ('a*'):rep(40) .. 'b')",
        "return string.match(('a'):rep(5000), ('a*'):rep(40) .. 'b')",
        "return string.gsub(('a'):rep(5000), ('a*'):rep(40) .. 'b', '')",
        "for _ in string.gmatch(('a'):rep(5000), ('a*'):rep(40) .. 'b') do end",
        "return string.find(('a'):rep(1 << 20), ('a'):rep(1 << 19) .. 'b', 1, true)",
    };
    for (const char* code : cases) {
        SCOPED_TRACE(code);
        // A new budget for each case, because a spent one would refuse the next function at its
        // first charge.
        Budget budget(1'000'000);
        auto state = CountedState(budget);
        // Searched for anywhere in the text, as Lua may put the chunk name and line in front of
        // the message.
        EXPECT_NE(RunChunk(state.get(), code).find("instruction limit reached"), std::string::npos);
        EXPECT_GT(budget.spent, 1'000'000u);
        // Bounds how far a single charge can overshoot. A function that did a large piece of work
        // first and charged for it afterwards could report the right error and still fail here.
        EXPECT_LT(budget.spent, 1'000'000u + 1'000'000u) << "charged in small blocks";
    }
}

}  // namespace
}  // namespace stalwyn::test
