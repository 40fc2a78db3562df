// Script binding of HttpImageUtils. The cache's own file operations stay out of reach of the
// scripts.
#include "net/http/HttpImageUtils.h"
#include "net/RegisterNetLua.h"
#include "platform/engine/Texture2D.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn::lua {
namespace {

using NetWork::HTTP::HttpImageUtils;

void Install(lua_State* L) {
    LuaClass<HttpImageUtils>(L, "HttpImageUtils")
        .Function<&HttpImageUtils::SetImageServerUrl>("SetImageServerUrl")
        .Function<&HttpImageUtils::SetUpLoadSuccessCallBack>("SetUpLoadSuccessCallBack")
        .Function<&HttpImageUtils::SetOpenImageCallBack>("SetOpenImageCallBack")
        .Function<&HttpImageUtils::LoadTextureFromFile>("LoadTextureFromFile")
        .Function<&HttpImageUtils::DownImageCallBack>("DownImageCallBack")
        .Function<&HttpImageUtils::OpenImage>("OpenImage")
        .Function<&HttpImageUtils::SelectImage>("SelectImage")
        .Function<&HttpImageUtils::UploadImage>("UploadImage");
}
}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

void InstallHttpImageUtilsLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
