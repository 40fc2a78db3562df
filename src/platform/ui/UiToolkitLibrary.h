#pragma once
// The library record of platform/ui: the UI toolkit.
#include "platform/engine/Library.h"

namespace stalwyn::ui {

const engine::Library& UiToolkitLibrary();

}  // namespace stalwyn::ui
