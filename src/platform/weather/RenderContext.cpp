/*
 * Runs command buffers and recycles them through a pool; the execution count, the observer and the
 * pool are each one per process.
 */
#include "platform/weather/RenderContext.h"

#include <algorithm>

#include "platform/render/CommandExecution.h"

namespace stalwyn::render {

namespace {
long long g_executed = 0;
std::function<void(const CommandBuffer&)>& Observer() {
    static std::function<void(const CommandBuffer&)> observer;
    return observer;
}

struct Pool {
    // Idle buffers are owned here; one handed out by Get belongs to the caller until Release takes
    // it back, so a caller that never returns it leaks it.
    std::vector<std::unique_ptr<CommandBuffer>> free;
    size_t outstanding = 0;
};
Pool& P() {
    static Pool pool;
    return pool;
}
}  // namespace

void RenderContext::ExecuteCommandBuffer(const CommandBuffer& cmd) {
    ++g_executed;
    if (auto& observer = Observer()) observer(cmd);
    ExecuteCommands(cmd, 0, cmd.ops().size());
}

long long RenderContext::executedCount() { return g_executed; }

void RenderContext::SetObserver(std::function<void(const CommandBuffer&)> observer) { Observer() = std::move(observer); }

CommandBuffer* CommandBufferPool::Get() {
    auto& p = P();
    ++p.outstanding;
    if (p.free.empty()) return new CommandBuffer("pooled");
    // release() must come before pop_back, which would otherwise delete the buffer being handed
    // out.
    CommandBuffer* cmd = p.free.back().release();
    p.free.pop_back();
    cmd->Clear();
    return cmd;
}

void CommandBufferPool::Release(CommandBuffer* cmd) {
    if (!cmd) return;
    auto& p = P();
    if (p.outstanding > 0) --p.outstanding;
    cmd->Clear();
    p.free.emplace_back(cmd);
}

size_t CommandBufferPool::outstanding() { return P().outstanding; }

}  // namespace stalwyn::render
