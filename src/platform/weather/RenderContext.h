#pragma once
// The render context's side of a command buffer that carries global shader values: executing it
// applies its state operations in recorded order (platform/render/CommandExecution), as the GPU
// would see them from then on. Operations that draw are recorded only; the headless engine has
// nothing to draw into.
//
// The pool hands out cleared command buffers and takes them back, so a steady frame neither makes
// nor frees one.
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/pipeline/CommandBuffer.h"

namespace stalwyn::render {

class RenderContext {
public:
    /// Applies the state operations of `cmd` (material keywords and drawing operations stay
    /// recorded). Counts executions for callers that check a frame.
    static void ExecuteCommandBuffer(const CommandBuffer& cmd);
    static long long executedCount();
    /// Sees every buffer executed on the context, before it runs (tools and tests that read what
    /// a pooled buffer carried); null removes it.
    static void SetObserver(std::function<void(const CommandBuffer&)> observer);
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
