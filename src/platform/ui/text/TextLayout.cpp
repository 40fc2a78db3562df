/*
 * Turns a text and its format into measured lines and then into a mesh. Setters mark the layout
 * changed; the next EnsureSizeCorrect or mesh build measures again through BuildLines, and
 * PopulateMainMesh walks the resulting lines to emit vertices. Glyphs from fallback fonts go to
 * sub text fields, one per batch key, and the underlines of lines holding such glyphs are moved
 * behind them at the end. Both passes index parsedText_, so lines_, glyphs_ and elements_ must
 * stem from the same build.
 */
#include "platform/ui/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Console.h"
#include "platform/engine/Object.h"
#include "platform/font/FontAsset.h"
#include "platform/text/Utf16.h"
#include "platform/ui/text/ChineseLineBreak.h"
#include "platform/ui/text/TextSettings.h"

namespace stalwyn::ui {

namespace {

// Stands for "no word start"; 0 cannot serve, since it is a valid index.
constexpr size_t kNone = std::numeric_limits<size_t>::max();
/// A word the plain break moves whole must be shorter than this.
constexpr size_t kMaxWordLength = 20;

// The apostrophe, hyphen, underscore and full stop count as word characters, so "don't" or "3.5"
// moves to the next line in one piece.
bool IsWordChar(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'\'' ||
           c == u'-' || c == u'_' || c == u'.';
}
bool IsWhiteSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000' || c == u'\u00A0'; }

// Converts with clamping, because casting a float outside the target's range is undefined: 70000
// becomes 32767 for int16_t. NaN, the one value unequal to itself, becomes 0. The uses here are
// all int16_t, whose limits a float holds exactly.
template <class T>
T Saturate(float v) {
    if (!(v == v)) return 0;
    return T(std::clamp(v, float(std::numeric_limits<T>::min()), float(std::numeric_limits<T>::max())));
}

}  // namespace

// The layout is the mesh factory of its own graphics, which ties a mesh update to OnPopulateMesh.
TextLayout::TextLayout() { graphics_.SetMeshFactory(this); }

// Both marks are needed: textChanged_ makes the lines be measured again, the dirty mesh makes them
// be drawn again. Sub text fields are not marked here, since PopulateMainMesh refills them.
void TextLayout::SetChanged() {
    textChanged_ = true;
    graphics_.SetMeshDirty();
}

void TextLayout::SetText(std::string_view utf8) { SetText(text::Utf8ToUtf16(utf8)); }

void TextLayout::SetText(std::u16string text) {
    if (text == text_) return;
    text_ = std::move(text);
    SetChanged();
}

void TextLayout::SetHtml(bool html) {
    if (html == html_) return;
    html_ = html;
    SetChanged();
}

// Compares the whole format, so a change of colour alone also leads to a new measuring pass.
void TextLayout::SetFormat(const TextFormat& format) {
    if (format == format_) return;
    format_ = format;
    SetChanged();
}

// Negative sizes are stored as 0. A new size measures again because wrapping, shrinking and the
// ellipsis depend on it.
void TextLayout::SetSize(float width, float height) {
    if (width == width_ && height == height_) return;
    width_ = std::max(0.0f, width);
    height_ = std::max(0.0f, height);
    SetChanged();
}

// A null font hands the choice back to the format's font name, see ResolveFont. The layout is
// marked changed even when the same font is set again.
void TextLayout::SetFont(std::shared_ptr<BaseFont> font) {
    fixedFont_ = std::move(font);
    SetChanged();
}

// A positive maxWidth takes precedence over the field's width: with maxWidth 200 and width 300 the
// lines get 200 less the two gutters. The result can be negative in a very narrow field; the plain
// break then still leaves one character on a line.
float TextLayout::availableWidth() const { return (maxWidth > 0 ? maxWidth : width_) - GUTTER_X * 2; }

// Marks the layout changed if its font was rebuilt since the last mesh, and returns whether it did
// so. The content scale counts only for fonts with keepCrisp set; it is compared with the value
// PopulateMainMesh recorded.
bool TextLayout::RefreshIfFontRebuilt() {
    const bool scaleChanged = font_ && font_->keepCrisp && TextSettings::contentScaleFactor() != builtContentScale_;
    if (!fontChangedSinceBuild() && !scaleChanged) return false;
    SetChanged();
    return true;
}

void TextLayout::ResolveFont() {
    if (fixedFont_) {
        font_ = fixedFont_;
        return;
    }
    font_ = TextSettings::GetFont(format_.font);
}

void TextLayout::EnsureSizeCorrect() {
    if (!textChanged_) return;
    BuildLines();
}

// Measures at full size first and, for Shrink, again at smaller scales. The scale is reset to 1
// beforehand, so a text that has become shorter can grow back.
void TextLayout::BuildLines() {
    textChanged_ = false;
    fontSizeScale_ = 1;
    BuildLinesOnce();
    if (autoSize == AutoSizeType::Shrink && textWidth_ > 0) {
        // Shrink until the text fits, a few passes at most (sizes are whole pixels).
        for (int pass = 0; pass < 4 && (textWidth_ > width_ || textHeight_ > height_); ++pass) {
            // The tighter of the two ratios wins: a text of 200 x 40 in a field of 100 x 30 gives
            // min(0.5, 0.75) = 0.5. The upper clamp of 0.99 makes each pass shrink by at least one
            // percent, the lower one keeps the scale above zero in a field without room.
            const float s = std::min(width_ / std::max(1.0f, textWidth_), height_ / std::max(1.0f, textHeight_));
            const float next = fontSizeScale_ * std::clamp(s, 0.05f, 0.99f);
            if (next >= fontSizeScale_) break;
            fontSizeScale_ = next;
            BuildLinesOnce();
        }
    }
    ApplyAutoSize();
}

// Writes the size members directly instead of through SetSize, which would mark the layout changed
// again and cause another build. Shrink and Ellipsis leave the field's size alone.
void TextLayout::ApplyAutoSize() {
    if (autoSize == AutoSizeType::Both) {
        width_ = textWidth_;
        height_ = textHeight_;
    } else if (autoSize == AutoSizeType::Height) {
        height_ = textHeight_;
    }
}

// One measuring pass at the current fontSizeScale_. It parses the markup if needed, measures each
// character once into glyphs_, and cuts the text into lines_ as characters overflow. It leaves at
// least one line in lines_, even for an empty text or a missing font, so later code may read
// lines_.back().
void TextLayout::BuildLinesOnce() {
    lines_.clear();
    ellipsisIndex_ = -1;
    if (html_) {
        // Parsing depends on the markup and the base format only.
        if (!parsedFrom_ || parsedFrom_->first != text_ || !(parsedFrom_->second == format_)) {
            // The inputs are stored beside the result, so the extra passes of Shrink and plain
            // size changes reuse the parsed text.
            RichText rich = RichText::Parse(text_, format_);
            parsedText_ = std::move(rich.text);
            elements_ = std::move(rich.elements);
            parsedFrom_.emplace(text_, format_);
        }
    } else {
        parsedText_ = text_;
        elements_.clear();
        // The elements are gone, so the record of what was parsed must go too; otherwise turning
        // markup on again for the same text would find no elements.
        parsedFrom_.reset();
    }
    ResolveFont();
    // Opens a new set of kept glyphs for this pass. The draw pass uses the returned number to
    // check whether their slots are still valid.
    keptGlyphs_ = font_ ? font_->BeginKeptGlyphs() : 0;
    const size_t n = parsedText_.size();
    // Clears all measured flags, because sizes from an earlier pass may belong to another scale,
    // format or font.
    glyphs_.assign(n, GlyphMetricsInfo{});

    const TextFormat* current = &format_;
    auto lineHeightOf = [&](const TextFormat& f) {
        return font_ ? font_->GetLineHeight(int(std::lround(f.size * fontSizeScale_))) : 0;
    };
    // An empty text keeps the height of one line but has a width of 0, without gutters.
    if (n == 0 || !font_) {
        LineInfo line;
        line.y = GUTTER_Y;
        line.height = lineHeightOf(format_);
        line.letterSpacing = format_.letterSpacing * fontSizeScale_;
        lines_.push_back(line);
        textWidth_ = 0;
        textHeight_ = line.y + line.height + GUTTER_Y;
        return;
    }

    // A maxWidth alone switches wrapping on. With autoSize Both and no maxWidth the width follows
    // the text, so there is no edge to wrap at.
    bool wrap = !singleLine && (wordWrap || maxWidth > 0);
    if (autoSize == AutoSizeType::Both && maxWidth <= 0) wrap = false;
    const float avail = availableWidth();
    const float availHeight = height_ - GUTTER_Y * 2;
    const float defaultSpacing = format_.letterSpacing * fontSizeScale_;
    const bool cwpOn = format_.CWP_Enabled;

    // Font set-up for a stretch of text under one format: select it and make its characters
    // measurable.
    size_t elemCursor = 0;
    // Finds where the stretch of the current format ends; link and image elements do not end it.
    auto nextFormatIndex = [&](size_t from) {
        for (size_t k = from; k < elements_.size(); ++k)
            if (elements_[k].type == RichElement::Type::Format) return elements_[k].textIndex;
        return n;
    };
    // The cursor must already stand behind the element being applied. With formats at 0 and 4, the
    // base format prepares nothing, and the first element prepares characters 0 to 3. The max
    // keeps the length passed to substr from wrapping below zero.
    auto selectFormat = [&](const TextFormat& f, size_t from, size_t cursor) {
        current = &f;
        font_->SetFormat(*current, fontSizeScale_);
        const size_t to = std::max(from, nextFormatIndex(cursor));
        font_->PrepareCharacters(std::u16string_view(parsedText_).substr(from, to - from));
    };
    selectFormat(format_, 0, 0);

    LineInfo line;
    line.y = GUTTER_Y;
    line.charIndex = 0;
    line.letterSpacing = defaultSpacing;
    size_t measuredCount = 0;  // characters measured on the current line
    float sumWidth = 0;
    bool afterSpace = false;
    size_t wordStart = kNone;

    // Closes the line at `end` but measures it only up to `metricsEnd`. The characters between the
    // two, a line feed or the space before a moved word, belong to the line without widening it.
    // Ascent and descent are maximised separately: glyphs of height 20 with baselines 18 and 14
    // need 18 + 6 = 24 pixels.
    auto finishLine = [&](size_t end, size_t metricsEnd) {
        line.charCount = int(end) - line.charIndex;
        int maxBaseline = 0, maxDescent = 0, k = 0;
        float widths = 0;
        for (size_t c = size_t(line.charIndex); c < metricsEnd; ++c) {
            if (parsedText_[c] == u'\n') continue;
            const auto& g = glyphs_[c];
            maxBaseline = std::max(maxBaseline, g.baseline);
            maxDescent = std::max(maxDescent, g.height - g.baseline);
            widths += g.width;
            ++k;
        }
        if (k > 0) {
            // Spacing lies between glyphs, so k glyphs have k - 1 gaps and the last one has none
            // behind it. Alignment relies on this width.
            line.width = widths + line.letterSpacing * float(k - 1);
            line.baseline = maxBaseline;
            line.height = maxBaseline + maxDescent;
        } else {
            // A line without glyphs, such as one holding just a line feed, takes its height from
            // the format in force at this point.
            line.width = 0;
            line.height = lineHeightOf(*current);
            line.baseline = line.height;
        }
        lines_.push_back(line);
    };
    // Reads the line before from lines_.back(), so finishLine must have run. The spacing returns
    // to the default, which limits a squeeze or stretch to its own line. The max keeps a strongly
    // negative line spacing from lifting a line above the top gutter.
    auto startLine = [&](size_t at) {
        const LineInfo& prev = lines_.back();
        LineInfo next;
        next.y = std::max(float(GUTTER_Y), prev.y + prev.height + format_.lineSpacing);
        next.charIndex = int(at);
        next.letterSpacing = defaultSpacing;
        line = next;
        measuredCount = 0;
        sumWidth = 0;
        afterSpace = false;
        wordStart = kNone;
    };
    // Places the ellipsis in the last line that fits, on the assumption that the next one would be
    // as tall. It takes the place of the second-last character: a line of 8 characters from index
    // 10 gets it at 16, and character 17 is not drawn.
    auto checkEllipsis = [&] {
        if (autoSize != AutoSizeType::Ellipsis || ellipsisIndex_ >= 0) return;
        const LineInfo& done = lines_.back();
        const float nextY = done.y + done.height + format_.lineSpacing;
        if (done.y + done.height <= availHeight && nextY + done.height > availHeight)
            ellipsisIndex_ = done.charIndex + std::max(0, done.charCount - 2);
    };
    // Breaks the current line before index b; `rule` marks a break made by the Chinese rules.
    auto breakAt = [&](size_t b, bool rule, size_t metricsEnd) {
        const size_t kept = b - size_t(line.charIndex);
        // Spreads the free room over the gaps between the kept characters; two are needed to have
        // a gap at all. Five characters 90 wide in a width of 100 get (100 - 90) / 4 = 2.5 each.
        if (rule && format_.CWP_StretchEnabled && kept >= 2) {
            float widths = 0;
            for (size_t c = size_t(line.charIndex); c < b; ++c) widths += glyphs_[c].width;
            line.letterSpacing = (avail - widths) / float(kept - 1);
        }
        finishLine(b, metricsEnd);
        checkEllipsis();
        startLine(b);
    };

    const RichElement* image = nullptr;  // the last image element reached
    size_t i = 0;
    while (i < n) {
        // Several elements may share an index, and the last format among them wins. Links do not
        // affect measuring, so they are passed over here.
        while (elemCursor < elements_.size() && elements_[elemCursor].textIndex <= i) {
            const RichElement& e = elements_[elemCursor++];
            if (e.type == RichElement::Type::Format) selectFormat(e.format, e.textIndex, elemCursor);
            else if (e.type == RichElement::Type::Image) image = &e;
        }
        const char16_t ch = parsedText_[i];
        // The line feed belongs to the line it ends, so it is counted in the line's characters but
        // left out of its metrics.
        if (ch == u'\n' && !singleLine) {
            finishLine(i + 1, i);
            startLine(i + 1);
            ++i;
            continue;
        }
        GlyphMetricsInfo& g = glyphs_[i];
        // After a break the loop returns to characters it has already seen, while the font may by
        // then be set to a later format. The flag makes those characters keep their first
        // measurement instead of being asked for under the wrong format.
        if (!g.measured) {
            g.measured = true;
            float w = 0, h = 0, b = 0;
            bool fallback = false;
            // The object character counts as an image only where an image element points at it;
            // the same character typed into the text goes to the font. The baseline equals the
            // height, so the image stands on the line's baseline.
            if (ch == RichText::kObjectCharacter && image && image->textIndex == i) {
                w = float(image->width);
                h = float(image->height);
                b = h;
            } else if (ch == u'\n') {
                // A line feed in a single-line field takes no room.
            } else if (font_->GetGlyph(ch == u'\t' ? u' ' : ch, w, h, b, fallback)) {
                // A tab is looked up as a space and takes four times its width. The draw pass must
                // apply the same factor when it queries again.
                if (ch == u'\t') w *= 4;
                g.found = true;
                g.fallback = fallback;
                // The glyph record and the kept slot let the draw pass emit this glyph without a
                // second lookup.
                g.character = font_->currentCharacter();
                g.kept = font_->KeepGlyph();
            } else {
                // A missing glyph takes no width, whatever the failed query left in the variables.
                w = h = b = 0;
            }
            g.width = w;
            g.height = int(h);
            g.baseline = int(b);
        }

        // Word tracking for the plain break.
        if (IsWhiteSpace(ch)) {
            afterSpace = true;
            wordStart = kNone;
        } else if (IsWordChar(ch)) {
            // A word start is noted only behind white space on the same line. The first word of a
            // line has none, so it is broken inside instead of being moved.
            if (afterSpace) wordStart = i;
            afterSpace = false;
        } else {
            afterSpace = false;
            wordStart = kNone;
        }

        ++measuredCount;
        sumWidth += g.width;
        // Counts one gap per character, including one behind the last, which is one more than
        // finishLine counts. Three glyphs of 10 with spacing 2 run to 36 here, while the finished
        // line is 34 wide.
        const float running = sumWidth + line.letterSpacing * float(measuredCount);
        if (!wrap || running <= avail) {
            // Without wrapping, the character before the first overflowing one turns into the
            // ellipsis: overflow at 12 puts it at 11. Later overflows leave the index as it is.
            if (!wrap && autoSize == AutoSizeType::Ellipsis && running > avail && ellipsisIndex_ < 0)
                ellipsisIndex_ = int(std::max(size_t(line.charIndex), i > 0 ? i - 1 : 0));
            ++i;
            continue;
        }

        // The character overflows its line.
        const size_t lineStart = size_t(line.charIndex);
        // Tries to move the whole last word, then to break before the current character, and
        // returns false if neither is possible.
        auto plainBreak = [&] {
            // In "hello world" overflowing at the "r" (index 8), wordStart is 6. The line keeps
            // "hello " but is measured up to index 5, so the space does not count towards its
            // width. The length tested is that of the part of the word read so far.
            if (wordStart != kNone && wordStart > lineStart && i - wordStart + 1 < kMaxWordLength && measuredCount > 2) {
                breakAt(wordStart, false, wordStart - 1);
                return true;
            }
            if (measuredCount > 1) {
                breakAt(i, false, i);
                return true;
            }
            return false;  // a line of one character keeps it
        };
        bool broke = false;
        bool squeezed = false;
        if (cwpOn && cwp::RulesApply(parsedText_, i)) {
            // Opening punctuation belongs with the text behind it, so it moves to the next line
            // without a try at squeezing.
            if (cwp::IsOpeningPunctuation(ch)) {
                if (i > lineStart) {
                    breakAt(i, true, i);
                    broke = true;
                } else {
                    broke = plainBreak();
                }
            } else {
                // The overflow is shared among as many gaps as `running` contains. With 20
                // characters, spacing 1 and 104 used of 100, the spacing becomes 1 - 4 / 20 = 0.8.
                // The line is then exactly full, and a further character squeezes it again until
                // the minimum is passed.
                const float overflow = running - avail;
                const float spacing = line.letterSpacing - overflow / float(measuredCount);
                if (spacing >= format_.CWP_MinLetterSpacing) {
                    line.letterSpacing = spacing;
                    squeezed = true;
                } else {
                    // The units are counted without the overflowing character. The last of them
                    // moves to the new line together with that character, so at least two are
                    // needed for the old line to keep something.
                    size_t lastStart = 0;
                    const size_t units =
                        cwp::CountUnits(std::u16string_view(parsedText_).substr(lineStart, i - lineStart), lastStart);
                    if (units >= 2) {
                        breakAt(lineStart + lastStart, true, lineStart + lastStart);
                        broke = true;
                    } else {
                        broke = plainBreak();
                    }
                }
            }
        } else {
            broke = plainBreak();
        }
        if (broke) {
            // The element cursor does not go back with the index. This works because everything up
            // to the overflowing character has been measured and the formats are already applied.
            i = size_t(line.charIndex);  // measure again from the break on the new line
        } else {
            (void)squeezed;
            ++i;
        }
    }
    // Closes the last line, which no break or line feed has ended.
    finishLine(n, n);
    // A text ending in a line feed has an empty last line. Its height of -2 nearly cancels the
    // line spacing: with spacing 3 it adds one pixel to the text height.
    if (lines_.size() > 1 && lines_.back().charCount == 0) lines_.back().height = -2;

    float widest = 0;
    for (const auto& l : lines_) widest = std::max(widest, l.width);
    // The gutters are added only if some line has a width, so a text without visible extent
    // reports 0.
    textWidth_ = widest > 0 ? widest + GUTTER_X * 2 : 0;
    const LineInfo& last = lines_.back();
    textHeight_ = last.y + float(last.height) + GUTTER_Y;
}

// Cleans the sub text fields but keeps them, so that the next build can reuse them by batch index.
void TextLayout::ResetFallbackBuild() {
    fallbackBatchIndexLookup_.clear();
    pendingFallbackLines_.clear();
    currentLineDraws_.clear();
    for (auto& sub : subTextFields_) sub->CleanUp();
}

// Batches are numbered in the order their keys first appear, and the number is also the index into
// subTextFields_. The pool therefore grows by at most one field per new key. A field is configured
// on the first use of its key in a build; later calls with that key return early.
int TextLayout::GetOrCreateFallbackBatch(std::shared_ptr<BaseFont> font, const TextFallbackBatchKey& key,
                                         const TextFallbackFormatSnapshot& snapshot) {
    auto it = fallbackBatchIndexLookup_.find(key);
    if (it != fallbackBatchIndexLookup_.end()) return it->second;
    const int index = int(fallbackBatchIndexLookup_.size());
    fallbackBatchIndexLookup_.emplace(key, index);
    if (size_t(index) >= subTextFields_.size()) {
        subTextFields_.push_back(std::make_unique<TextSubTextField>(this));
        if (onSubTextFieldCreated) onSubTextFieldCreated(*subTextFields_.back());
    }
    subTextFields_[size_t(index)]->ConfigureBatch(std::move(font), key, snapshot);
    return index;
}

// Tells whether an underline can run on from one format into the next. Draw values come from
// format_ on both sides and the texture is 0 in both, so the keys differ only by glyph geometry
// such as size or bold. One corner suffices for colour because TrackMainLine takes a line's colour
// from bottomLeft.
bool TextLayout::EqualLineDecorationState(const TextFormat& first, const TextFormat& second) const {
    const TextFallbackBatchKey a(0, first, format_, fontSizeScale_, horizontalSkew, true);
    const TextFallbackBatchKey b(0, second, format_, fontSizeScale_, horizontalSkew, true);
    return a.Equals(b) && TextFallbackVertexColorSnapshot::Capture(first).bottomLeft ==
                              TextFallbackVertexColorSnapshot::Capture(second).bottomLeft;
}

void TextLayout::SetMeshDirty() {
    graphics_.SetMeshDirty();
    for (auto& sub : subTextFields_) sub->graphics().SetMeshDirty();
}

bool TextLayout::UpdateMesh() {
    bool changed = graphics_.UpdateMesh();
    // The call stands left of || on purpose: the other way round, an earlier change would skip the
    // update of the remaining sub text fields.
    for (auto& sub : subTextFields_) changed = sub->graphics().UpdateMesh() || changed;
    return changed;
}

// Draws an underline (type 0) or strikethrough (type 1) into the main mesh at once. For a text
// font it also records what is needed to take those vertices out again and draw the line in a sub
// text field, should its text line turn out to hold fallback glyphs.
int TextLayout::TrackMainLine(int type, float x, float y, float width, int fontSize, const TextFormat& format,
                              VertexBuffer& vb) {
    const size_t start = vb.vertices.size();
    const int added = font_->DrawLine(x, y, width, fontSize, type, vb.vertices, vb.uvs, vb.uvs2, vb.colors);
    if (added <= 0 || !font_->isTextFont()) return std::max(0, added);
    PendingFallbackLine line;
    line.type = type;
    line.x = x;
    line.y = y;
    line.width = width;
    line.fontSize = fontSize;
    line.color = TextFallbackVertexColorSnapshot::Capture(format).bottomLeft;
    line.font = font_;
    line.formatSnapshot = TextFallbackFormatSnapshot(format, format_, fontSizeScale_, horizontalSkew);
    const int32_t texture = font_->mainTexture ? font_->mainTexture->GetInstanceID() : 0;
    // The overlay flag keeps line batches apart from glyph batches that have otherwise equal
    // values.
    line.batchKey = TextFallbackBatchKey(texture, format, format_, fontSizeScale_, horizontalSkew, true);
    line.mainVertexStart = int32_t(start);
    line.mainVertexCount = added;
    // The owner is the last position so far, the same one addToLast credits with the vertices
    // afterwards; -1 means there is none yet.
    line.ownerCharPositionIndex = charPositionsEnabled_ && !charPositions_.empty() ? int32_t(charPositions_.size()) - 1 : -1;
    currentLineDraws_.push_back(std::move(line));
    return added;
}

void TextLayout::DeferCurrentLineOverlays(VertexBuffer& vb) {
    // Goes backwards so that the start indices of earlier draws stay right: with draws starting at
    // 40 and 80, removing the one at 40 first would shift the other.
    for (auto it = currentLineDraws_.rbegin(); it != currentLineDraws_.rend(); ++it) {
        const size_t start = size_t(it->mainVertexStart), count = size_t(it->mainVertexCount);
        auto erase = [&](auto& list) {
            // A list that does not reach this range, such as an unused second set of texture
            // coordinates, is left alone.
            if (list.size() >= start + count)
                list.erase(list.begin() + std::ptrdiff_t(start), list.begin() + std::ptrdiff_t(start + count));
        };
        erase(vb.vertices);
        erase(vb.uvs);
        erase(vb.colors);
        erase(vb.uvs2);
        if (it->ownerCharPositionIndex >= 0 && size_t(it->ownerCharPositionIndex) < charPositions_.size()) {
            auto& owner = charPositions_[size_t(it->ownerCharPositionIndex)];
            // Takes back the vertices the owner was credited with, so that the counts still add up
            // to the main mesh.
            owner.vertCount = int16_t(std::max(0, int(owner.vertCount) - int(count)));
        }
    }
    pendingFallbackLines_.insert(pendingFallbackLines_.end(), currentLineDraws_.begin(), currentLineDraws_.end());
    currentLineDraws_.clear();
}

// Runs after all text lines, when the glyph batches already have their numbers. The overlay
// batches therefore get higher ones and come behind the glyphs in sub text field order.
void TextLayout::BuildDeferredLineOverlays() {
    for (const auto& line : pendingFallbackLines_) {
        const int batch = GetOrCreateFallbackBatch(line.font, line.batchKey, line.formatSnapshot);
        const int entry = subTextFields_[size_t(batch)]->AddToRendererLine(line.type, line.x, line.y, line.width,
                                                                           line.fontSize, line.color);
        if (line.ownerCharPositionIndex < 0 || size_t(line.ownerCharPositionIndex) >= charPositions_.size()) continue;
        auto& owner = charPositions_[size_t(line.ownerCharPositionIndex)];
        // Extends the owner's run if the new entry follows directly in the same sub text field, up
        // to 255 lines. Entries 3 and 4 of batch 1 become sub index 2, start 3, count 2; the sub
        // index is one higher than the batch because 0 means none.
        if (owner.drawLineCount != 0 && owner.drawLineSubIndex == batch + 1 &&
            owner.drawLineSubStartCharIndex + owner.drawLineCount == entry && owner.drawLineCount < 255) {
            ++owner.drawLineCount;
        } else {
            owner.drawLineSubIndex = int16_t(batch + 1);
            owner.drawLineSubStartCharIndex = entry;
            owner.drawLineCount = 1;
        }
    }
}

// Fields from activeCount on are emptied and hidden but stay in the pool for a later build.
void TextLayout::DeactivateUnusedSubTextFields(int activeCount) {
    activeSubMeshCount_ = activeCount;
    for (size_t k = size_t(std::max(0, activeCount)); k < subTextFields_.size(); ++k) {
        subTextFields_[k]->Clear();
        subTextFields_[k]->setVisible(false);
    }
}

// The callback comes last, when images_ and links_ are complete.
void TextLayout::OnPopulateMesh(VertexBuffer& vb) {
    PopulateMainMesh(vb);
    if (onRichTextObjectsChanged) onRichTextObjectsChanged();
}

// Changes the placement and reports it without a new mesh. The next mesh build creates the
// placements anew, so the flag does not outlast it.
void TextLayout::SetImageVisible(size_t index, bool visible) {
    if (index >= images_.size() || images_[index].visible == visible) return;
    images_[index].visible = visible;
    if (onRichTextObjectsChanged) onRichTextObjectsChanged();
}

// Reports once for all images, and not at all if none changed.
void TextLayout::SetImagesVisible(bool visible) {
    bool changed = false;
    for (auto& image : images_) {
        changed = changed || image.visible != visible;
        image.visible = visible;
    }
    if (changed && onRichTextObjectsChanged) onRichTextObjectsChanged();
}

// Draws the measured lines: glyphs of the main font into vb, fallback glyphs into sub text fields.
// On the way it rebuilds the character positions, image placements and link spans. Every path ends
// by hiding the sub text fields this build does not use.
void TextLayout::PopulateMainMesh(VertexBuffer& vb) {
    // Lines measured by this very build hold the glyph records the font found for them; nothing
    // runs between the two passes, so those records are the ones a second query would return.
    const bool measuredNow = textChanged_;
    // measuredNow has to be read before this call, which clears textChanged_.
    EnsureSizeCorrect();
    vb.Clear();
    charPositions_.clear();
    images_.clear();
    links_.clear();
    ResetFallbackBuild();
    if (!font_) {
        DeactivateUnusedSubTextFields(0);
        return;
    }
    graphics_.texture = font_->mainTexture;
    graphics_.shader = font_->shader;
    builtFontVersion_ = font_->version;
    // RefreshIfFontRebuilt compares against this value later.
    builtContentScale_ = TextSettings::contentScaleFactor();
    if (parsedText_.empty()) {
        // An empty text still gets one position when positions are enabled.
        if (charPositionsEnabled_) charPositions_.push_back(CharPosition{});
        DeactivateUnusedSubTextFields(0);
        return;
    }
    const size_t expected = parsedText_.size() * 4;
    vb.vertices.reserve(expected);
    vb.uvs.reserve(expected);
    vb.colors.reserve(expected);
    // Measuring left the font in the format of the last span, so the base format is set again for
    // the start of the text.
    font_->SetFormat(format_, fontSizeScale_);
    font_->UpdateGraphics(graphics_);
    font_->SetShearAmount_Corvane(horizontalSkew);
    const bool routesFallback = font_->isTextFont();
    // The draw pass takes what the measuring pass found instead of asking again: a text font's
    // glyph records stay put while its tables only grow; another font's kept glyphs hold until
    // its atlas is rebuilt.

    float yOffset = 0;
    // A text taller than the field starts at the top whatever the alignment. The middle offset is
    // rounded to whole pixels, the bottom one is not.
    if (textHeight_ < height_) {
        if (verticalAlign == VertAlignType::Middle) yOffset = std::nearbyint((height_ - textHeight_) / 2);
        else if (verticalAlign == VertAlignType::Bottom) yOffset = height_ - textHeight_;
    }
    const float rectWidth = width_ - GUTTER_X * 2;
    const bool clip = autoSize != AutoSizeType::Both;
    const float clipRight = GUTTER_X + rectWidth + 0.5f;

    // The format of the running span: the field's own or one of the parsed elements' (both stay
    // put for the whole build), with the corner colours its glyphs take.
    const TextFormat* current = &format_;
    TextFallbackVertexColorSnapshot currentColors = TextFallbackVertexColorSnapshot::Capture(format_);
    // Consecutive fallback glyphs of one asset within one span share a batch: the last one found.
    struct LastBatch {
        // The span number stands for the current format: it rises with each format element, so a
        // glyph of the same asset under a new format looks up its batch again.
        const font::FontAsset* owner = nullptr;
        size_t span = 0;
        int batch = -1;
    } lastBatch;
    size_t span = 0;
    size_t elemCursor = 0;
    int imageCount = 0;
    bool done = false;
    float underlineStart = 0, strikeStart = 0;
    int maxSize = 0, minSize = std::numeric_limits<int>::max();
    float penX = GUTTER_X;
    int openLink = -1;
    const RichElement* image = nullptr;
    const size_t vertexLimit = VertexBuffer::kMaxVertices;

    // Line vertices are added to the position before them, so that the counts of all positions
    // cover the main mesh.
    auto addToLast = [&](int verts) {
        if (verts > 0 && charPositionsEnabled_ && !charPositions_.empty())
            charPositions_.back().vertCount = Saturate<int16_t>(float(charPositions_.back().vertCount + verts));
    };
    auto sizeOf = [&](const TextFormat& f) { return int(std::lround(f.size * fontSizeScale_)); };
    auto clampX = [&](float x) { return clip ? std::clamp(x, float(GUTTER_X), GUTTER_X + rectWidth) : x; };
    // Draws the underline from its start to the pen, sized by the largest font in the stretch. The
    // maximum then falls to 0 so that the next format begins its own.
    auto closeUnderline = [&](const TextFormat& f, float baseY, bool lineClipped) {
        if (f.underline && !lineClipped) {
            const float a = clampX(underlineStart), b = clampX(penX);
            if (b - a > 0) addToLast(TrackMainLine(0, std::min(a, b), baseY, b - a, maxSize, f, vb));
        }
        maxSize = 0;
    };
    // Works like closeUnderline but takes the smallest font size, so its reset goes to the largest
    // int.
    auto closeStrike = [&](const TextFormat& f, float baseY, bool lineClipped) {
        if (f.strikethrough && !lineClipped) {
            const float a = clampX(strikeStart), b = clampX(penX);
            if (b - a > 0) addToLast(TrackMainLine(1, std::min(a, b), baseY, b - a, minSize, f, vb));
        }
        minSize = std::numeric_limits<int>::max();
    };

    for (size_t li = 0; li < lines_.size() && !done; ++li) {
        const LineInfo& line = lines_[li];
        const bool lineClipped = clip && autoSize != AutoSizeType::Height && line.y > height_;
        switch (format_.align) {
            case AlignType::Center: penX = std::nearbyint((rectWidth - line.width) / 2) + GUTTER_X; break;
            case AlignType::Right: penX = rectWidth - line.width + GUTTER_X; break;
            default: penX = GUTTER_X; break;
        }
        // Layout y grows downwards and mesh y upwards, hence the sign.
        const float baseY = -(line.y + float(line.baseline) + yOffset);
        underlineStart = strikeStart = penX;
        maxSize = minSize = sizeOf(*current);
        bool lineHasFallback = false;
        bool gradient = false;
        const int end = line.charIndex + line.charCount;
        for (int c = line.charIndex; c < end; ++c) {
            while (elemCursor < elements_.size() && elements_[elemCursor].textIndex <= size_t(c)) {
                const RichElement& e = elements_[elemCursor++];
                if (e.type == RichElement::Type::Format) {
                    const TextFormat& next = e.format;
                    const bool same = EqualLineDecorationState(*current, next);
                    // A line ends where the style is switched, and also where it goes on but looks
                    // different: a size change inside underlined text yields two underlines that
                    // meet at the pen.
                    if (current->underline != next.underline || (current->underline && !same)) {
                        closeUnderline(*current, baseY, lineClipped);
                        if (next.underline) underlineStart = penX;
                    }
                    if (current->strikethrough != next.strikethrough || (current->strikethrough && !same)) {
                        closeStrike(*current, baseY, lineClipped);
                        if (next.strikethrough) strikeStart = penX;
                    }
                    current = &next;
                    currentColors = TextFallbackVertexColorSnapshot::Capture(next);
                    ++span;
                    gradient = current->horizontalGradient;
                    maxSize = std::max(maxSize, sizeOf(*current));
                    minSize = std::min(minSize, sizeOf(*current));
                    font_->SetFormat(*current, fontSizeScale_);
                } else if (e.type == RichElement::Type::Image) {
                    image = &e;
                } else if (e.type == RichElement::Type::LinkStart) {
                    // The end is first set to the text's end, which holds if no closing edge
                    // follows.
                    links_.push_back(LinkSpan{e.href, int(e.textIndex), int(parsedText_.size())});
                    openLink = int(links_.size()) - 1;
                } else if (e.type == RichElement::Type::LinkEnd) {
                    if (openLink >= 0) links_[size_t(openLink)].endChar = int(e.textIndex);
                    openLink = -1;
                }
            }
            // The break leaves the inner loop only, so the underline and strikethrough of this
            // line are still closed before `done` stops the outer one.
            if (ellipsisIndex_ >= 0 && c > ellipsisIndex_) {
                done = true;
                break;
            }
            char16_t ch = parsedText_[size_t(c)];
            // A line feed gets no character position, and neither does a clipped glyph. Position
            // indices can therefore lag behind text indices.
            if (ch == u'\n') continue;
            if (c == ellipsisIndex_) ch = kEllipsis;
            const auto& g = glyphs_[size_t(c)];
            if (ch == RichText::kObjectCharacter && image && image->textIndex == size_t(c)) {
                ++imageCount;
                // The image's top is the line's baseline minus its height: with the line at y 10,
                // baseline 40, height 24 and no offset it lies at 26.
                images_.push_back(ImagePlacement{image->src, penX, line.y + yOffset + float(line.baseline) - g.height,
                                                 g.width, float(g.height)});
                if (charPositionsEnabled_) {
                    CharPosition p;
                    p.charIndex = int32_t(charPositions_.size());
                    p.lineIndex = Saturate<int16_t>(float(li));
                    p.offsetX = penX;
                    p.width = Saturate<int16_t>(g.width);
                    p.imgIndex = Saturate<int16_t>(float(imageCount));
                    charPositions_.push_back(p);
                }
                penX += g.width + line.letterSpacing;
                continue;
            }
            float w = 0, h = 0, b = 0;
            bool fallback = false;
            const font::TextCharacter* measured = nullptr;
            bool found;
            bool reuse = false;
            // The glyph at the ellipsis index was measured as another character, so it is
            // excluded. For a text font, "not found" can be reused as well; a found glyph needs
            // its record, and for other fonts a slot that is still valid.
            if (measuredNow && g.measured && c != ellipsisIndex_)
                reuse = routesFallback ? (!g.found || g.character) : g.found && font_->IsKeptGlyphValid(keptGlyphs_, g.kept);
            if (reuse) {
                found = g.found;
                w = g.width;
                fallback = g.fallback;
                measured = g.character;
            } else {
                found = font_->GetGlyph(ch == u'\t' ? u' ' : ch, w, h, b, fallback);
                if (found && ch == u'\t') w *= 4;
            }
            if (found) {
                // A fallback glyph takes its batch before clipping, so a clipped one still holds it.
                int batch = -1;
                const font::TextCharacter* character = nullptr;
                if (fallback && routesFallback) {
                    // Without a measured record, the font's current character is the one GetGlyph
                    // has just found, so no other query may come between.
                    character = measured ? measured : font_->currentCharacter();
                    if (character && character->elementType == font::TextElementType::Character && character->fontAsset) {
                        if (lastBatch.batch >= 0 && lastBatch.owner == character->fontAsset && lastBatch.span == span) {
                            batch = lastBatch.batch;  // the same key as the last fallback glyph
                        } else if (auto wrapper = font_->FallbackFontFor(character->fontAsset)) {
                            const int32_t texture = wrapper->mainTexture ? wrapper->mainTexture->GetInstanceID() : 0;
                            const TextFallbackBatchKey key(texture, *current, format_, fontSizeScale_, horizontalSkew, false);
                            const TextFallbackFormatSnapshot snapshot(*current, format_, fontSizeScale_, horizontalSkew);
                            batch = GetOrCreateFallbackBatch(std::move(wrapper), key, snapshot);
                            lastBatch = {character->fontAsset, span, batch};
                        }
                    }
                }
                // A glyph crossing the right edge is dropped whole, but the pen still moves on,
                // which keeps line ends and later glyphs in place.
                if (lineClipped || (clip && penX + w > clipRight)) {
                    penX += w + line.letterSpacing;
                    continue;
                }
                int verts = 0;
                int entry = 0;
                if (batch >= 0) {
                    // A fallback glyph adds nothing to the main mesh, so its vertex count stays 0
                    // and the position refers to the sub text field's entry instead.
                    entry = subTextFields_[size_t(batch)]->AddToRendererChar(character, penX, baseY, currentColors);
                    lineHasFallback = true;
                } else {
                    float rate = 1;
                    // Gives the glyph's share of the way along the line: the fourth of 10
                    // characters gets 1 - 7 / 10 = 0.3.
                    if (gradient && line.charCount > 0)
                        rate = 1 - float(line.charCount - (c - line.charIndex)) / float(line.charCount);
                    if (measured)
                        verts = font_->DrawGlyph(measured, penX, baseY, vb.vertices, vb.uvs, vb.uvs2, vb.colors, currentColors);
                    else if (reuse)
                        verts = font_->DrawKeptGlyph(keptGlyphs_, g.kept, penX, baseY, vb.vertices, vb.uvs, vb.uvs2,
                                                     vb.colors, rate);
                    else
                        verts = font_->DrawGlyph(penX, baseY, vb.vertices, vb.uvs, vb.uvs2, vb.colors, rate);
                }
                if (charPositionsEnabled_) {
                    CharPosition p;
                    p.charIndex = int32_t(charPositions_.size());
                    p.lineIndex = Saturate<int16_t>(float(li));
                    p.offsetX = penX;
                    p.vertCount = Saturate<int16_t>(float(verts));
                    p.width = Saturate<int16_t>(w);
                    // 0 stands for the main mesh, since batch is -1 there; sub text fields count
                    // from 1.
                    p.subIndex = int16_t(batch + 1);
                    p.subCharIndex = batch >= 0 ? entry : 0;
                    charPositions_.push_back(p);
                }
                penX += w + line.letterSpacing;
            } else {
                // A character without a glyph keeps a position with no vertices, and still
                // advances by the letter spacing.
                if (charPositionsEnabled_) {
                    CharPosition p;
                    p.charIndex = int32_t(charPositions_.size());
                    p.lineIndex = Saturate<int16_t>(float(li));
                    p.offsetX = penX;
                    charPositions_.push_back(p);
                }
                penX += line.letterSpacing;
            }
        }
        // Underlines do not run across line ends; the next line starts its own at its first pen
        // position.
        closeUnderline(*current, baseY, lineClipped);
        closeStrike(*current, baseY, lineClipped);
        // Only lines with fallback glyphs have their underlines moved, as those glyphs are drawn
        // outside the main mesh. For other lines the vertices stay and just the records are
        // dropped.
        if (lineHasFallback) DeferCurrentLineOverlays(vb);
        else currentLineDraws_.clear();
    }
    // One more position marks where the pen stands after the last character.
    if (charPositionsEnabled_) {
        CharPosition closing;
        closing.charIndex = int32_t(charPositions_.size());
        closing.lineIndex = Saturate<int16_t>(float(lines_.size() - 1));
        closing.offsetX = penX;
        charPositions_.push_back(closing);
    }
    BuildDeferredLineOverlays();
    if (charPositionsEnabled_) {
        // Lines drawn before the first character position (its glyphs clipped) have no owner;
        // their vertices lead the mesh, so the first position takes them.
        long counted = 0;
        for (const auto& p : charPositions_) counted += p.vertCount;
        const long orphans = long(vb.vertices.size()) - counted;
        if (orphans > 0)
            charPositions_.front().vertCount = Saturate<int16_t>(float(charPositions_.front().vertCount + orphans));
    }

    // The mesh limit (main mesh only), then the outline and shadow copies of fonts that do not
    // draw them.
    const bool copies = font_->customOutline && (format_.outline > 0 || format_.shadowOffset != Vector2(0.0f));
    // The number of layers must match AddOutlineAndShadowCopies. Outline 2 with a shadow makes 1 +
    // 8 + 1 = 10, so a limit of 65000 leaves 6500 vertices for the glyphs themselves.
    const size_t repeat =
        copies ? 1 + (format_.outline > 0 ? (format_.outline >= 2 ? 8 : 4) : 0) + (format_.shadowOffset != Vector2(0.0f) ? 1 : 0)
               : 1;
    // The division by 4 and back rounds down to whole quads: 65000 / 6 = 10833 becomes 10832.
    const size_t glyphLimit = vertexLimit / repeat / 4 * 4;
    if (vb.vertices.size() > glyphLimit) {
        engine::Console::LogWarning("Text is too large. A mesh may not have more than 65000 vertices.");
        vb.Truncate(glyphLimit);
        // Positions never claim vertices the mesh no longer has.
        size_t left = glyphLimit;
        // Hands out the remaining vertices in order, so positions behind the cut end up with 0.
        for (auto& p : charPositions_) {
            const size_t n = std::min(size_t(std::max<int16_t>(p.vertCount, 0)), left);
            p.vertCount = int16_t(n);
            left -= n;
        }
    }
    // Comes after the cut, which counted on the copies, and before AddTriangles, because the
    // copying replaces the whole buffer and leaves it without triangles.
    if (copies) AddOutlineAndShadowCopies(vb);
    vb.AddTriangles(0);

    const int active = int(fallbackBatchIndexLookup_.size());
    // A batch that draws what it drew last time keeps its mesh (a change of other glyphs or
    // of the main font's glyphs leaves it alone).
    for (int k = 0; k < active; ++k) {
        subTextFields_[size_t(k)]->setVisible(true);
        subTextFields_[size_t(k)]->UpdateMeshIfChanged();
    }
    DeactivateUnusedSubTextFields(active);
}

// Writes the glyphs several times into a new buffer, shifted and recoloured, and then puts it in
// place of the old one.
void TextLayout::AddOutlineAndShadowCopies(VertexBuffer& vb) {
    const size_t count = vb.vertices.size();
    if (count == 0) return;
    const bool shadow = format_.shadowOffset != Vector2(0.0f);
    std::vector<Vector2> offsets;
    if (format_.outline > 0) {
        const float o = format_.outline;
        // Four diagonal copies make a thin outline; from width 2 on, four more along the axes are
        // added.
        offsets = {{-o, -o}, {o, -o}, {-o, o}, {o, o}};
        if (o >= 2) offsets.insert(offsets.end(), {{-o, 0}, {o, 0}, {0, -o}, {0, o}});
    }
    const size_t layers = offsets.size() + (shadow ? 1 : 0) + 1;
    VertexBuffer out;
    out.vertices.reserve(count * layers);
    // Appends one shifted copy of all vertices; without a colour the glyphs keep their own.
    auto addLayer = [&](Vector2 offset, const Color32* color) {
        for (size_t k = 0; k < count; ++k) {
            out.vertices.push_back(vb.vertices[k] + Vector3(offset.x, offset.y, 0));
            out.uvs.push_back(k < vb.uvs.size() ? vb.uvs[k] : Vector2(0.0f));
            if (!vb.uvs2.empty()) out.uvs2.push_back(k < vb.uvs2.size() ? vb.uvs2[k] : Vector2(0.0f));
            Color32 c = color ? *color : (k < vb.colors.size() ? vb.colors[k] : Color32{});
            // The copy fades with its glyph: a shadow alpha of 128 on a glyph alpha of 128 gives
            // 128 * 128 / 255 = 64.
            if (color && k < vb.colors.size()) c.a = uint8_t(int(c.a) * vb.colors[k].a / 255);
            out.colors.push_back(c);
        }
    };
    // Layer order: shadow, outlines, glyphs (the typing effect relies on it).
    if (shadow) {
        const Color32 sc = Color32::From(format_.shadowColor);
        // The y offset is negated because the format's points down and the mesh's up.
        addLayer({format_.shadowOffset.x, -format_.shadowOffset.y}, &sc);
    }
    const Color32 oc = Color32::From(format_.outlineColor);
    for (const auto& off : offsets) addLayer(off, &oc);
    addLayer({0, 0}, nullptr);
    out.triangles.clear();
    vb = std::move(out);
}

}  // namespace stalwyn::ui
