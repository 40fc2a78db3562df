// Script binding of HttpFileUtil.
#include "net/http/HttpFileUtil.h"
#include "net/RegisterNetLua.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn::lua {
namespace {

using NetWork::HTTP::HttpFileUtil;

void Install(lua_State* L) {
    LuaClass<HttpFileUtil>(L, "HttpFileUtil")
        .Function<&HttpFileUtil::SetUpLoadSuccessCallBack>("SetUpLoadSuccessCallBack")
        .Function<&HttpFileUtil::SetDownLoadSuccessCallBack>("SetDownLoadSuccessCallBack")
        .Function<&HttpFileUtil::UploadFile>("UploadFile")
        .Function<&HttpFileUtil::UploadLog>("UploadLog")
        .Function<&HttpFileUtil::DownLoadFile>("DownLoadFile")
        .Function<&HttpFileUtil::printDataToFile>("printDataToFile")
        .Function<&HttpFileUtil::readDataFromFile>("readDataFromFile")
        .Function<&HttpFileUtil::hasFile>("hasFile");
}
}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

void InstallHttpFileUtilLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
