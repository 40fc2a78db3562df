/*
 * Builds the record on the first call and returns that same static object from then on.
 */
#include "platform/render/RenderLibrary.h"

#include "platform/render/RenderTypes.h"

namespace stalwyn::render {

const engine::Library& RenderLibrary() {
    static const engine::Library library{
        .name = "render",
        .registerTypes = &RegisterRenderTypes,
    };
    return library;
}

}  // namespace stalwyn::render
