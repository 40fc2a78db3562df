#pragma once
// The reference of the pipeline frames (render_pipeline, rendering_features): the operations the
// last frame's cameras recorded, copied into reused buffers and their state operations executed
// as the pipeline executes a camera's buffer (global floats, vectors and texture objects, global
// keywords, render-target changes; the target the camera found put back after it), written
// plainly over shader ids looked up once.
#include <memory>
#include <vector>

#include "platform/render/Shader.h"
#include "platform/render/pipeline/RenderPipeline.h"

namespace stalwyn::bench {

class SameOps {
public:
    /// Takes the operations of the last frame's cameras.
    SameOps() {
        for (const auto& r : render::RenderPipeline::lastFrame()) {
            source_.push_back(r.cmd->ops());
            auto& ids = ids_.emplace_back();
            for (const auto& op : r.cmd->ops()) ids.push_back(render::Shader::PropertyToID(render::PipelineName(op.name)));
        }
        into_.resize(source_.size());
        for (size_t i = 0; i < source_.size(); ++i) into_[i].reserve(source_[i].size());
    }

    /// One frame: every camera's operations recorded again and executed.
    void Run() {
        for (size_t i = 0; i < source_.size(); ++i) {
            const auto before = engine::RenderTexture::active();
            auto& ops = into_[i];
            ops.clear();
            for (const auto& op : source_[i]) ops.push_back(op);
            const auto& ids = ids_[i];
            for (size_t k = 0; k < ops.size(); ++k) Execute(ops[k], ids[k]);
            engine::RenderTexture::setActive(before);
        }
    }
    const std::vector<std::vector<render::RenderOp>>& ops() const { return into_; }

private:
    static void Execute(const render::RenderOp& op, int id) {
        using K = render::RenderOpKind;
        switch (op.kind) {
            case K::SetGlobalFloat: render::Shader::SetGlobalFloat(id, op.value.x); break;
            case K::SetGlobalVector: render::Shader::SetGlobalVector(id, op.value); break;
            case K::SetGlobalTextureObject: render::Shader::SetGlobalTexture(id, op.texture); break;
            case K::SetKeyword:
                if (op.material) break;
                if (op.flag)
                    render::Shader::EnableKeyword(id);
                else
                    render::Shader::DisableKeyword(id);
                break;
            case K::SetRenderTarget: engine::RenderTexture::setActive(nullptr); break;
            default: break;
        }
    }

    std::vector<std::vector<render::RenderOp>> source_, into_;
    std::vector<std::vector<int>> ids_;
};

}  // namespace stalwyn::bench
