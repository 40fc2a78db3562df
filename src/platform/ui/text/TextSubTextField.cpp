/*
 * Collects the glyph and line entries of one batch and refills its mesh only when the result would
 * differ. The code expects a build to run CleanUp, ConfigureBatch, the Add calls and then
 * UpdateMeshIfChanged. The graphics object calls back into OnPopulateMesh, since the constructor
 * registers this object as its mesh factory. The record in filled_ ties these together: each fill
 * writes it, CleanUp moves the drawn entries into it, and DrawsAsLastFill compares against it.
 */
#include "platform/ui/text/TextSubTextField.h"

#include <algorithm>

#include "platform/device/Console.h"

namespace stalwyn::ui {

TextSubTextField::TextSubTextField(TextLayout* owner) : owner_(owner) { graphics_.SetMeshFactory(this); }

void TextSubTextField::setFont(std::shared_ptr<BaseFont> font) {
    if (font == font_) return;
    font_ = std::move(font);
    graphics_.shader = font_ ? font_->shader : std::string();
    graphics_.texture = font_ ? font_->mainTexture : nullptr;
}

void TextSubTextField::ConfigureBatch(std::shared_ptr<BaseFont> font, const TextFallbackBatchKey& key,
                                      const TextFallbackFormatSnapshot& snapshot) {
    setFont(std::move(font));
    batchKey_ = key;
    snapshot_ = snapshot;
}

void TextSubTextField::EntryAdded() {
    // Entries added after a fill without a CleanUp in between: the mesh no longer matches them.
    if (!filled_.fromCurrentEntries) return;
    // The swap in CleanUp has not run, so filled_.chars still holds an older list. Clearing valid
    // as well forces a refill instead of a comparison with that list.
    filled_.fromCurrentEntries = false;
    filled_.valid = false;
}

void TextSubTextField::CleanUp() {
    // The entries of the last fill become the record of what the mesh holds (a swap: no copy).
    if (filled_.fromCurrentEntries) {
        // chars_ gets the older list back and clears it below, so its storage is reused. A second
        // CleanUp without a fill in between finds the flag off and leaves the record intact.
        std::swap(chars_, filled_.chars);
        filled_.fromCurrentEntries = false;
    }
    chars_.clear();
}

int TextSubTextField::AddToRendererChar(const font::TextCharacter* character, float px, float py,
                                        const TextFallbackVertexColorSnapshot& colors) {
    EntryAdded();
    CharInfo info;
    info.type = SubMeshDrawType::Char;
    info.character = character;
    info.px = px;
    info.py = py;
    info.vertexColors = colors;
    chars_.push_back(info);
    return int(chars_.size()) - 1;
}

int TextSubTextField::AddToRendererLine(int lineType, float px, float py, float width, int fontSize, Color32 color) {
    EntryAdded();
    CharInfo info;
    info.type = lineType == 0 ? SubMeshDrawType::Underline : SubMeshDrawType::Strikethrough;
    info.px = px;
    info.py = py;
    info.width = width;
    info.fontSize = fontSize;
    info.vertexColors = TextFallbackVertexColorSnapshot(color);
    chars_.push_back(info);
    return int(chars_.size()) - 1;
}

void TextSubTextField::Clear() {
    CleanUp();
    graphics_.ForceUpdateMesh();
}

bool TextSubTextField::DrawsAsLastFill() const {
    const Filled& f = filled_;
    if (!f.valid || graphics_.meshDirty() || graphics_.vertexEdits() != f.vertexEdits) return false;
    // The recorded font pointer is only compared, never dereferenced. The null test must come
    // before the version reads through font_.
    if (font_.get() != f.font || !font_ || font_->version != f.fontVersion ||
        font_->glyphDataVersion() != f.glyphDataVersion)
        return false;
    if (!(snapshot_ == f.snapshot) || !batchKey_.Equals(f.batchKey)) return false;
    // The live list is the very one the mesh was filled from, so there is nothing to compare.
    if (f.fromCurrentEntries) return true;
    if (chars_.size() != f.chars.size()) return false;
    for (size_t k = 0; k < chars_.size(); ++k)
        if (!chars_[k].DrawsAs(f.chars[k])) return false;
    return true;
}

bool TextSubTextField::UpdateMeshIfChanged() {
    if (!DrawsAsLastFill()) return graphics_.ForceUpdateMesh();
    // New entries start with a count of 0 and DrawsAs ignores counts. Without this copy, a kept
    // mesh would have entries that claim no vertices, and TypingEffect would reveal nothing for
    // them.
    if (!filled_.fromCurrentEntries)
        for (size_t k = 0; k < chars_.size(); ++k) chars_[k].vertCount = filled_.chars[k].vertCount;
    return false;
}

void TextSubTextField::OnPopulateMesh(VertexBuffer& vb) {
    vb.Clear();
    // Invalidated first, so the early return without a font leaves no record that a later build
    // could match.
    filled_.valid = false;
    filled_.fromCurrentEntries = false;
    if (!font_) {
        for (auto& c : chars_) c.vertCount = 0;
        return;
    }
    // DrawGlyph and DrawLine take no format argument, so the font must be given this batch's
    // format, scale and shear before the loop.
    snapshot_.Restore(privateFormat_);
    font_->SetFormat(privateFormat_, snapshot_.fontSizeScale);
    font_->SetShearAmount_Corvane(snapshot_.shearAmount);
    font_->UpdateGraphics(graphics_);
    for (auto& c : chars_) {
        int n = 0;
        if (c.type == SubMeshDrawType::Char)
            n = font_->DrawGlyph(c.character, c.px, c.py, vb.vertices, vb.uvs, vb.uvs2, vb.colors, c.vertexColors);
        else
            n = font_->DrawLine(c.px, c.py, c.width, c.fontSize, c.type == SubMeshDrawType::Underline ? 0 : 1,
                                vb.vertices, vb.uvs, vb.uvs2, vb.colors, c.vertexColors.bottomLeft);
        c.vertCount = int16_t(std::clamp(n, 0, 32767));
    }
    if (vb.vertices.size() > VertexBuffer::kMaxVertices) {
        engine::Console::LogWarning("Text is too large. A mesh may not have more than 65000 vertices.");
        vb.Truncate(VertexBuffer::kMaxVertices);
        // Entries never claim vertices the mesh no longer has.
        size_t left = VertexBuffer::kMaxVertices;
        // Counts are cut in drawing order: with 10 vertices left, entries of 8, 8 and 4 end up
        // with 8, 2 and 0.
        for (auto& c : chars_) {
            const size_t n = std::min(size_t(c.vertCount), left);
            c.vertCount = int16_t(n);
            left -= n;
        }
    }
    vb.AddTriangles(0);
    filled_.font = font_.get();
    filled_.fontVersion = font_->version;
    filled_.glyphDataVersion = font_->glyphDataVersion();
    filled_.snapshot = snapshot_;
    filled_.batchKey = batchKey_;
    // Marks the live list as the record instead of copying it; the next CleanUp swaps it into
    // filled_.chars.
    filled_.fromCurrentEntries = true;
    // Listeners hear of the rebuild after the fill; an edit they make then counts as one.
    filled_.vertexEdits = graphics_.vertexEdits();
    filled_.valid = true;
}

}  // namespace stalwyn::ui
