#pragma once
// The text engine behind the toolkit's text objects: lays a text field out in the TextLayout the
// field owns (format, field options and size in; width, height and line count out; the mesh in
// the layout's graphics) and routes the package set-up steps to the text set-up hooks
// (TextObjectSetup::hooks(): font name, outline width, after-added). The text module installs it
// at Init. A layout that needs more than the plain one (fallback glyph batches) derives from it
// and overrides Layout, calling PrepareLayout first.
#include <string>

#include "platform/ui/TextLayoutHook.h"

namespace stalwyn::ui {
class TextLayout;
}

namespace stalwyn {

class TextEngineLayoutHook : public ui::TextLayoutHook {
public:
    ui::TextLayoutResult Layout(ui::GTextField& field, const std::string& displayText, float maxWidth) override;
    std::string ResolveFontName(const ui::GTextField& field, const std::string& fontName) override;
    float ResolveOutlineWidth(const ui::GTextField& field, const std::string& fontName, int size,
                              float width) override;
    void AfterSetup(ui::GTextField& field) override;

protected:
    /// Hands the field's text, format, options and size to its layout; returns the layout.
    static ui::TextLayout& PrepareLayout(ui::GTextField& field, const std::string& displayText, float maxWidth);
};

}  // namespace stalwyn
