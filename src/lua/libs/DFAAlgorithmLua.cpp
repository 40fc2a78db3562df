// Script binding of the sensitive-word filter. Texts cross as UTF-8 and are matched in UTF-16
// code units; SensitiveWordsLength stays internal.
#include "lua/libs/DFAAlgorithm.h"
#include "lua/libs/RegisterLuaLibs.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn::lua {
namespace {

void InitFilter(std::vector<std::string> words) {
    DFAAlgorithm::InitFilter(words);
}
bool StringCheck(std::string_view text) {
    return DFAAlgorithm::StringCheck(text);
}
std::string StringCheckAndReplace(std::string_view text) {
    return DFAAlgorithm::StringCheckAndReplace(text);
}

void Install(lua_State* L) {
    LuaClass<DFAAlgorithm>(L, "DFAAlgorithm")
        .Function<&InitFilter>("InitFilter")
        .Function<&StringCheck>("StringCheck")
        .Function<&StringCheckAndReplace>("StringCheckAndReplace");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

void InstallDFAAlgorithmLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
