#pragma once
// The UI layer's part of the text path: at Init it makes the font registry the toolkit's font
// lookup (with "ui://" names resolved to the package's font items), installs the text set-up
// hooks and makes the text engine the layout of the toolkit's text objects; Shutdown removes
// them again, disposes every font and drops the engine fonts, so no font outlives the client.
#include <memory>
#include <string>

#include "core/module/Module.h"

namespace stalwyn::ui {
class BaseFont;
}

namespace stalwyn {

/// The module record of the UI layer's text path: Init and Shutdown below.
const Module& UiTextModule();

}  // namespace stalwyn

namespace stalwyn::text_module {

void Init();
void Shutdown();

/// The outline width of a text object for its font: distance-field fonts take it on their own
/// scale (0.15 per authored unit, or point size / (2 x size x (padding + 1)) for a registered
/// text font), clamped to 0..0.45; other fonts keep the authored width.
float ConvertOutlineWidth(const std::string& fontName, int size, float authoredWidth);

/// The font of a package's font item for its "ui://" URL: the font registered under the item's
/// name (or its file name without extension); null for anything else.
std::shared_ptr<ui::BaseFont> FindPackageFont(const std::string& url);

}  // namespace stalwyn::text_module
