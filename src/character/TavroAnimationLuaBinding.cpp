// Script binding of `TavroAnimationLua`. Clip tables cross as tables of text to text, read in
// name order so that a set loads the same way on every run; pairs that are not text are passed
// on as empty and reported by the callee. Arguments with a default may be left off the end.
#include <map>

#include "character/RegisterCharacterLua.h"
#include "character/animation/TavroAnimationLua.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaTable.h"

namespace stalwyn::lua {
namespace {

using A = TavroAnim::TavroAnimationLua;
using Com = A::ComPtr;
using NodeP = A::NodePtr;
using S = std::string;

// Returns an empty map for an invalid reference or a value that is not a table, and leaves the Lua
// stack at the height it found on each return path.
std::map<S, S> TextTable(const LuaTable& table) {
    std::map<S, S> out;
    lua_State* L = table.ref().state();
    if (!L || !table.valid()) return out;
    table.ref().Push(L);
    if (lua_type(L, -1) != LUA_TTABLE) {
        lua_pop(L, 1);
        return out;
    }
    // lua_next takes the previous key from the top of the stack, and nil asks for the first pair.
    // With the key on top, the table sits at -2.
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        auto text = [L](int i) {
            size_t n = 0;
            // The type is tested first because lua_tolstring would turn a number into a string in
            // place, and doing that to a key confuses lua_next. A value of 5 therefore reads as
            // empty, not as "5".
            const char* s = lua_type(L, i) == LUA_TSTRING ? lua_tolstring(L, i, &n) : nullptr;
            // The length is passed along, so text with embedded zero bytes arrives whole.
            return s ? S(s, n) : S();
        };
        // emplace keeps the first pair for a key. Non-text keys all read as empty, so of {[1]="a",
        // [2]="b"} only the pair visited first remains.
        out.emplace(text(-2), text(-1));
        // Only the value is popped; the key must stay for the next lua_next call.
        lua_pop(L, 1);
    }
    // The last lua_next has already popped the key, so just the table is left to remove.
    lua_pop(L, 1);
    return out;
}

// The pairs are copied in the map's ascending key order, which gives the callee its repeatable
// sequence.
A::Config ConfigOf(const LuaTable& table) {
    const auto map = TextTable(table);
    return A::Config(map.begin(), map.end());
}

// An invalid script function becomes a null callback instead of a wrapper that fails when called.
// The lambda holds its own copy of the LuaFunction, so an asynchronous load can finish after the
// binding has returned.
A::ComCallback ComCall(const LuaFunction& f) {
    if (!f.valid()) return nullptr;
    return [f](const Com& c) { f.Call(c); };
}

A::Callback PlainCall(const LuaFunction& f) {
    if (!f.valid()) return nullptr;
    return [f] { f.Call(); };
}

// Default arguments are not part of a function's type, so a bound pointer cannot use them. Each
// shorter script call gets its own wrapper, which omits the trailing arguments and lets the
// defaults of `A` apply.
Com GetCom1(const NodeP& n) { return A::GetTavroAnimationCom(n); }
Com GetCom2(const NodeP& n, bool isAdd) { return A::GetTavroAnimationCom(n, isAdd); }

void LoadSet2(const Com& c, LuaTable t) { A::LoadAnimationClipsAsync(c, ConfigOf(t)); }
void LoadSet3(const Com& c, LuaTable t, int tag) { A::LoadAnimationClipsAsync(c, ConfigOf(t), tag); }
void LoadSet4(const Com& c, LuaTable t, int tag, LuaFunction f) {
    A::LoadAnimationClipsAsync(c, ConfigOf(t), tag, ComCall(f));
}

// There is no shorter form of this one: scripts pass the layer and the function too.
void AddClipAsync(const Com& c, const S& name, const S& path, int layer, LuaFunction f) {
    A::AddClipAsync(c, name, path, layer, ComCall(f));
}

void AddClip3(const Com& c, const S& name, const S& path) { A::AddClip(c, name, path); }
void AddClip4(const Com& c, const S& name, const S& path, int layer) { A::AddClip(c, name, path, layer); }
void AddClip5(const Com& c, const S& name, const S& path, int layer, int mode) {
    A::AddClip(c, name, path, layer, mode);
}

void Once3(const NodeP& n, const S& name, const S& path) { A::OncePlayClip(n, name, path); }
void Once4(const NodeP& n, const S& name, const S& path, float fade) { A::OncePlayClip(n, name, path, fade); }
void Once5(const NodeP& n, const S& name, const S& path, float fade, float time) {
    A::OncePlayClip(n, name, path, fade, time);
}
void Once6(const NodeP& n, const S& name, const S& path, float fade, float time, LuaFunction f) {
    A::OncePlayClip(n, name, path, fade, time, ComCall(f));
}

void ToPool(LuaTable t, LuaFunction f) { A::LoadAnimationClipsToPool(ConfigOf(t), PlainCall(f)); }
void ToPoolSync(LuaTable t, LuaFunction f) { A::LoadAnimationClipsToPoolSync(ConfigOf(t), PlainCall(f)); }
void FromPool(LuaTable t) { A::UnloadAnimationClipsFromPool(ConfigOf(t)); }

void Play2(const Com& c, const S& name) { A::Play(c, name); }
void Play3(const Com& c, const S& name, float fade) { A::Play(c, name, fade); }
void Play4(const Com& c, const S& name, float fade, float time) { A::Play(c, name, fade, time); }

void StopAuto1(const Com& c) { A::StopAutoUpdate(c); }
void StopAuto2(const Com& c, bool stop) { A::StopAutoUpdate(c, stop); }

// The map is handed over as it is, without the conversion to Config that the clip-loading wrappers
// make.
void SetBackup(int tag, LuaTable t) { A::SetBackupClipConfig(tag, TextTable(t)); }

void Install(lua_State* L) {
    // Several wrappers under one name form the overloads of a single script function. Members that
    // need no shorter form or conversion are bound directly from `A`.
    LuaClass<A>(L, "TavroAnimationLua")
        .Function<&A::GetAnimation>("GetAnimation")
        .Function<&GetCom1, &GetCom2>("GetTavroAnimationCom")
        .Function<&LoadSet2, &LoadSet3, &LoadSet4>("LoadAnimationClipsAsync")
        .Function<&AddClipAsync>("AddClipAsync")
        .Function<&AddClip3, &AddClip4, &AddClip5>("AddClip")
        .Function<&Once3, &Once4, &Once5, &Once6>("OncePlayClip")
        .Function<&ToPool>("LoadAnimationClipsToPool")
        .Function<&ToPoolSync>("LoadAnimationClipsToPoolSync")
        .Function<&FromPool>("UnloadAnimationClipsFromPool")
        .Function<&A::ClearUnusedClips>("ClearUnusedClips")
        .Function<&Play2, &Play3, &Play4>("Play")
        .Function<&A::Stop>("Stop")
        .Function<&A::Sample>("Sample")
        .Function<&A::SetLayer>("SetLayer")
        .Function<&StopAuto1, &StopAuto2>("StopAutoUpdate")
        .Function<&A::UpdateAnimation>("UpdateAnimation")
        .Function<&A::IsPlaying>("IsPlaying")
        .Function<&A::IsContains>("IsContains")
        .Function<&A::SetNormalizedTime>("SetNormalizedTime")
        .Function<&A::GetNormalizedTime>("GetNormalizedTime")
        .Function<&A::SetTime>("SetTime")
        .Function<&A::GetTime>("GetTime")
        .Function<&A::GetClipLength>("GetClipLength")
        .Function<&A::SetSpeed>("SetSpeed")
        .Function<&A::GetSpeed>("GetSpeed")
        .Function<&A::GetName>("GetName")
        .Function<&A::GetClipName>("GetClipName")
        .Function<&A::SetRootMotion>("SetRootMotion")
        .Function<&SetBackup>("SetBackupClipConfig")
        .Function<&A::GetBackupClipPath>("GetBackupClipPath");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

void InstallTavroAnimationLua(lua_State* L) { lua::Install(L); }

}  // namespace stalwyn
