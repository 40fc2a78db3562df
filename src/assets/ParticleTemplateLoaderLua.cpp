// Script binding of ParticleTemplateLoader; the effect type crosses as its integer.
#include "assets/ParticleTemplateLoader.h"
#include "assets/RegisterTemplateLua.h"
#include "assets/TemplateTypes.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaReflection.h"

namespace stalwyn {

void InstallParticleTemplateLoaderLua(lua_State* L) {
    RegisterTemplateTypes();
    lua::LuaReflection::Install(L);
    lua::LuaClass<ParticleTemplateLoader>(L, "ParticleTemplateLoader")
        .Base<engine::Component>()
        .Function<&ParticleTemplateLoader::LoadAndInstantiateTemplate>("LoadAndInstantiateTemplate")
        .Field<&ParticleTemplateLoader::loadHandler>("loadHandler");
}

}  // namespace stalwyn
