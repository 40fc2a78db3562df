// Log for the scripts: the six log operations and CloseAll. A message may be any Lua value and is
// written in its text form; the Format forms take their arguments as the rest of the call.
#include <string_view>
#include <vector>

#include "core/log/Bindings.h"
#include "core/log/Log.h"
#include "platform/lua/LuaBinder.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn {

namespace {

// Values without a plain text form (tables, userdata) become their tostring text first, in place:
// __tostring may raise, and a Lua error must not cross the C++ objects built afterwards.
void TextifyFrom(lua_State* L, int first) {
    for (int i = first; i <= lua_gettop(L); ++i) {
        switch (lua_type(L, i)) {
            case LUA_TNIL:
            case LUA_TBOOLEAN:
            case LUA_TNUMBER:
            case LUA_TSTRING:
                break;
            default:
                luaL_tolstring(L, i, nullptr);
                lua_replace(L, i);
        }
    }
}

text::FormatArg ArgAt(lua_State* L, int i) {
    switch (lua_type(L, i)) {
        case LUA_TBOOLEAN:
            return text::FormatArg(static_cast<bool>(lua_toboolean(L, i)));
        case LUA_TNUMBER:
            if (lua_isinteger(L, i))
                return text::FormatArg(static_cast<int64_t>(lua_tointeger(L, i)));
            return text::FormatArg(static_cast<double>(lua_tonumber(L, i)));
        case LUA_TSTRING: {
            size_t n = 0;
            const char* s = lua_tolstring(L, i, &n);
            return text::FormatArg(std::string_view(s, n));
        }
        default:
            return text::FormatArg(nullptr);
    }
}

using Plain = void (*)(std::string_view, std::string_view);
using Value = void (*)(std::string_view, const text::FormatArg&);
using Formatted = void (*)(std::string_view, std::string_view, std::span<const text::FormatArg>);

template <Plain plain, Value value>
int LogPlain(lua_State* L) {
    lua_settop(L, 2);
    TextifyFrom(L, 2);
    const int n = lua::binder::Guard(L, [L] {
        const std::string_view tag = lua::LuaType<std::string_view>::Check(L, 1, 1);
        if (lua_type(L, 2) == LUA_TSTRING)
            plain(tag, lua::LuaType<std::string_view>::Check(L, 2, 2));
        else if (lua_isnil(L, 2))
            plain(tag, std::string_view());
        else
            value(tag, ArgAt(L, 2));
        return 0;
    });
    return n < 0 ? lua_error(L) : n;
}

template <Formatted formatted>
void FormatRest(std::string_view tag, std::string_view format, lua::LuaVarargs rest) {
    std::vector<text::FormatArg> args;
    args.reserve(static_cast<size_t>(rest.size()));
    for (int i = 0; i < rest.size(); ++i) args.push_back(ArgAt(rest.state(), rest.index(i)));
    formatted(tag, format, args);
}

template <Formatted formatted>
int LogFormat(lua_State* L) {
    // The text forms first, before the binder builds anything a Lua error could skip.
    TextifyFrom(L, 3);
    return lua::binder::Thunk<&FormatRest<formatted>>(L);
}

void Info(std::string_view tag, std::string_view message) {
    Log::LogInfo(tag, message);
}
void Warning(std::string_view tag, std::string_view message) {
    Log::LogWarning(tag, message);
}
void Error(std::string_view tag, std::string_view message) {
    Log::LogError(tag, message);
}
void InfoValue(std::string_view tag, const text::FormatArg& v) {
    Log::LogInfo(tag, v);
}
void WarningValue(std::string_view tag, const text::FormatArg& v) {
    Log::LogWarning(tag, v);
}
void ErrorValue(std::string_view tag, const text::FormatArg& v) {
    Log::LogError(tag, v);
}
void InfoFormat(std::string_view tag, std::string_view f, std::span<const text::FormatArg> a) {
    Log::LogInfoFormat(tag, f, a);
}
void WarningFormat(std::string_view tag, std::string_view f, std::span<const text::FormatArg> a) {
    Log::LogWarningFormat(tag, f, a);
}
void ErrorFormat(std::string_view tag, std::string_view f, std::span<const text::FormatArg> a) {
    Log::LogErrorFormat(tag, f, a);
}

}  // namespace

void InstallLogLua(lua_State* L) {
    auto& registry = lua::LuaClassRegistry::Of(L);
    lua::LuaClassMeta& cls = registry.Class("Log");
    registry.AddFunction(cls, "LogInfo", &LogPlain<&Info, &InfoValue>, true);
    registry.AddFunction(cls, "LogWarning", &LogPlain<&Warning, &WarningValue>, true);
    registry.AddFunction(cls, "LogError", &LogPlain<&Error, &ErrorValue>, true);
    registry.AddFunction(cls, "LogInfoFormat", &LogFormat<&InfoFormat>, true);
    registry.AddFunction(cls, "LogWarningFormat", &LogFormat<&WarningFormat>, true);
    registry.AddFunction(cls, "LogErrorFormat", &LogFormat<&ErrorFormat>, true);
    lua::LuaClass<Log>(L, "Log").Function<&Log::CloseAll>("CloseAll");
}

}  // namespace stalwyn
