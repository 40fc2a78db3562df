// Engine types of the export list that need the scene classes first: the transform, which is the
// scene node itself here (nodes are their own transforms, so `Transform` names the node class),
// and the render target the video and UI libraries hand out.
#include "lua/RegisterLuaLua.h"
#include "platform/lua/LuaClass.h"
#include "platform/render/pipeline/RenderTexture.h"

namespace stalwyn {

void InstallEngineExportTypesLua(lua_State* L) {
    lua_getglobal(L, "Node");
    lua_setglobal(L, "Transform");

    using engine::RenderTexture;
    lua::LuaClass<RenderTexture>(L, "RenderTexture")
        .Base<engine::Object>()
        .Property<&RenderTexture::width>("width")
        .Property<&RenderTexture::height>("height")
        .Property<&RenderTexture::depth>("depth")
        .Method<&RenderTexture::IsCreated>("IsCreated")
        .Method<&RenderTexture::Create>("Create")
        .Method<&RenderTexture::Release>("Release");
}

}  // namespace stalwyn
