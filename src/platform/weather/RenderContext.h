#pragma once
// The render context's side of a command buffer that carries global shader values: executing it
// applies its global floats, vectors and keywords to the shader globals (platform/render/Shader)
// in recorded order, as the GPU would see them from then on. Operations that draw are recorded
// only; the headless engine has nothing to draw into.
//
// The pool hands out cleared command buffers and takes them back, so a steady frame neither makes
// nor frees one.
#include <memory>
#include <vector>

#include "platform/render/pipeline/CommandBuffer.h"

namespace stalwyn::render {

class RenderContext {
public:
    /// Applies the global values and global keywords of `cmd` (material keywords and drawing
    /// operations stay recorded). Counts executions for callers that check a frame.
    static void ExecuteCommandBuffer(const CommandBuffer& cmd);
    static long long executedCount();
};

class CommandBufferPool {
public:
    /// A cleared buffer; give it back with Release.
    static CommandBuffer* Get();
    static void Release(CommandBuffer* cmd);
    /// Buffers currently handed out (tests check that every one came back).
    static size_t outstanding();
};

}  // namespace stalwyn::render
