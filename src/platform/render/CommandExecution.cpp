/*
 * Replays a range of recorded render operations, applying global shader values, textures, keywords
 * and the active render target. Operations run in recorded order, so a later one that sets the
 * same global overrides an earlier one. Names are stored as pipeline ids and translated to shader
 * property ids, through a cache where possible.
 */
#include "platform/render/CommandExecution.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Texture2D.h"
#include "platform/render/Shader.h"

namespace stalwyn::render {

namespace {

std::shared_ptr<engine::Object> Stock(StockTexture kind) {
    switch (kind) {
        case StockTexture::White: return engine::Texture2D::whiteTexture();
        case StockTexture::Black: return engine::Texture2D::blackTexture();
        case StockTexture::LinearGray: return engine::Texture2D::linearGrayTexture();
        // Any other kind has no stock texture, so the caller passes null on to the shader global.
        default: return nullptr;
    }
}

}  // namespace

// Looks up the shader property id for a pipeline id and remembers it in a table indexed by that
// id. With an empty table, id 5 grows it to six slots and fills only the last.
int ShaderPropertyOf(int pipelineId) {
    static std::vector<int> ids;
    // A negative id cannot index the table, so it is looked up by name on every call.
    if (pipelineId < 0) return Shader::PropertyToID(PipelineName(pipelineId));
    const auto i = static_cast<size_t>(pipelineId);
    if (i >= ids.size()) ids.resize(i + 1, 0);
    int& id = ids[i];
    // Zero marks a slot not looked up yet, which is why resize fills new slots with it.
    if (id == 0) id = Shader::PropertyToID(PipelineName(pipelineId));
    return id;
}

void ExecuteCommands(const CommandBuffer& cmd, size_t begin, size_t end) {
    const auto& ops = cmd.ops();
    // Clamping lets a caller pass an end past the last operation; a begin at or beyond the end
    // runs nothing.
    end = std::min(end, ops.size());
    for (size_t i = begin; i < end; ++i) {
        const RenderOp& op = ops[i];
        switch (op.kind) {
            case RenderOpKind::SetGlobalFloat:
                Shader::SetGlobalFloat(ShaderPropertyOf(op.name), op.value.x);
                break;
            case RenderOpKind::SetGlobalVector:
                Shader::SetGlobalVector(ShaderPropertyOf(op.name), op.value);
                break;
            case RenderOpKind::SetGlobalTextureObject:
                Shader::SetGlobalTexture(ShaderPropertyOf(op.name), op.texture ? op.texture : Stock(op.stock));
                break;
            case RenderOpKind::SetGlobalTexture:
                // A target without a texture here (a camera attachment) leaves the binding as it is.
                if (auto texture = cmd.Resolve(op.source)) Shader::SetGlobalTexture(ShaderPropertyOf(op.name), texture);
                break;
            case RenderOpKind::SetKeyword:
                // Only global keywords are switched here; an operation that carries a material is
                // passed over, and the loop goes on to the next.
                if (op.material) break;
                if (op.flag)
                    Shader::EnableKeyword(ShaderPropertyOf(op.name));
                else
                    Shader::DisableKeyword(ShaderPropertyOf(op.name));
                break;
            case RenderOpKind::SetRenderTarget:
                // Unlike the texture case above, the resolved result is passed on even when it is
                // null.
                engine::RenderTexture::setActive(cmd.Resolve(op.target));
                break;
            default:
                break;
        }
    }
}

}  // namespace stalwyn::render
