// Engine types of the export list that need the scene classes first: the transform, which is the
// scene node itself here (nodes are their own transforms, so `Transform` names the node class),
// the render target the video and UI libraries hand out, particle systems, and the animator's
// state readings (scripts hold and pass these on; they read nothing from them).
#include "lua/RegisterLuaLua.h"
#include "platform/anim/AnimatorController.h"
#include "platform/lua/LuaClass.h"
#include "platform/particles/ParticleSystem.h"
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

    lua::LuaClass<engine::ParticleSystem>(L, "ParticleSystem").Base<engine::Component>();
    lua::LuaClass<engine::AnimatorStateInfo>(L, "AnimatorStateInfo");
}

}  // namespace stalwyn
