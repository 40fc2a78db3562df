#pragma once
// The calls between the toolkit's text objects and the text path, in plain values: the toolkit
// and the text path each have a type named TextFormat, so no file includes both sides. The text
// field side (WidgetTextLayoutHook.cpp) turns a field into a request; the text path side
// (ToolkitTextEngine.cpp) lays it out in the field's own text layout (fallback batches included)
// and answers its measures.
#include <array>
#include <memory>
#include <optional>
#include <string>

namespace stalwyn {

struct ToolkitTextRequest {
    std::string text;
    bool ubb = false;
    std::string font;
    int size = 12;
    std::array<float, 4> color{0, 0, 0, 1};
    int align = 0, valign = 0;
    int lineSpacing = 3, letterSpacing = 0;
    bool bold = false, italic = false, underline = false, strikethrough = false, singleLine = false;
    float outline = 0;
    std::array<float, 4> outlineColor{0, 0, 0, 1};
    float shadowX = 0, shadowY = 0;
    std::array<float, 4> shadowColor{0, 0, 0, 1};
    float faceDilate = 0, outlineSoftness = 0, underlaySoftness = 0;
    float width = 0, height = 0;
    /// Wrap at this width (0: no wrapping).
    float maxWidth = 0;
};

struct ToolkitTextMeasure {
    float textWidth = 0, textHeight = 0;
    int lineCount = 0;
};

/// Lays out a field's text in the layout kept for `field` (created on first use, dropped once the
/// field is gone).
ToolkitTextMeasure LayOutToolkitText(const std::weak_ptr<const void>& field, const ToolkitTextRequest& request);
/// The font name a text object set up from a package uses: its own custom data may switch it to
/// the engine dynamic font.
std::string ResolveToolkitFontName(const std::optional<std::string>& customData, const std::string& fontName);
/// The authored outline width on the scale of the font (distance-field fonts).
float ConvertToolkitOutlineWidth(const std::string& fontName, int size, float width);
/// Builds the meshes of `field`'s layout and answers its fallback batches (-1 without a layout).
int ToolkitTextActiveBatches(const void* field);
/// Drops every kept layout (before the fonts go).
void ClearToolkitTextLayouts();

/// The toolkit's default font name for texts whose package names none.
void SetToolkitDefaultFont(const std::string& name);
/// Installs the text path as the toolkit's text layout hook; Uninstall restores the default.
void InstallWidgetTextLayoutHook();
void UninstallWidgetTextLayoutHook();

}  // namespace stalwyn
