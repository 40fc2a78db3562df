// Executing a command buffer applies its global values and global keywords in order; pooled
// buffers come back cleared.
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/weather/RenderContext.h"

namespace stalwyn::test {
namespace {

using namespace render;

TEST(RenderContextTest, ExecutingAppliesTheGlobalsInOrderAndLeavesMaterialKeywords) {
    // The globals are static and outlive a test, so they are cleared before the first use and
    // again at the end.
    Shader::ClearGlobals();
    Material material("m");
    CommandBuffer cmd;
    cmd.SetGlobalFloat(PipelineId("_A"), 1.0f);
    // The same value is set twice to show the order: the later 2 must win over 1.
    cmd.SetGlobalFloat(PipelineId("_A"), 2.0f);
    cmd.SetGlobalVector(PipelineId("_V"), Vector4(1, 2, 3, 4));
    cmd.SetKeyword(PipelineId("KW_ON"), true);
    cmd.SetKeyword(PipelineId("KW_OFF"), false);
    // Bound to a material, this keyword must not show up among the global ones.
    cmd.SetKeyword(PipelineId("KW_MATERIAL"), true, &material);
    cmd.Blit(RenderTargetId::Named("a"), RenderTargetId::Named("b"));
    // Switched on after the recording, so finding it off later proves that the buffer acts when
    // executed.
    Shader::EnableKeyword("KW_OFF");
    // The counter runs on across tests, so the check is on its increase.
    const long long before = RenderContext::executedCount();
    RenderContext::ExecuteCommandBuffer(cmd);
    EXPECT_EQ(RenderContext::executedCount(), before + 1);
    EXPECT_EQ(Shader::GetGlobalFloat("_A"), 2.0f);
    EXPECT_EQ(Shader::GetGlobalVector("_V"), Vector4(1, 2, 3, 4));
    EXPECT_TRUE(Shader::IsKeywordEnabled("KW_ON"));
    EXPECT_FALSE(Shader::IsKeywordEnabled("KW_OFF"));
    EXPECT_FALSE(Shader::IsKeywordEnabled("KW_MATERIAL"));
    Shader::ClearGlobals();
}

TEST(RenderContextTest, PooledBuffersComeBackClearedAndAreReused) {
    CommandBuffer* first = CommandBufferPool::Get();
    first->SetGlobalFloat(PipelineId("_A"), 1.0f);
    EXPECT_EQ(CommandBufferPool::outstanding(), 1u);
    CommandBufferPool::Release(first);
    EXPECT_EQ(CommandBufferPool::outstanding(), 0u);
    CommandBuffer* again = CommandBufferPool::Get();
    // The pool hands out the released buffer itself, so its recorded operations must be gone.
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->ops().empty());
    CommandBufferPool::Release(again);
    // Releasing null is accepted and leaves the count at 0.
    CommandBufferPool::Release(nullptr);
    EXPECT_EQ(CommandBufferPool::outstanding(), 0u);
}

}  // namespace
}  // namespace stalwyn::test
