#pragma once
// The module record of the asset layer (resource facade and package glue, templates and
// pre-loaders, pools, scenes, scene objects, the start-up patch).
#include "core/module/Module.h"

namespace stalwyn {

const Module& AssetsModule();

/// Registers the asset layer's types and script surface and those of what it needs.
void RegisterAssetsLua();

}  // namespace stalwyn
