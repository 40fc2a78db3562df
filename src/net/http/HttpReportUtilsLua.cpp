// Script binding of HttpReportUtils. The report's texts come in a script table.
#include "net/http/HttpReportUtils.h"
#include "net/RegisterNetLua.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaTable.h"

namespace stalwyn::lua {
namespace {

using NetWork::HTTP::HttpReportUtils;

void Uploadfile(const LuaTable& table) {
    HttpReportUtils::Uploadfile(table.Get<std::string>("reporter"),
                                table.Get<std::string>("content"));
}

void Install(lua_State* L) {
    LuaClass<HttpReportUtils>(L, "HttpReportUtils")
        .Function<&HttpReportUtils::SetReportSuccessCallBack>("SetReportSuccessCallBack")
        .Function<&Uploadfile>("Uploadfile");
}
}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

void InstallHttpReportUtilsLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
