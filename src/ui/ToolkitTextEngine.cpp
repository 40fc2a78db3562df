/*
 * Keeps one text layout per field in a process-wide table keyed by the field's address.
 * LayOutToolkitText finds or makes the entry, copies the request into it and returns the measures;
 * the lookup and batch calls later work on that same layout. A layout pointer handed out is valid
 * only until its entry is swept, replaced or cleared.
 */
#include "ui/ToolkitTextEngine.h"

#include <unordered_map>

#include "ui/ToolkitTextRequest.h"
#include "ui/WidgetManager.h"
#include "ui/fonts/TextModule.h"

namespace stalwyn {

namespace {

struct Kept {
    // Weak, so the table never keeps a field alive.
    std::weak_ptr<const void> field;
    std::unique_ptr<ui::TextLayout> layout;
};

std::unordered_map<const void*, Kept>& Layouts() {
    static std::unordered_map<const void*, Kept> layouts;
    return layouts;
}

// Drops the layouts of fields that are gone once the table has doubled since the last sweep.
void Sweep() {
    // The first sweep runs at 64 entries. If 50 survive, the next waits for max(64, 100) = 100; if
    // 20 survive, it stays at 64.
    static size_t limit = 64;
    auto& all = Layouts();
    if (all.size() < limit) return;
    for (auto it = all.begin(); it != all.end();) {
        if (it->second.field.expired()) it = all.erase(it);
        else ++it;
    }
    limit = std::max<size_t>(64, all.size() * 2);
}

Color ToColor(const std::array<float, 4>& c) { return {c[0], c[1], c[2], c[3]}; }

}  // namespace

ui::TextLayout* ToolkitTextLayoutOf(const void* field) {
    auto it = Layouts().find(field);
    return it == Layouts().end() || it->second.field.expired() ? nullptr : it->second.layout.get();
}
size_t ToolkitTextLayoutCount() { return Layouts().size(); }

ToolkitTextMeasure LayOutToolkitText(const std::weak_ptr<const void>& field, const ToolkitTextRequest& r) {
    // Held to the end, so the field cannot go away and its address cannot be reused during the
    // layout. A field already gone gets zero measures.
    const auto locked = field.lock();
    if (!locked) return {};
    Sweep();
    Kept& kept = Layouts()[locked.get()];
    // When neither owner orders before the other, both pointers share one owner. A new field at a
    // reused address fails this test and gets a fresh layout instead of the old field's.
    if (!kept.layout || kept.field.owner_before(field) || field.owner_before(kept.field)) {
        kept.field = field;
        kept.layout = std::make_unique<ui::TextLayout>();
    }
    ui::TextLayout& layout = *kept.layout;
    ui::TextFormat f;
    f.font = r.font;
    f.size = r.size;
    f.color = ToColor(r.color);
    f.align = r.align <= 2 ? ui::AlignType(r.align) : ui::AlignType::Left;
    f.lineSpacing = r.lineSpacing;
    f.letterSpacing = r.letterSpacing;
    f.bold = r.bold;
    f.italic = r.italic;
    f.underline = r.underline;
    f.strikethrough = r.strikethrough;
    f.outline = r.outline;
    f.outlineColor = ToColor(r.outlineColor);
    f.shadowOffset = {r.shadowX, r.shadowY};
    f.shadowColor = ToColor(r.shadowColor);
    f.faceDilate = r.faceDilate;
    f.outlineSoftness = r.outlineSoftness;
    f.underlaySoftness = r.underlaySoftness;
    if (!(layout.textFormat() == f)) layout.SetFormat(f);
    layout.SetHtml(r.ubb);
    layout.singleLine = r.singleLine;
    layout.wordWrap = r.maxWidth > 0;
    layout.verticalAlign = r.valign <= 2 ? ui::VertAlignType(r.valign) : ui::VertAlignType::Top;
    // Without wrapping the field's own width counts, with 1 as the floor: maxWidth 0 and width 0
    // lay out at width 1.
    layout.SetSize(r.maxWidth > 0 ? r.maxWidth : std::max(r.width, 1.0f), std::max(r.height, 1.0f));
    layout.SetChanged();
    layout.SetText(std::string_view(r.text));
    ToolkitTextMeasure m;
    m.textWidth = layout.textWidth();
    m.textHeight = layout.textHeight();
    m.lineCount = int(layout.lines().size());
    return m;
}

std::string ResolveToolkitFontName(const std::optional<std::string>& customData, const std::string& fontName) {
    std::string name = fontName;
    WidgetManager::ApplyDynamicTextRenderOption(customData, name);
    return name;
}

float ConvertToolkitOutlineWidth(const std::string& fontName, int size, float width) {
    return text_module::ConvertOutlineWidth(fontName, size, width);
}

int ToolkitTextActiveBatches(const void* field) {
    ui::TextLayout* layout = ToolkitTextLayoutOf(field);
    if (!layout) return -1;
    // Meshes are built first, so the count belongs to the current text.
    layout->UpdateMesh();
    return layout->activeSubMeshCount();
}

void ClearToolkitTextLayouts() { Layouts().clear(); }

}  // namespace stalwyn
