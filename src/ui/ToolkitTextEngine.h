#pragma once
// The text layout the text path keeps for a toolkit text field (its meshes, character positions
// and fallback sub text fields), for the field's drawing and its typing effect.
#include <memory>

#include "platform/ui/text/TextLayout.h"

namespace stalwyn {

/// The layout of `field`; null before its first layout or after it is gone.
ui::TextLayout* ToolkitTextLayoutOf(const void* field);
size_t ToolkitTextLayoutCount();

}  // namespace stalwyn
