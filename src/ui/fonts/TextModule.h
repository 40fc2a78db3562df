#pragma once
#include <string>
// The UI layer's part of the text path: at Init it makes the font registry the toolkit's font
// lookup and installs the text set-up hooks; Shutdown disposes every font and drops the engine
// fonts, so no font outlives the client.
namespace stalwyn::text_module {

void Init();
void Shutdown();

/// The outline width of a text object for its font: distance-field fonts take it on their own
/// scale (0.15 per authored unit, or point size / (2 x size x (padding + 1)) for a registered
/// text font), clamped to 0..0.45; other fonts keep the authored width.
float ConvertOutlineWidth(const std::string& fontName, int size, float authoredWidth);

}  // namespace stalwyn::text_module
