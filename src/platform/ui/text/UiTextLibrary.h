#pragma once
// The library record of platform/ui/text: the toolkit's text path.
#include "platform/engine/Library.h"

namespace stalwyn::ui {

const engine::Library& UiTextLibrary();

}  // namespace stalwyn::ui
