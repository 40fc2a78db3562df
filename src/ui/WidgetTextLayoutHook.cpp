// The toolkit's text fields measured and set up by the text path.
#include "platform/ui/TextLayoutHook.h"
#include "platform/ui/widgets/GTextField.h"
#include "platform/ui/widgets/TextFormat.h"
#include "ui/ToolkitTextRequest.h"

namespace stalwyn {

namespace {

// Unpacks from the top byte down into the range 0 to 1: 0xFF8000FF becomes 1, about 0.502, 0 and
// 1.
std::array<float, 4> Channels(ui::Rgba c) {
    const uint32_t v = uint32_t(c);
    return {float((v >> 24) & 0xFF) / 255.0f, float((v >> 16) & 0xFF) / 255.0f, float((v >> 8) & 0xFF) / 255.0f,
            float(v & 0xFF) / 255.0f};
}

// Data that is not text gives no value, which is distinct from a present but empty string.
std::optional<std::string> CustomData(const ui::GTextField& field) {
    if (const std::string* text = field.dataText()) return *text;
    return std::nullopt;
}

// Translates between the toolkit's text fields and the text path. It keeps no state of its own;
// each call builds its request from the field's current format.
class WidgetTextLayoutHook final : public ui::TextLayoutHook {
public:
    ui::TextLayoutResult Layout(const ui::GTextField& field, const std::string& displayText, float maxWidth) override {
        const ui::TextFormat& f = field.textFormat();
        ToolkitTextRequest r;
        r.text = displayText;
        r.ubb = f.ubb;
        r.font = f.font;
        r.size = f.size;
        r.color = Channels(f.color);
        r.align = f.align;
        r.valign = f.valign;
        r.lineSpacing = f.lineSpacing;
        r.letterSpacing = f.letterSpacing;
        r.bold = f.bold;
        r.italic = f.italic;
        r.underline = f.underline;
        r.strikethrough = f.strikethrough;
        r.singleLine = f.singleLine;
        // Width 0 stands for no outline, so the request carries no separate flag for it.
        r.outline = f.outline ? f.outlineWidth : 0;
        r.outlineColor = Channels(f.outlineColor);
        // Without a shadow the offsets keep the request's defaults; the colour below is copied
        // either way.
        if (f.shadow) {
            r.shadowX = f.shadowX;
            r.shadowY = f.shadowY;
        }
        r.shadowColor = Channels(f.shadowColor);
        r.faceDilate = f.faceDilate;
        r.outlineSoftness = f.outlineSoftness;
        r.underlaySoftness = f.underlaySoftness;
        r.width = field.width();
        r.height = field.height();
        r.maxWidth = maxWidth;
        // The weak pointer refers to the field without keeping it alive.
        const ToolkitTextMeasure m = LayOutToolkitText(std::weak_ptr<const void>(field.weak_from_this()), r);
        return {m.textWidth, m.textHeight, m.lineCount};
    }
    std::string ResolveFontName(const ui::GTextField& field, const std::string& fontName) override {
        // Only the text object's own custom data counts.
        return ResolveToolkitFontName(CustomData(field), fontName);
    }
    // The field is ignored: the result depends on font, size and width alone.
    float ResolveOutlineWidth(const ui::GTextField&, const std::string& fontName, int size, float width) override {
        return ConvertToolkitOutlineWidth(fontName, size, width);
    }
};

}  // namespace

void SetToolkitDefaultFont(const std::string& name) { ui::UIConfig::defaultFont = name; }

void InstallWidgetTextLayoutHook() { ui::SetTextLayoutHook(std::make_shared<WidgetTextLayoutHook>()); }
// The hook is removed before the layouts are cleared, so no new layout can arrive through it
// afterwards.
void UninstallWidgetTextLayoutHook() {
    ui::SetTextLayoutHook(nullptr);
    ClearToolkitTextLayouts();
}

}  // namespace stalwyn
