/*
 * Runs Lua pattern matching for find, match, gmatch and gsub while charging its work to a
 * StepBudget, so a costly pattern stops with a Lua error. Each string function reads its
 * arguments, builds a Matcher over raw pointers into the subject and pattern, and runs it inside
 * Guarded. Match and MatchHere walk the pattern and recurse where a choice may have to be undone;
 * the captures they leave in the Matcher are then pushed as results or used for the replacement.
 * Failures travel as C++ exceptions up to Guarded and become Lua errors in Raise. The budget
 * pointer is upvalue 1 of each closure, put there by InstallCountedPatterns.
 */
#include "platform/lua/CountedPatterns.h"

#include <lua.hpp>

#include <cctype>
#include <cstddef>
#include <cstring>

namespace stalwyn::lua {

namespace {

constexpr int kMaxCaptures = 32;
// Nested matching calls (each capture, quantifier and alternative start one): the C stack bound.
constexpr int kMaxDepth = 200;
// Steps are charged to the budget in blocks of this many.
constexpr uint64_t kChargeBlock = 1024;
constexpr ptrdiff_t kOpen = -1;      // a capture not closed yet
constexpr ptrdiff_t kPosition = -2;  // a position capture, "()"
// A find pattern with none of these characters can be searched for as plain bytes.
constexpr const char* kSpecials = "^$*+?.([%-";

// Thrown inside the matcher, which calls no Lua function, and raised as a Lua error by the
// string function once the matcher has returned: a Lua error jumps over C++ frames. The texts are
// formats of luaL_error.
struct PatternError {
    // Must point to a string literal: Guarded copies the pointer and uses it after the exception
    // is gone.
    const char* text;
    int index = 0;  // the capture number the text names, when it has a %d
};
struct BudgetSpent {};

// An upper-case class letter negates its lower-case class: for '7' against 'D', isdigit gives true
// and the last line turns it into false. The default case returns before that negation, so "%." is
// a plain comparison.
bool InClass(unsigned char c, unsigned char cls) {
    bool in;
    switch (std::tolower(cls)) {
        case 'a': in = std::isalpha(c) != 0; break;
        case 'c': in = std::iscntrl(c) != 0; break;
        case 'd': in = std::isdigit(c) != 0; break;
        case 'g': in = std::isgraph(c) != 0; break;
        case 'l': in = std::islower(c) != 0; break;
        case 'p': in = std::ispunct(c) != 0; break;
        case 's': in = std::isspace(c) != 0; break;
        case 'u': in = std::isupper(c) != 0; break;
        case 'w': in = std::isalnum(c) != 0; break;
        case 'x': in = std::isxdigit(c) != 0; break;
        case 'z': in = c == 0; break;  // the old class of the zero byte, still understood
        default: return cls == c;  // an escaped character stands for itself
    }
    return std::isupper(cls) ? !in : in;
}

struct Capture {
    const char* start;
    // Bytes from start once closed, otherwise kOpen or kPosition.
    ptrdiff_t length;
};

// One matching run over a subject. Trivially destructible: the string functions raise with it
// on their stack.
struct Matcher {
    lua_State* L;
    StepBudget* budget;
    // Kept apart from the place a search begins, because "%f" looks at the byte before it and
    // position captures count from here.
    const char* subject;
    const char* subjectEnd;
    // Ends are pointers rather than terminators, so zero bytes in the subject or pattern are
    // ordinary characters.
    const char* patternEnd;
    // Nested Match calls still allowed; counts down.
    int depth = kMaxDepth;
    // Captures begun so far, closed or not; the slots below it are the valid ones.
    int level = 0;
    // Steps counted but not yet passed to the budget.
    uint64_t pending = 0;
    Capture captures[kMaxCaptures];

    // Needed before each new start, since a successful match leaves its captures in place. It
    // keeps pending, so the steps of failed starts still add up.
    void Reset() {
        depth = kMaxDepth;
        level = 0;
    }

    // Adding one step to 1023 pending reaches 1024 and flushes; a single large charge goes through
    // at once.
    void Charge(uint64_t steps) {
        pending += steps;
        if (pending >= kChargeBlock) Flush();
    }
    // Also called at the end of a run, so that work smaller than one block is charged too.
    void Flush() {
        const uint64_t steps = pending;
        pending = 0;
        if (steps != 0 && !budget->Spend(L, steps)) throw BudgetSpent{};
    }

    // The end of the single character class that starts at p.
    const char* ClassEnd(const char* p) const {
        // p must be before patternEnd. For "%d+" the result points at '+', for "[a-z]*" at '*':
        // the place where a quantifier would stand.
        const char c = *p++;
        if (c == '%') {
            if (p == patternEnd) throw PatternError{"malformed pattern (ends with '%%')"};
            return p + 1;
        }
        if (c == '[') {
            if (p < patternEnd && *p == '^') ++p;
            // The first character of a set is taken as it is, so "[]]" is a set of ']'.
            do {
                // The loop goes on when the pattern runs out, so that an unclosed set reaches this
                // throw instead of reading past the end.
                if (p == patternEnd) throw PatternError{"malformed pattern (missing ']')"};
                const char member = *p++;
                // Skips the escaped character, so the first ']' of "[%]]" does not close the set.
                if (member == '%' && p < patternEnd) ++p;
            } while (p == patternEnd || *p != ']');
            return p + 1;
        }
        return p;
    }

    // c against the set from '[' at p to its ']' at close.
    bool InSet(unsigned char c, const char* p, const char* close) {
        // The answer for a hit; running off the end of the set gives the opposite.
        bool want = true;
        if (p[1] == '^') {
            want = false;
            ++p;
        }
        while (++p < close) {
            Charge(1);
            if (*p == '%') {
                ++p;
                // An escape in a set is a whole class or a literal, never the start of a range: in
                // "[%a-z]" the '-' and 'z' stand for themselves.
                if (InClass(c, static_cast<unsigned char>(*p))) return want;
            } else if (p[1] == '-' && p + 2 < close) {
                // Moves to the upper bound, leaving the lower at p[-2]. In "[a-]" nothing follows
                // the '-' before the close, so the range test fails and both characters are
                // literals.
                p += 2;
                if (static_cast<unsigned char>(p[-2]) <= c && c <= static_cast<unsigned char>(*p)) return want;
            } else if (static_cast<unsigned char>(*p) == c) {
                return want;
            }
        }
        return !want;
    }

    // Whether the character at s matches the class from p to classEnd.
    bool MatchesOne(const char* s, const char* p, const char* classEnd) {
        // No class matches past the end, not even '.', which is what ends the counting loop in
        // Greedy.
        if (s >= subjectEnd) return false;
        const auto c = static_cast<unsigned char>(*s);
        switch (*p) {
            case '.': return true;
            case '%': return InClass(c, static_cast<unsigned char>(p[1]));
            // ClassEnd returns one past the ']', hence the step back.
            case '[': return InSet(c, p, classEnd - 1);
            default: return static_cast<unsigned char>(*p) == c;
        }
    }

    // p is at the two delimiters after "%b". With "()" on "(a(b)c)d" the count goes 1, 2, 1, 0 and
    // the result points at 'd'.
    const char* Balanced(const char* s, const char* p) {
        if (p + 1 >= patternEnd) throw PatternError{"malformed pattern (missing arguments to '%%b')"};
        if (s >= subjectEnd || *s != *p) return nullptr;
        const char open = p[0];
        const char close = p[1];
        int count = 1;
        while (++s < subjectEnd) {
            Charge(1);
            // The closing delimiter is tested first, so when both are the same character the next
            // one ends the match.
            if (*s == close) {
                if (--count == 0) return s + 1;
            } else if (*s == open) {
                ++count;
            }
        }
        return nullptr;
    }

    // As many as match, then fewer until the rest matches.
    const char* Greedy(const char* s, const char* p, const char* classEnd) {
        // classEnd is the quantifier and classEnd + 1 the rest of the pattern. For "a*ab" on "aab"
        // the count reaches 2, the rest "ab" fails at 'b', and with count 1 it matches.
        ptrdiff_t count = 0;
        while (MatchesOne(s + count, p, classEnd)) {
            ++count;
            Charge(1);
        }
        for (; count >= 0; --count)
            if (const char* end = Match(s + count, classEnd + 1)) return end;
        return nullptr;
    }

    // As few as let the rest match.
    const char* Lazy(const char* s, const char* p, const char* classEnd) {
        for (;;) {
            // The rest is tried before taking a character, so zero repetitions win if they are
            // enough.
            if (const char* end = Match(s, classEnd + 1)) return end;
            if (!MatchesOne(s, p, classEnd)) return nullptr;
            ++s;
        }
    }

    // `what` is kOpen or kPosition. The rest of the pattern is matched from inside this call, so a
    // failure further on comes back here to be undone.
    const char* OpenCapture(const char* s, const char* p, ptrdiff_t what) {
        if (level >= kMaxCaptures) throw PatternError{"too many captures"};
        captures[level] = {s, what};
        ++level;
        const char* end = Match(s, p);
        // Frees the slot for another alternative; on success the level stays for the string
        // function to read.
        if (end == nullptr) --level;
        return end;
    }

    const char* CloseCapture(const char* s, const char* p) {
        // Finds the innermost capture still open, passing over closed and position ones: at the
        // second ')' of "((a)b)" slot 1 is closed, so slot 0 is taken.
        int open = level - 1;
        while (open >= 0 && captures[open].length != kOpen) --open;
        if (open < 0) throw PatternError{"invalid pattern capture"};
        captures[open].length = s - captures[open].start;
        const char* end = Match(s, p);
        // Reopened, since the caller may retry with a different length before the same ')'.
        if (end == nullptr) captures[open].length = kOpen;
        return end;
    }

    const char* BackReference(const char* s, char digit) {
        // '1' is slot 0; '0' gives -1 and is refused below.
        const int index = digit - '1';
        if (index < 0 || index >= level || captures[index].length == kOpen)
            throw PatternError{"invalid capture index %%%d", index + 1};
        const ptrdiff_t length = captures[index].length;
        // Pays for the bytes memcmp may compare; a position capture has a negative length and
        // counts as zero.
        Charge(static_cast<uint64_t>(length > 0 ? length : 0) + 1);
        // A position capture has no text, so a reference to it fails to match; an empty capture
        // matches without advancing.
        if (length >= 0 && subjectEnd - s >= length && std::memcmp(captures[index].start, s, static_cast<size_t>(length)) == 0)
            return s + length;
        return nullptr;
    }

    // The end of the match of the pattern from p at s, or null.
    const char* Match(const char* s, const char* p) {
        // A throw leaves the depth lowered; Reset restores it before the matcher is used again.
        if (depth-- == 0) throw PatternError{"pattern too complex"};
        s = MatchHere(s, p);
        ++depth;
        return s;
    }

    // Items without a choice advance s and p in this loop and use no depth, so a long literal
    // pattern stays at one level. Captures and quantifiers hand the rest of the pattern to a
    // nested Match.
    const char* MatchHere(const char* s, const char* p) {
        for (;;) {
            Charge(1);
            if (p == patternEnd) return s;
            switch (*p) {
                case '(':
                    if (p + 1 < patternEnd && p[1] == ')') return OpenCapture(s, p + 2, kPosition);
                    return OpenCapture(s, p + 1, kOpen);
                case ')':
                    return CloseCapture(s, p + 1);
                case '$':
                    // An anchor only as the last character; elsewhere it falls through to be
                    // matched as a literal.
                    if (p + 1 == patternEnd) return s == subjectEnd ? s : nullptr;
                    break;
                case '%':
                    if (p + 1 == patternEnd) break;  // ClassEnd reports it
                    if (p[1] == 'b') {
                        s = Balanced(s, p + 2);
                        if (s == nullptr) return nullptr;
                        p += 4;
                        continue;
                    }
                    if (p[1] == 'f') {
                        p += 2;
                        if (p == patternEnd || *p != '[') throw PatternError{"missing '[' after '%%f' in pattern"};
                        const char* classEnd = ClassEnd(p);
                        // The edges of the subject count as a zero byte. On " ab", "%f[%w]"
                        // matches at 'a', where the byte before is outside the set and the one
                        // there is inside; it consumes nothing.
                        const auto before = static_cast<unsigned char>(s == subject ? '\0' : s[-1]);
                        const auto at = static_cast<unsigned char>(s < subjectEnd ? *s : '\0');
                        if (InSet(before, p, classEnd - 1) || !InSet(at, p, classEnd - 1)) return nullptr;
                        p = classEnd;
                        continue;
                    }
                    if (std::isdigit(static_cast<unsigned char>(p[1]))) {
                        s = BackReference(s, p[1]);
                        if (s == nullptr) return nullptr;
                        p += 2;
                        continue;
                    }
                    break;
                default:
                    break;
            }
            const char* classEnd = ClassEnd(p);
            // A zero stands for no quantifier and takes the default branch below.
            const char suffix = classEnd < patternEnd ? *classEnd : '\0';
            if (!MatchesOne(s, p, classEnd)) {
                // These three accept zero repetitions; '+' or no quantifier needs this first
                // character.
                if (suffix == '*' || suffix == '?' || suffix == '-') {
                    p = classEnd + 1;  // none of it is a match
                    continue;
                }
                return nullptr;
            }
            switch (suffix) {
                case '?':
                    // Tries with the character first, then goes on without it.
                    if (const char* end = Match(s + 1, classEnd + 1)) return end;
                    p = classEnd + 1;
                    continue;
                // The first repetition has just matched, so Greedy begins after it and may add
                // none.
                case '+': return Greedy(s + 1, p, classEnd);
                case '*': return Greedy(s, p, classEnd);
                case '-': return Lazy(s, p, classEnd);
                default:
                    ++s;
                    p = classEnd;
                    continue;
            }
        }
    }
};

// The running closure must hold the budget as upvalue 1. The matcher keeps bare pointers, so both
// strings must stay reachable in Lua while it is used.
Matcher MakeMatcher(lua_State* L, const char* subject, size_t subjectLength, const char* pattern,
                    size_t patternLength) {
    Matcher m{};
    m.L = L;
    m.budget = static_cast<StepBudget*>(lua_touserdata(L, lua_upvalueindex(1)));
    m.subject = subject;
    m.subjectEnd = subject + subjectLength;
    m.patternEnd = pattern + patternLength;
    return m;
}

// What stopped a run, for the string function to raise once the matcher is off the stack.
struct Failure {
    const char* text = nullptr;
    int index = 0;
    bool spent = false;
};

// Returns false with the reason in `failure`. The exception ends here, so it does not cross into
// Lua's own frames and the caller can raise with no handler active.
template <class Work>
bool Guarded(Failure& failure, Work&& work) {
    try {
        work();
        return true;
    } catch (const PatternError& e) {
        failure.text = e.text;
        failure.index = e.index;
    } catch (const BudgetSpent&) {
        failure.spent = true;
    }
    return false;
}

// luaL_error does not return; the int result lets callers write "return Raise(...)".
int Raise(lua_State* L, const Failure& failure) {
    if (failure.spent) return luaL_error(L, "instruction limit reached");
    // The index is passed even when the text has no %d, where it is ignored.
    return luaL_error(L, failure.text, failure.index);
}

// The end of the first match at or after `from`, trying each start in turn (one only when
// anchored); `start` is where it begins. Null when there is none.
const char* FirstMatch(Matcher& m, const char* from, const char* pattern, bool anchored, const char*& start) {
    for (start = from;; ++start) {
        m.Reset();
        if (const char* end = m.Match(start, pattern)) return end;
        // Checked after the attempt, so the end of the subject is tried too and an empty match can
        // be found there.
        if (anchored || start >= m.subjectEnd) return nullptr;
    }
}

// Turns a Lua position into a 1-based one, counting negatives from the end: with length 5, -2
// gives 4, while 0 and -9 give 1. The result may lie beyond the length, which callers check.
size_t StartOffset(lua_Integer position, size_t length) {
    if (position > 0) return static_cast<size_t>(position);
    if (position == 0) return 1;
    if (position < -static_cast<lua_Integer>(length)) return 1;
    return length + static_cast<size_t>(position) + 1;
}

void PushCapture(lua_State* L, const Matcher& m, int index, const char* start, const char* end) {
    // Index 0 with no captures means the whole match; a higher index with no capture is an error.
    if (index >= m.level) {
        if (index != 0) luaL_error(L, "invalid capture index %%%d", index + 1);
        lua_pushlstring(L, start, static_cast<size_t>(end - start));  // the whole match
        return;
    }
    const Capture& capture = m.captures[index];
    // Reached when the pattern ended inside a capture, as in "(a": the matcher accepts that and it
    // is refused here.
    if (capture.length == kOpen) luaL_error(L, "unfinished capture");
    if (capture.length == kPosition)
        lua_pushinteger(L, static_cast<lua_Integer>(capture.start - m.subject) + 1);
    else
        lua_pushlstring(L, capture.start, static_cast<size_t>(capture.length));
}

// The captures, or the whole match when there are none and `start` is given.
int PushCaptures(lua_State* L, const Matcher& m, const char* start, const char* end) {
    const int count = (m.level == 0 && start != nullptr) ? 1 : m.level;
    // The captures may need more stack slots than Lua guarantees a C function.
    luaL_checkstack(L, count, "too many captures");
    for (int i = 0; i < count; ++i) PushCapture(L, m, i, start, end);
    return count;
}

bool HasSpecials(const char* pattern, size_t length) {
    // The zero byte is excluded because strchr would find the terminator of kSpecials.
    for (size_t i = 0; i < length; ++i)
        if (pattern[i] != '\0' && std::strchr(kSpecials, pattern[i]) != nullptr) return true;
    return false;
}

// A plain search, charged by the bytes it compares.
const char* FindPlain(Matcher& m, const char* from, const char* needle, size_t needleLength) {
    if (needleLength == 0) return from;
    const auto available = static_cast<size_t>(m.subjectEnd - from);
    if (needleLength > available) return nullptr;
    const char* last = m.subjectEnd - needleLength;
    for (const char* at = from; at <= last; ++at) {
        // Jumps to the next place where the first byte agrees, no later than the last start at
        // which the needle still fits.
        at = static_cast<const char*>(std::memchr(at, *needle, static_cast<size_t>(last - at) + 1));
        if (at == nullptr) return nullptr;
        m.Charge(needleLength);
        if (std::memcmp(at + 1, needle + 1, needleLength - 1) == 0) return at;
    }
    return nullptr;
}

int FindOrMatch(lua_State* L, bool find) {
    size_t length = 0;
    size_t patternLength = 0;
    const char* subject = luaL_checklstring(L, 1, &length);
    const char* pattern = luaL_checklstring(L, 2, &patternLength);
    const size_t from = StartOffset(luaL_optinteger(L, 3, 1), length) - 1;
    // A start equal to the length is allowed: find("abc", "", 4) gives 4 and 3, an empty match at
    // the end.
    if (from > length) {
        luaL_pushfail(L);
        return 1;
    }
    Matcher m = MakeMatcher(L, subject, length, pattern, patternLength);
    Failure failure;
    // A true fourth argument asks for a plain search even if the pattern has special characters.
    if (find && (lua_toboolean(L, 4) || !HasSpecials(pattern, patternLength))) {
        const char* at = nullptr;
        if (!Guarded(failure, [&] {
                at = FindPlain(m, subject + from, pattern, patternLength);
                m.Flush();
            }))
            return Raise(L, failure);
        if (at == nullptr) {
            luaL_pushfail(L);
            return 1;
        }
        lua_pushinteger(L, static_cast<lua_Integer>(at - subject) + 1);
        // The 1-based inclusive end equals the 0-based exclusive one: "ll" in "hello" is found at
        // offset 2 and gives 3 and 4.
        lua_pushinteger(L, static_cast<lua_Integer>(at - subject + static_cast<ptrdiff_t>(patternLength)));
        return 2;
    }
    const bool anchored = patternLength > 0 && *pattern == '^';
    const char* body = anchored ? pattern + 1 : pattern;
    const char* start = nullptr;
    const char* end = nullptr;
    if (!Guarded(failure, [&] {
            end = FirstMatch(m, subject + from, body, anchored, start);
            m.Flush();
        }))
        return Raise(L, failure);
    if (end == nullptr) {
        luaL_pushfail(L);
        return 1;
    }
    if (!find) return PushCaptures(L, m, start, end);
    lua_pushinteger(L, static_cast<lua_Integer>(start - subject) + 1);
    lua_pushinteger(L, static_cast<lua_Integer>(end - subject));
    // Null pointers keep the whole match from being added, as find has already given its bounds.
    return PushCaptures(L, m, nullptr, nullptr) + 2;
}

int Find(lua_State* L) { return FindOrMatch(L, true); }
int MatchFunction(lua_State* L) { return FindOrMatch(L, false); }

// gmatch's iterator. Upvalues: the budget, the subject, the pattern, the offset to go on from
// and the end offset of the last match (-1 before the first).
int NextMatch(lua_State* L) {
    size_t length = 0;
    size_t patternLength = 0;
    const char* subject = lua_tolstring(L, lua_upvalueindex(2), &length);
    const char* pattern = lua_tolstring(L, lua_upvalueindex(3), &patternLength);
    const auto offset = static_cast<size_t>(lua_tointeger(L, lua_upvalueindex(4)));
    const lua_Integer last = lua_tointeger(L, lua_upvalueindex(5));
    Matcher m = MakeMatcher(L, subject, length, pattern, patternLength);
    // Offsets are kept between calls and turned back into pointers here.
    const char* lastEnd = last < 0 ? nullptr : subject + last;
    const char* start = nullptr;
    const char* end = nullptr;
    Failure failure;
    if (!Guarded(failure, [&] {
            for (start = subject + offset; start <= m.subjectEnd; ++start) {
                m.Reset();
                end = m.Match(start, pattern);
                // Refuses a match ending where the last one did. For "x*" on "abc", the second
                // call finds the empty match at 0 again, skips it and returns the one at 1.
                if (end != nullptr && end != lastEnd) break;
                end = nullptr;
            }
            m.Flush();
        }))
        return Raise(L, failure);
    // No values make a generic for loop stop.
    if (end == nullptr) return 0;
    lua_pushinteger(L, end - subject);
    // The end serves twice: as the next start and as the last end.
    lua_pushvalue(L, -1);
    lua_replace(L, lua_upvalueindex(4));
    lua_replace(L, lua_upvalueindex(5));
    return PushCaptures(L, m, start, end);
}

// Only checks the arguments and builds the iterator; matching starts with its first call. A
// leading '^' is not treated as an anchor here.
int GMatch(lua_State* L) {
    size_t length = 0;
    luaL_checklstring(L, 1, &length);
    luaL_checkstring(L, 2);
    size_t from = StartOffset(luaL_optinteger(L, 3, 1), length) - 1;
    if (from > length) from = length + 1;  // past the end: no match
    // Drops extra arguments, so the stack holds exactly the five upvalues in the order NextMatch
    // reads them.
    lua_settop(L, 2);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_pushinteger(L, static_cast<lua_Integer>(from));
    lua_pushinteger(L, -1);
    lua_pushcclosure(L, NextMatch, 5);
    return 1;
}

// Adds the replacement text for the match from start to end; the replacement is argument 3.
void AddReplacement(lua_State* L, const Matcher& m, luaL_Buffer& out, const char* start, const char* end) {
    const int kind = lua_type(L, 3);
    if (kind == LUA_TNUMBER || kind == LUA_TSTRING) {
        size_t length = 0;
        const char* text = lua_tolstring(L, 3, &length);
        const char* textEnd = text + length;
        while (text < textEnd) {
            const char* escape = static_cast<const char*>(std::memchr(text, '%', static_cast<size_t>(textEnd - text)));
            if (escape == nullptr) {
                luaL_addlstring(&out, text, static_cast<size_t>(textEnd - text));
                break;
            }
            luaL_addlstring(&out, text, static_cast<size_t>(escape - text));
            // A '%' at the very end gives a zero here and ends in the error below.
            const char code = escape + 1 < textEnd ? escape[1] : '\0';
            if (code == '%') {
                luaL_addchar(&out, '%');
            } else if (code == '0') {
                luaL_addlstring(&out, start, static_cast<size_t>(end - start));
            } else if (std::isdigit(static_cast<unsigned char>(code))) {
                // "%1" gives the whole match when the pattern has no captures.
                PushCapture(L, m, code - '1', start, end);
                luaL_tolstring(L, -1, nullptr);
                // luaL_tolstring pushed a string above the capture; removing the capture leaves
                // one value for luaL_addvalue, which keeps the stack balanced as the buffer
                // requires.
                lua_remove(L, -2);
                luaL_addvalue(&out);
            } else {
                luaL_error(L, "invalid use of '%%' in replacement string");
            }
            text = escape + 2;
        }
        return;
    }
    if (kind == LUA_TFUNCTION) {
        lua_pushvalue(L, 3);
        const int count = PushCaptures(L, m, start, end);
        lua_call(L, count, 1);
    } else {
        // A table is indexed by the first capture, or by the whole match when there are none.
        PushCapture(L, m, 0, start, end);
        lua_gettable(L, 3);
    }
    if (!lua_toboolean(L, -1)) {  // false or nil: the match stays as it was
        lua_pop(L, 1);
        luaL_addlstring(&out, start, static_cast<size_t>(end - start));
    } else if (!lua_isstring(L, -1)) {
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    } else {
        luaL_addvalue(&out);
    }
}

int GSub(lua_State* L) {
    size_t length = 0;
    size_t patternLength = 0;
    const char* subject = luaL_checklstring(L, 1, &length);
    const char* pattern = luaL_checklstring(L, 2, &patternLength);
    const int kind = lua_type(L, 3);
    // The default is the most matches possible, one at each offset including the end: an empty
    // pattern on "ab" matches 3 times.
    const lua_Integer most = luaL_optinteger(L, 4, static_cast<lua_Integer>(length) + 1);
    luaL_argexpected(L, kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE, 3,
                     "string/function/table");
    const bool anchored = patternLength > 0 && *pattern == '^';
    // The matcher would take '^' as a literal, so it is removed here and the loop stops after one
    // attempt.
    if (anchored) {
        ++pattern;
        --patternLength;
    }
    Matcher m = MakeMatcher(L, subject, length, pattern, patternLength);
    luaL_Buffer out;
    luaL_buffinit(L, &out);
    const char* at = subject;
    const char* lastEnd = nullptr;
    lua_Integer count = 0;
    Failure failure;
    while (count < most) {
        const char* end = nullptr;
        if (!Guarded(failure, [&] {
                m.Reset();
                end = m.Match(at, pattern);
                // Charged before AddReplacement, which may run a Lua function.
                m.Flush();
            }))
            return Raise(L, failure);
        // An empty match right after the last one is not counted: "%w*" on "abc" replaces once,
        // not again at the end.
        if (end != nullptr && end != lastEnd) {
            ++count;
            AddReplacement(L, m, out, at, end);
            at = lastEnd = end;
        } else if (at < m.subjectEnd) {
            // No match here: copies one character and moves on, which also gets past an empty
            // match already replaced.
            luaL_addchar(&out, *at++);
        } else {
            break;
        }
        if (anchored) break;
    }
    // Copies what was not searched, after the limit or an anchored attempt.
    luaL_addlstring(&out, at, static_cast<size_t>(m.subjectEnd - at));
    luaL_pushresult(&out);
    lua_pushinteger(L, count);
    return 2;
}

}  // namespace

// The string library must already be open and `budget` must outlive the functions, which hold only
// its address. The library table is changed in place, so its other functions stay.
void InstallCountedPatterns(lua_State* L, StepBudget& budget) {
    static constexpr luaL_Reg kFunctions[] = {
        {"find", Find}, {"match", MatchFunction}, {"gmatch", GMatch}, {"gsub", GSub}, {nullptr, nullptr}};
    lua_getglobal(L, LUA_STRLIBNAME);
    lua_pushlightuserdata(L, &budget);
    // Gives each function its own copy of the budget pointer as upvalue 1 and pops it, leaving the
    // table for lua_pop.
    luaL_setfuncs(L, kFunctions, 1);
    lua_pop(L, 1);
}

}  // namespace stalwyn::lua
