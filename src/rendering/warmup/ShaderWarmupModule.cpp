/*
 * Builds the module record on the first call and returns that same object afterwards; as a
 * function-local static, it has the modules it needs made first, whatever the order of static
 * initialisation.
 */
#include "rendering/warmup/ShaderWarmupModule.h"

#include "assets/AssetsModule.h"
#include "rendering/RenderingModule.h"
#include "rendering/warmup/SVCCollectionBehaviour.h"
#include "rendering/warmup/ShaderWarmupService.h"

namespace stalwyn {

void InstallShaderWarmupServiceLua(lua_State* L);

const Module& ShaderWarmupModule() {
    static const Module module{
        .name = "shader warm-up",
        .needs = {&RenderingModule(), &AssetsModule()},
        .registerTypes = &Render::RegisterWarmupTypes,
        .bindings = {&InstallShaderWarmupServiceLua},
        .shutdown = &Render::ShaderWarmupService::Reset,
    };
    return module;
}

}  // namespace stalwyn
