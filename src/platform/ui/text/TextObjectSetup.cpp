/*
 * Decodes an object's text block into a settings value and copies such values into a layout.
 * ReadTextBlock consumes the buffer strictly in stored order, so a skipped, added or swapped read
 * shifts every field after it. The string comes from ReadText and reaches Apply only when the
 * caller stores it in the settings. One shared hook table, reached through hooks(), is consulted
 * along the way.
 */
#include "platform/ui/text/TextObjectSetup.h"

#include <algorithm>

#include "platform/ui/text/TextSettings.h"

namespace stalwyn::ui {

TextObjectSetup::Hooks& TextObjectSetup::hooks() {
    static Hooks h;
    return h;
}

TextObjectSettings TextObjectSetup::ReadTextBlock(ObjectBuffer& b, const TextObjectContext& context) {
    TextObjectSettings s;
    TextFormat& f = s.format;
    std::string font = b.ReadS().value_or("");
    if (font.empty()) font = TextSettings::defaultFont();
    // The hook sees the default name already filled in, and its result also goes to the
    // outline-width hook below.
    if (hooks().fontName) font = hooks().fontName(context, font);
    f.font = font;
    f.size = std::clamp<int>(b.ReadShort(), 1, 1000);
    f.color = b.ReadColor();
    const uint8_t align = b.ReadByte();
    // An unknown value falls back instead of being cast: 2 is kept, 7 becomes Left.
    f.align = align <= 2 ? AlignType(align) : AlignType::Left;
    const uint8_t valign = b.ReadByte();
    s.verticalAlign = valign <= 2 ? VertAlignType(valign) : VertAlignType::Top;
    f.lineSpacing = b.ReadShort();
    f.letterSpacing = b.ReadShort();
    s.ubbEnabled = b.ReadBool();
    const uint8_t autoSize = b.ReadByte();
    s.autoSize = autoSize <= 4 ? AutoSizeType(autoSize) : AutoSizeType::None;
    f.underline = b.ReadBool();
    f.italic = b.ReadBool();
    f.bold = b.ReadBool();
    s.singleLine = b.ReadBool();
    if (b.ReadBool()) {
        f.outlineColor = b.ReadColor();
        float width = b.ReadFloat();
        if (hooks().outlineWidth) width = hooks().outlineWidth(font, f.size, width);
        f.outline = width;
    }
    if (b.ReadBool()) {
        f.shadowColor = b.ReadColor();
        const float x = b.ReadFloat();
        const float y = b.ReadFloat();
        f.shadowOffset = {x, y};
    }
    s.templateVars = b.ReadBool();
    // Older blocks lack these bytes; the fields then keep their TextFormat defaults.
    if (b.version >= 3) {
        f.strikethrough = b.ReadBool();
        f.faceDilate = b.ReadFloat();
        f.outlineSoftness = b.ReadFloat();
        f.underlaySoftness = b.ReadFloat();
    }
    return s;
}

std::optional<std::string> TextObjectSetup::ReadText(ObjectBuffer& buffer, const TextObjectContext& context) {
    auto text = buffer.ReadS();
    if (hooks().afterAdded) hooks().afterAdded(context);
    return text;
}

void TextObjectSetup::Apply(const TextObjectSettings& s, TextLayout& layout) {
    layout.SetFormat(s.format);
    layout.SetHtml(s.ubbEnabled);
    layout.autoSize = s.autoSize;
    layout.singleLine = s.singleLine;
    layout.verticalAlign = s.verticalAlign;
    layout.SetChanged();
    // Without a string SetText is not called, while a present but empty string is still set.
    if (s.text) layout.SetText(*s.text);
}

}  // namespace stalwyn::ui
