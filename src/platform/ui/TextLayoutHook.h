#pragma once
// The seam between the text objects of the display tree and the text engine.
//
// Text fields hold their text, format, field options and size, and own a TextLayout; how a text
// is measured, broken into lines and turned into glyphs belongs to the text engine. The UI layer
// installs it with SetTextLayoutHook(...) when it starts: its Layout drives the field's
// TextLayout (the mesh lives in the layout's graphics) and answers width, height and line count.
// Until then the default hook measures nothing (every text is 0 x 0), so auto-sized text fields
// keep zero size and fixed-size ones keep the size they were given.
#include <memory>
#include <string>


namespace stalwyn::ui {

class GTextField;

/// What a text engine answers for one layout.
struct TextLayoutResult {
    float textWidth = 0;
    float textHeight = 0;
    int lineCount = 0;
};

class TextLayoutHook {
public:
    virtual ~TextLayoutHook() = default;

    /// Lays out `field`'s display text in its format and field options, in `field.textLayout()`.
    /// `maxWidth` is the width to wrap at (0: no wrapping, for single-line or width-auto-sized
    /// fields).
    virtual TextLayoutResult Layout(GTextField& field, const std::string& displayText, float maxWidth) = 0;

    /// Set-up from a package: may replace the font name read from the package (an empty name
    /// has already become the default font) for this field. The default keeps it.
    virtual std::string ResolveFontName(const GTextField& field, const std::string& fontName) {
        (void)field;
        return fontName;
    }
    /// Set-up from a package: may convert the authored outline width for the font and size. The
    /// default keeps it.
    virtual float ResolveOutlineWidth(const GTextField& field, const std::string& fontName, int size, float width) {
        (void)field;
        (void)fontName;
        (void)size;
        return width;
    }
    /// Called after a field built from a package got its text (material loading and the like).
    virtual void AfterSetup(GTextField& field) { (void)field; }
};

/// The default: measures nothing.
class NullTextLayoutHook final : public TextLayoutHook {
public:
    TextLayoutResult Layout(GTextField&, const std::string&, float) override { return {}; }
};

/// The hook every text field uses; never null (the default when none is installed).
TextLayoutHook& GetTextLayoutHook();
/// Installs a text engine; null restores the default.
void SetTextLayoutHook(std::shared_ptr<TextLayoutHook> hook);

/// Lays out again every live text field whose font atlas was rebuilt since its last build; the
/// stage calls it in its tick after a rebuild. Returns how many fields it laid out.
int RefreshTextFieldsAfterFontRebuild();

/// Lays out again every live text field whose font is `fontName` (a font registered under that
/// name, or registered again, changes their metrics). Returns how many it laid out.
int RelayoutTextFieldsUsingFont(const std::string& fontName);

}  // namespace stalwyn::ui
