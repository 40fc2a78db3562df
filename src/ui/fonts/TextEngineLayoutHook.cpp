/*
 * Copies a text field's current state into the layout it owns and reports the measured size and
 * line count, and passes the other set-up steps on to the hooks in TextObjectSetup. Layout goes
 * through PrepareLayout, which writes only what differs. The class keeps no state of its own:
 * everything lasting sits in the field's layout or in the hook table.
 */
#include "ui/fonts/TextEngineLayoutHook.h"

#include "platform/ui/text/TextLayout.h"
#include "platform/ui/text/TextObjectSetup.h"
#include "platform/ui/widgets/textfields/GTextField.h"

namespace stalwyn {

namespace {
// The context carries a mutable pointer to the field, hence the const_cast; a hook can therefore
// change a field that ResolveFontName received as const. Without data text, userData keeps its
// default.
ui::TextObjectContext ContextOf(const ui::GTextField& field) {
    ui::TextObjectContext c;
    if (const std::string* text = field.dataText()) c.userData = *text;
    c.object = const_cast<ui::GTextField*>(&field);
    return c;
}

// Maps by enumerator name, so the two enums need not share numeric values. None and any value
// outside the list end at the final return.
ui::AutoSizeType LayoutAutoSize(ui::GTextField::AutoSizeType a) {
    switch (a) {
        case ui::GTextField::AutoSizeType::Both: return ui::AutoSizeType::Both;
        case ui::GTextField::AutoSizeType::Height: return ui::AutoSizeType::Height;
        case ui::GTextField::AutoSizeType::Shrink: return ui::AutoSizeType::Shrink;
        case ui::GTextField::AutoSizeType::Ellipsis: return ui::AutoSizeType::Ellipsis;
        case ui::GTextField::AutoSizeType::None: break;
    }
    return ui::AutoSizeType::None;
}
}  // namespace

ui::TextLayout& TextEngineLayoutHook::PrepareLayout(ui::GTextField& field, const std::string& displayText,
                                                     float maxWidth) {
    ui::TextLayout& layout = field.textLayout();
    const ui::TextFormat& format = field.textFormat();
    // Only a real change marks the layout for rebuild: a label refreshed every frame with the
    // text it shows keeps its lines and mesh.
    layout.SetFormat(format);
    // Only the sign of maxWidth matters: above zero it switches wrapping on. The number itself is
    // not stored; the layout receives the field's width through SetSize.
    const bool wordWrap = maxWidth > 0;
    const ui::AutoSizeType autoSize = LayoutAutoSize(field.autoSize());
    // These five are plain members with no setter to notice a change, so they are compared by hand
    // and SetChanged is called once for all of them. An option added here must appear in both the
    // test and the assignments.
    if (layout.verticalAlign != format.verticalAlign || layout.singleLine != field.singleLine() ||
        layout.wordWrap != wordWrap || layout.maxWidth != 0 || layout.autoSize != autoSize) {
        layout.verticalAlign = format.verticalAlign;
        layout.singleLine = field.singleLine();
        layout.wordWrap = wordWrap;
        layout.maxWidth = 0;
        layout.autoSize = autoSize;
        layout.SetChanged();
    }
    layout.SetHtml(field.ubbEnabled());
    layout.SetSize(field.width(), field.height());
    layout.SetText(std::string_view(displayText));
    return layout;
}

ui::TextLayoutResult TextEngineLayoutHook::Layout(ui::GTextField& field, const std::string& displayText,
                                                  float maxWidth) {
    ui::TextLayout& layout = PrepareLayout(field, displayText, maxWidth);
    return {layout.textWidth(), layout.textHeight(), static_cast<int>(layout.lines().size())};
}

// With no hook installed the name comes back as given.
std::string TextEngineLayoutHook::ResolveFontName(const ui::GTextField& field, const std::string& fontName) {
    const auto& hook = ui::TextObjectSetup::hooks().fontName;
    return hook ? hook(ContextOf(field), fontName) : fontName;
}

float TextEngineLayoutHook::ResolveOutlineWidth(const ui::GTextField&, const std::string& fontName, int size,
                                                float width) {
    const auto& hook = ui::TextObjectSetup::hooks().outlineWidth;
    return hook ? hook(fontName, size, width) : width;
}

void TextEngineLayoutHook::AfterSetup(ui::GTextField& field) {
    if (const auto& hook = ui::TextObjectSetup::hooks().afterAdded) hook(ContextOf(field));
}

}  // namespace stalwyn
