#pragma once
// The toolkit's text-field layout: a text and a format in, lines, character positions and one
// mesh of glyph quads out. A TextField display object owns one, forwards its text, format and
// size to it, and draws `graphics()`:
//
//   TextLayout layout;
//   layout.SetFormat(format);            // size, colour, spacing, alignment, CWP_* line rules
//   layout.SetSize(200, 60);             // the field's size in pixels
//   layout.wordWrap = true;              // or singleLine, maxWidth, autoSize
//   layout.SetText(u8"...");             // or SetHtml(true) first for UBB rich text
//   layout.graphics().UpdateMesh();      // lays out when needed and fills the mesh
//   layout.lines(); layout.charPositions(); layout.textWidth(); layout.images();
//
// Geometry: the content sits inside a gutter of 2 pixels on every side, so text may use the
// field's width - 4. Line y runs down from the top of the field; glyphs are drawn in mesh space
// with y up, at pen y = -(line y + line baseline + vertical-alignment offset).
//
// Line breaking: when wrapping is on (wordWrap, or a maximum width) a character that makes its
// line wider than the available width breaks the line. The measuring loop counts each character's
// width plus the line's letter spacing. With the field format's CWP_Enabled (the default) the rules
// for Chinese text apply first: opening punctuation never ends a line, closing punctuation never
// starts one, numbers and Latin words stay whole; an overflowing line is first squeezed by lowering
// its own letter spacing (never below CWP_MinLetterSpacing), then broken before its last text unit,
// and with CWP_StretchEnabled such a line is justified to the full width. Otherwise, and where the
// rules find no break, a word (letters, digits and ' - _ . after white space, shorter than 20
// characters, on a line of more than 2 characters) moves whole to the next line, else the last
// character does; a line never ends up empty.
#include <cstdint>
#include <functional>
#include <limits>
#include <unordered_map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/text/BaseFont.h"
#include "platform/ui/text/MeshGraphics.h"
#include "platform/ui/text/RichText.h"
#include "platform/ui/text/TextFallbackBatch.h"
#include "platform/ui/text/TextFormat.h"
#include "platform/ui/text/TextSubTextField.h"
#include "platform/ui/text/VertexBuffer.h"

namespace stalwyn::ui {

enum class AutoSizeType : int { None = 0, Both = 1, Height = 2, Shrink = 3, Ellipsis = 4 };

/// One laid-out line.
struct LineInfo {
    float width = 0;
    int height = 0;
    int baseline = 0;
    int charIndex = 0;
    int charCount = 0;
    float y = 0;
    /// The spacing added after each character of this line (the field's, or squeezed/justified).
    float letterSpacing = 0;
};

/// Where a character ended up in the mesh. One per drawn character, per image and per character
/// whose glyph query failed, none for a clipped glyph, plus one closing entry per text. The narrow
/// fields saturate (a line index past 32767 stays 32767) rather than wrap.
struct CharPosition {
    int32_t charIndex = 0;
    int16_t lineIndex = 0;
    float offsetX = 0;
    int16_t vertCount = 0;
    int16_t width = 0;
    /// 0 for characters, k >= 1 for the k-th image.
    int16_t imgIndex = 0;
    // Where a glyph drawn by a fallback batch lives (left 0 by the plain layout).
    int16_t subIndex = 0;
    int32_t subCharIndex = 0;
    int16_t drawLineSubIndex = 0;
    int32_t drawLineSubStartCharIndex = 0;
    uint8_t drawLineCount = 0;
};

/// The measured metrics of one character of the parsed text.
struct GlyphMetricsInfo {
    float width = 0;
    int height = 0;
    int baseline = 0;
    bool measured = false;
    /// The font had a glyph for it; `character` is the record it found (fonts with records) and
    /// `fallback` tells that the record comes from a fallback asset.
    bool found = false;
    bool fallback = false;
    const font::TextCharacter* character = nullptr;
    /// The font's number for the glyph it kept for drawing (0: none kept).
    uint32_t kept = 0;
};

struct ImagePlacement {
    std::string src;
    float x = 0, y = 0, width = 0, height = 0;
    /// Every build shows its images; the typing effect hides them until their step comes.
    bool visible = true;
};

struct LinkSpan {
    std::string href;
    int firstChar = 0;
    int endChar = 0;  // exclusive
};

/// One underline or strikethrough drawn while a line was built, kept so that it can move out of
/// the main mesh into a line-overlay batch when its line holds fallback glyphs.
struct PendingFallbackLine {
    int32_t type = 0;  // 0 underline, 1 strikethrough
    float x = 0;
    float y = 0;
    float width = 0;
    int32_t fontSize = 0;
    Color32 color;
    std::shared_ptr<BaseFont> font;
    TextFallbackBatchKey batchKey;
    TextFallbackFormatSnapshot formatSnapshot;
    int32_t mainVertexStart = 0;
    int32_t mainVertexCount = 0;
    /// The character position that owns the line; -1 when there is none.
    int32_t ownerCharPositionIndex = -1;
};

class TextLayout : public IMeshFactory {
public:
    static constexpr int GUTTER_X = 2;
    static constexpr int GUTTER_Y = 2;
    static constexpr char16_t kEllipsis = u'\u2026';

    TextLayout();
    ~TextLayout() override = default;
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // ---- input ----
    void SetText(std::string_view utf8);
    void SetText(std::u16string text);
    const std::u16string& text() const { return text_; }
    /// Reads the text as UBB rich text.
    void SetHtml(bool html);
    bool html() const { return html_; }
    const TextFormat& textFormat() const { return format_; }
    void SetFormat(const TextFormat& format);
    void SetSize(float width, float height);
    float width() const { return width_; }
    float height() const { return height_; }
    /// Uses this font instead of looking the format's font name up.
    void SetFont(std::shared_ptr<BaseFont> font);

    bool wordWrap = false;
    bool singleLine = false;
    /// Wrap at this width (pixels, gutters included) when above 0.
    float maxWidth = 0;
    AutoSizeType autoSize = AutoSizeType::None;
    VertAlignType verticalAlign = VertAlignType::Top;
    /// Horizontal skew passed to the font as its shear.
    float horizontalSkew = 0;
    /// Keeps a CharPosition per character (off by default: costs memory per rebuild).
    void EnableCharPositionSupport() { charPositionsEnabled_ = true; }
    bool charPositionsEnabled() const { return charPositionsEnabled_; }
    /// Marks the layout and the mesh for rebuild (after changing a public option).
    void SetChanged();

    // ---- output ----
    /// Lays out now when anything changed.
    void EnsureSizeCorrect();
    const std::vector<LineInfo>& lines() { EnsureSizeCorrect(); return lines_; }
    float textWidth() { EnsureSizeCorrect(); return textWidth_; }
    float textHeight() { EnsureSizeCorrect(); return textHeight_; }
    const std::u16string& parsedText() { EnsureSizeCorrect(); return parsedText_; }
    const std::vector<GlyphMetricsInfo>& glyphs() { EnsureSizeCorrect(); return glyphs_; }
    /// Filled by the mesh build.
    const std::vector<CharPosition>& charPositions() const { return charPositions_; }
    std::vector<CharPosition>& charPositions() { return charPositions_; }
    const std::vector<ImagePlacement>& images() const { return images_; }
    /// Shows or hides image `index` of the last build (an index past the images is ignored).
    void SetImageVisible(size_t index, bool visible);
    void SetImagesVisible(bool visible);
    const std::vector<LinkSpan>& links() const { return links_; }
    int ellipsisIndex() { EnsureSizeCorrect(); return ellipsisIndex_; }
    float fontSizeScale() const { return fontSizeScale_; }
    const std::shared_ptr<BaseFont>& font() const { return font_; }
    /// Available width for a line: (maximum width or width) - 4.
    float availableWidth() const;
    /// The font version the mesh was last built with (a rebuilt atlas makes it stale).
    int32_t builtFontVersion() const { return builtFontVersion_; }
    bool fontChangedSinceBuild() const { return font_ && font_->version != builtFontVersion_; }
    /// Marks the mesh for rebuild when the font's atlas was rebuilt since the last build, or
    /// when a font that keeps crisp was built at another content scale factor (the owner calls it
    /// in its update pass); true when it did.
    bool RefreshIfFontRebuilt();

    MeshGraphics& graphics() { return graphics_; }
    void OnPopulateMesh(VertexBuffer& vb) override;

    // ---- fallback batches ----
    // Glyphs that the font finds in a fallback font asset are drawn by sub text fields, one per
    // batch key; underlines and strikethroughs of a line holding such glyphs move out of the main
    // mesh into line-overlay batches, which always come after the glyph batches. Sub text fields
    // are created on first need and reused by index; a build never destroys one.
    /// Batches used by the last build (sub text fields 0 .. count - 1 are shown).
    int activeSubMeshCount() const { return activeSubMeshCount_; }
    size_t subTextFieldCount() const { return subTextFields_.size(); }
    /// Sub text field `index` (< subTextFieldCount()).
    TextSubTextField& GetSubTextField(size_t index) { return *subTextFields_.at(index); }
    const std::vector<PendingFallbackLine>& pendingFallbackLines() const { return pendingFallbackLines_; }
    /// The batch index for a key within the current build: the key's index when already used,
    /// else the next index, whose sub text field (reused or created) is configured for the batch.
    int GetOrCreateFallbackBatch(std::shared_ptr<BaseFont> font, const TextFallbackBatchKey& key,
                                 const TextFallbackFormatSnapshot& snapshot);
    /// Whether a running underline or strikethrough may continue from `first` into `second`.
    bool EqualLineDecorationState(const TextFormat& first, const TextFormat& second) const;
    /// Marks the main mesh and every sub text field's mesh for rebuild.
    void SetMeshDirty();
    /// Updates the main mesh and every sub text field's mesh; true when any changed.
    bool UpdateMesh();
    /// Called with each sub text field when it is created (the text field adds it as a child).
    std::function<void(TextSubTextField&)> onSubTextFieldCreated;
    /// Called after every build and whenever an image is shown or hidden (the text field keeps
    /// one display object per image).
    std::function<void()> onRichTextObjectsChanged;

private:
    void PopulateMainMesh(VertexBuffer& vb);
    void BuildLines();
    void BuildLinesOnce();
    void ResolveFont();
    void ApplyAutoSize();
    void AddOutlineAndShadowCopies(VertexBuffer& vb);
    int TrackMainLine(int type, float x, float y, float width, int fontSize, const TextFormat& format, VertexBuffer& vb);
    void DeferCurrentLineOverlays(VertexBuffer& vb);
    void BuildDeferredLineOverlays();
    void DeactivateUnusedSubTextFields(int activeCount);
    void ResetFallbackBuild();

    std::u16string text_;
    bool html_ = false;
    TextFormat format_;
    float width_ = 100, height_ = 20;
    std::shared_ptr<BaseFont> fixedFont_;
    std::shared_ptr<BaseFont> font_;
    bool charPositionsEnabled_ = false;
    bool textChanged_ = true;
    float fontSizeScale_ = 1;

    std::u16string parsedText_;
    std::vector<RichElement> elements_;
    /// The markup and base format `parsedText_` and `elements_` were parsed from; a rebuild of
    /// the same markup under the same format keeps them.
    std::optional<std::pair<std::u16string, TextFormat>> parsedFrom_;
    std::vector<LineInfo> lines_;
    std::vector<GlyphMetricsInfo> glyphs_;
    /// The font's set of glyphs kept by the last measuring pass.
    uint32_t keptGlyphs_ = 0;
    std::vector<CharPosition> charPositions_;
    std::vector<ImagePlacement> images_;
    std::vector<LinkSpan> links_;
    float textWidth_ = 0, textHeight_ = 0;
    int ellipsisIndex_ = -1;
    int32_t builtFontVersion_ = 0;
    float builtContentScale_ = 1;
    MeshGraphics graphics_;

    std::vector<std::unique_ptr<TextSubTextField>> subTextFields_;
    std::unordered_map<TextFallbackBatchKey, int, TextFallbackBatchKeyHash> fallbackBatchIndexLookup_;
    std::vector<PendingFallbackLine> pendingFallbackLines_;
    std::vector<PendingFallbackLine> currentLineDraws_;
    int activeSubMeshCount_ = 0;
};

}  // namespace stalwyn::ui
