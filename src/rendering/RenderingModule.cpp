#include "rendering/RenderingModule.h"

#include "core/CoreModule.h"

namespace stalwyn {

const Module& RenderingModule() {
    static const Module module{
        .name = "rendering",
        .needs = {&CoreModule()},
    };
    return module;
}

}  // namespace stalwyn
