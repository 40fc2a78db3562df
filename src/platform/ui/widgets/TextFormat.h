#pragma once
// The format of a text: font, size, colour, alignment, spacing, styles, outline, shadow and the
// distance-field extras. The same record a package stores for a text object.
#include "platform/ui/package/PackageModel.h"

namespace stalwyn::ui {

using TextFormat = TextFormatData;

/// Toolkit-wide text settings.
struct UIConfig {
    /// The font of texts whose package names none.
    static inline std::string defaultFont = "Arial";
};

}  // namespace stalwyn::ui
