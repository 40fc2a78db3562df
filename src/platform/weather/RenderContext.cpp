#include "platform/weather/RenderContext.h"

#include <algorithm>

#include "platform/engine/Texture2D.h"
#include "platform/render/Shader.h"

namespace stalwyn::render {

namespace {
long long g_executed = 0;

std::shared_ptr<engine::Object> Stock(StockTexture kind) {
    switch (kind) {
        case StockTexture::White: return engine::Texture2D::whiteTexture();
        case StockTexture::Black: return engine::Texture2D::blackTexture();
        case StockTexture::LinearGray: return engine::Texture2D::linearGrayTexture();
        default: return nullptr;
    }
}

struct Pool {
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
    for (const RenderOp& op : cmd.ops()) {
        switch (op.kind) {
            case RenderOpKind::SetGlobalFloat:
                Shader::SetGlobalFloat(PipelineName(op.name), op.value.x);
                break;
            case RenderOpKind::SetGlobalVector:
                Shader::SetGlobalVector(PipelineName(op.name), op.value);
                break;
            case RenderOpKind::SetGlobalTextureObject:
                Shader::SetGlobalTexture(PipelineName(op.name), op.texture ? op.texture : Stock(op.stock));
                break;
            case RenderOpKind::SetKeyword:
                if (op.material) break;
                if (op.flag)
                    Shader::EnableKeyword(PipelineName(op.name));
                else
                    Shader::DisableKeyword(PipelineName(op.name));
                break;
            default:
                break;
        }
    }
}

long long RenderContext::executedCount() { return g_executed; }

CommandBuffer* CommandBufferPool::Get() {
    auto& p = P();
    ++p.outstanding;
    if (p.free.empty()) return new CommandBuffer("pooled");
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
