/*
 * Describes the culling groups to the engine in one static record, built on the first call: a tick
 * per frame and a shutdown hook.
 */
#include "platform/render/culling/CullingLibrary.h"

#include "platform/render/culling/CullingGroup.h"

namespace stalwyn::render {

const engine::Library& CullingLibrary() {
    static const engine::Library library{
        .name = "render.culling",
        .ticks = {{engine::FramePhase::Render, &CullingGroup::EvaluateAll, "culling groups"}},
        .shutdown = &CullingGroup::DisposeAll,
    };
    return library;
}

}  // namespace stalwyn::render
