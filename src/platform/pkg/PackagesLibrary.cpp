#include "platform/pkg/PackagesLibrary.h"

#include "platform/pkg/PackageSystem.h"

namespace stalwyn::pkg {

const engine::Library& PackagesLibrary() {
    static const engine::Library library{
        .name = "pkg",
        // Before Update: the loads that finished since the last frame reach their callers before
        // the components and the scripts update.
        .ticks = {{engine::FramePhase::Packages, &PackageSystem::FrameTick, "package operations"}},
    };
    return library;
}

}  // namespace stalwyn::pkg
