/*
 * Keeps one process-wide record of the active target and the last clear, both held weakly so
 * neither keeps a texture alive.
 */
#include "platform/render/pipeline/RenderTexture.h"

namespace stalwyn::engine {

namespace {
struct TargetState {
    std::weak_ptr<RenderTexture> active;
    RenderTexture::ClearRecord lastClear;
};
TargetState& Targets() {
    static TargetState state;
    return state;
}
}  // namespace

std::shared_ptr<RenderTexture> RenderTexture::active() {
    auto t = Targets().active.lock();
    // An expired target and one no longer alive both read as null, the screen.
    return t && t->IsAlive() ? t : nullptr;
}

void RenderTexture::setActive(std::shared_ptr<RenderTexture> target) { Targets().active = target; }

void RenderTexture::ClearActive(bool clearDepth, bool clearColor, float r, float g, float b, float a) {
    auto& c = Targets().lastClear;
    c.target = active();
    c.depth = clearDepth;
    c.color = clearColor;
    c.r = r, c.g = g, c.b = b, c.a = a;
    // Counts clears of the screen too.
    ++c.count;
}

const RenderTexture::ClearRecord& RenderTexture::lastClear() { return Targets().lastClear; }

}  // namespace stalwyn::engine
