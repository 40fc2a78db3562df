#pragma once
// How a Lua module name or script text name becomes its asset location in package "Main".
//
//   ui.login.LoginView -> path ui/login/LoginView.lua -> key assets/res/luacode/ui/login/loginview
//   config/Item.cfg    -> path config/Item.cfg        -> key assets/res/luacode/config/item
#include <string>
#include <string_view>

namespace stalwyn {

struct LuaCodeAssetKey {
    /// Names holding ".lua" anywhere, or ending in ".cfg" / ".proto", are paths already; other
    /// names turn every "." into "/" and get ".lua".
    static std::string PathOf(std::string_view name);
    /// "assets/res/luacode/" + the path cut before its last ".", lower-cased.
    static std::string KeyOf(std::string_view name);
};

}  // namespace stalwyn
