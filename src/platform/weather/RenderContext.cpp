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

/// The shader property id of a command's name id, looked up once per name.
int PropertyOf(int pipelineId) {
    static std::vector<int> ids;
    if (pipelineId < 0) return Shader::PropertyToID(PipelineName(pipelineId));
    const auto i = static_cast<size_t>(pipelineId);
    if (i >= ids.size()) ids.resize(i + 1, 0);
    int& id = ids[i];
    if (id == 0) id = Shader::PropertyToID(PipelineName(pipelineId));
    return id;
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
                Shader::SetGlobalFloat(PropertyOf(op.name), op.value.x);
                break;
            case RenderOpKind::SetGlobalVector:
                Shader::SetGlobalVector(PropertyOf(op.name), op.value);
                break;
            case RenderOpKind::SetGlobalTextureObject:
                Shader::SetGlobalTexture(PropertyOf(op.name), op.texture ? op.texture : Stock(op.stock));
                break;
            case RenderOpKind::SetKeyword:
                if (op.material) break;
                if (op.flag)
                    Shader::EnableKeyword(PropertyOf(op.name));
                else
                    Shader::DisableKeyword(PropertyOf(op.name));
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
