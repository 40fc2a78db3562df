#include "environment/EnvironmentModule.h"

#include "rendering/RenderingModule.h"

namespace stalwyn {

const Module& EnvironmentModule() {
    static const Module module{
        .name = "environment",
        .needs = {&RenderingModule()},
    };
    return module;
}

}  // namespace stalwyn
