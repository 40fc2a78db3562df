// Script binding of ParticleTemplateLoader; the effect type crosses as its integer.
#include "assets/templates/Bindings.h"
#include "assets/templates/ParticleTemplateLoader.h"
#include "assets/templates/TemplateTypes.h"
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
