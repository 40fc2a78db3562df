// Script binding of the shader warm-up. Stage 1 started from a script runs in the background on
// the service's own host; its progress goes to the optional callback.
#include <lua.hpp>

#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaFunction.h"
#include "rendering/warmup/ShaderWarmupService.h"

namespace stalwyn {

namespace {

using S = Render::ShaderWarmupService;

void RunStage1WithProgress(std::function<void(int64_t, int64_t)> onProgress) { S::StartStage1(std::move(onProgress)); }
void RunStage1() { S::StartStage1(nullptr); }

}  // namespace

void InstallShaderWarmupServiceLua(lua_State* L) {
    lua::LuaClass<S>(L, "ShaderWarmupService")
        .Function<&S::SetLogEnabled>("SetLogEnabled")
        .Function<&S::SetSkipWarmupEnabled>("SetSkipWarmupEnabled")
        .Function<&S::SetEditorBypassWaitEnabled>("SetEditorBypassWaitEnabled")
        .Function<&RunStage1WithProgress, &RunStage1>("RunStage1BlockingAsync")
        .Function<&S::StartStage2IfNeeded>("StartStage2IfNeeded")
        .Function<&S::IsStage2Completed>("IsStage2Completed")
        .Function<&S::StartStage3IfNeeded>("StartStage3IfNeeded")
        .Function<&S::IsStage3Completed>("IsStage3Completed");
}

}  // namespace stalwyn
