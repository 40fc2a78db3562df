/*
 * Turns a text format into a pixel size, a style and line metrics, then measures characters and
 * appends their quads from the engine font's atlas. SetFormat comes first, because the later
 * requests and lookups use the size and style it sets. GetGlyph leaves the character it found in
 * _char, which DrawGlyph and KeepGlyph then read, so either must run before the next GetGlyph. An
 * atlas rebuild raises the version, which makes the glyphs kept until then invalid.
 */
#include "ui/fonts/DynamicFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "platform/device/Console.h"
#include "platform/ui/text/TextSettings.h"

namespace stalwyn {

namespace {

/// Text geometry rounds to the nearest integer, halves to even.
float Nearest(float v) { return std::nearbyint(v); }

// One set for the whole program, so two DynamicFont objects with the same name share their
// reported keys.
std::set<std::string>& Errors() {
    static std::set<std::string> errors;
    return errors;
}

std::string Hex4(unsigned v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04X", v);
    return buf;
}

}  // namespace

DynamicFont::DynamicFont() {
    canTint = true;
    keepCrisp = true;
    customOutline = true;
    shader = kTextShader;
}

DynamicFont::DynamicFont(std::string fontName, std::shared_ptr<font::Font> font) : DynamicFont() {
    name = std::move(fontName);
    setNativeFont(std::move(font));
}

DynamicFont::~DynamicFont() { StopListening(); }

// The callback holds a raw this, so the listener has to be removed before the object goes away;
// the destructor and Dispose both do that. Stopping first keeps at most one listener per object,
// and an id of 0 means none is registered.
void DynamicFont::Listen() {
    StopListening();
    if (!_font) return;
    listener_ = font::Font::AddTextureRebuiltListener([this](font::Font* f) { textureRebuildCallback(f); });
}

void DynamicFont::StopListening() {
    if (listener_ != 0) font::Font::RemoveTextureRebuiltListener(listener_);
    listener_ = 0;
}

void DynamicFont::setNativeFont(std::shared_ptr<font::Font> font) {
    StopListening();
    _font = std::move(font);
    Listen();
    mainTexture = _font ? std::static_pointer_cast<engine::Object>(_font->texture()) : nullptr;
    // The ascent is simply the font's own size and the line height 1.25 times that: a font of size
    // 40 gets 40 and 50. Without a font both are 0, and SetFormat then uses a scale of 1.
    _ascent = _font ? float(_font->fontSize()) : 0;
    _lineHeight = _ascent * 1.25f;
    _gotLineChar = false;
    UpdateLineMetrics();
}

std::u16string DynamicFont::BuildCharacterRequest(std::u16string_view text, char16_t replacement) {
    std::u16string request(text);
    if (replacement != 0) request += replacement;
    return request;
}

const std::set<std::string>& DynamicFont::ReplacementErrors() { return Errors(); }
void DynamicFont::ResetReplacementErrors() { Errors().clear(); }

void DynamicFont::SetFormat(const ui::TextFormat& format, float fontSizeScale) {
    _specialStyle = format.specialStyle;
    _contentScale = ui::TextSettings::contentScaleFactor();
    // With keepCrisp the glyphs are requested larger by the content scale and GetGlyph and
    // DrawCharacter divide by it again. A size of 20 at a content scale of 1.5 requests 30 pixels;
    // with an ascent of 40, _scale becomes 0.75. The size is rounded down, but a result of 0 is
    // raised to 1.
    float size = format.size * fontSizeScale;
    if (keepCrisp) size *= _contentScale;
    if (format.specialStyle != ui::TextFormat::SpecialStyle::None) size *= SupScale;
    _size = int(std::floor(size));
    if (_size == 0) _size = 1;
    _scale = _ascent > 0 ? float(_size) / _ascent : 1;

    using font::FontStyle;
    // _boldVertice means that bold is drawn as offset copies instead of requested as a style. That
    // happens for all bold text with customBold, and for bold italic text with
    // customBoldAndItalic; the requested style then carries at most the italic part.
    if (format.bold) {
        if (customBold) {
            _style = format.italic ? FontStyle::Italic : FontStyle::Normal;
            _boldVertice = true;
        } else if (format.italic) {
            if (customBoldAndItalic) {
                _style = FontStyle::Italic;
                _boldVertice = true;
            } else {
                _style = FontStyle::BoldAndItalic;
                _boldVertice = false;
            }
        } else {
            _style = FontStyle::Bold;
            _boldVertice = false;
        }
    } else {
        _style = format.italic ? FontStyle::Italic : FontStyle::Normal;
        _boldVertice = false;
    }
    gradientHorizontal = format.horizontalGradient;
    const auto corners = format.CornerColors();
    // Index k goes with corner k of the quads built below: bottom left, top left, top right,
    // bottom right.
    for (int k = 0; k < 4; ++k) vertexColors_[k] = ui::Color32::From(corners[size_t(k)]);
    UpdateLineMetrics();
}

// SetFormat has already shrunk _scale by SupScale for subscript and superscript. Dividing by
// SupScale takes that back, so such a run reports about the line height of the normal text around
// it; superscript gets extra height and baseline for its raised position. The results still
// include the content scale.
void DynamicFont::UpdateLineMetrics() {
    float height = _lineHeight * _scale;
    float baseline = _ascent * _scale;
    if (_specialStyle == ui::TextFormat::SpecialStyle::Subscript) {
        height /= SupScale;
        baseline /= SupScale;
    } else if (_specialStyle == ui::TextFormat::SpecialStyle::Superscript) {
        height = height / SupScale + baseline * SupOffset;
        baseline *= (SupOffset + 1 / SupScale);
    }
    _glyphHeight = Nearest(height);
    _glyphBaseline = Nearest(baseline);
}

void DynamicFont::PrepareCharacters(std::u16string_view text) {
    if (!_font) return;
    request_.assign(text);
    if (_replacementCharacter != 0) request_ += _replacementCharacter;
    _font->RequestCharactersInTexture(request_, _size, _style);
}

// On failure the three measures are 0 and _char keeps the previous glyph, so draw or keep a glyph
// only after a true return. A replacement glyph also counts as success and leaves isFallback
// false.
bool DynamicFont::GetGlyph(char16_t ch, float& width, float& height, float& baseline, bool& isFallback) {
    isFallback = false;
    if (!_font) {
        width = height = baseline = 0;
        return false;
    }
    if (const font::CharacterInfo* found = _font->FindCharacterInfo(ch, _size, _style)) {
        _char = *found;
    } else {
        font::CharacterInfo info;
        // A space that was not found is requested on the spot and accepted whatever the lookup
        // returns, so it never shows as the replacement character.
        if (ch == u' ') {
            _font->RequestCharactersInTexture(u" ", _size, _style);
            _font->GetCharacterInfo(ch, info, _size, _style);
        } else if (!(CanUseReplacement(ch) && TryGetReplacementGlyph(ch, info))) {
            width = height = baseline = 0;
            return false;
        }
        _char = info;
    }
    width = float(_char.advance);
    // The extra pixel makes room for the offset copies. It is added before the content scale is
    // divided out: an advance of 20 at a content scale of 2 gives 21 / 2 = 10.5.
    if (_boldVertice) width += 1;
    height = _glyphHeight;
    baseline = _glyphBaseline;
    // Dividing by a scale of 1 changes nothing; most screens have it, so skip the divisions.
    if (keepCrisp && _contentScale != 1) {
        const float f = _contentScale;
        width /= f;
        height /= f;
        baseline /= f;
    }
    return true;
}

bool DynamicFont::TryGetReplacementGlyph(char16_t requested, font::CharacterInfo& info) {
    if (_replacementCharacter == 0) return false;
    // The caller has just failed to find this very character, so looking it up as its own
    // replacement would be pointless.
    if (_replacementCharacter == requested) {
        ReportReplacementMissing(requested);
        return false;
    }
    _font->RequestCharactersInTexture(std::u16string(1, _replacementCharacter), _size, _style);
    if (_font->GetCharacterInfo(_replacementCharacter, info, _size, _style)) return true;
    ReportReplacementMissing(requested);
    return false;
}

void DynamicFont::ReportReplacementMissing(char16_t requested) {
    const std::string key = name + "|U+" + Hex4(requested) + "|ReplacementMissing";
    if (!Errors().insert(key).second) return;
    engine::Console::LogError("[WidgetDynamicFont][ReplacementMissing] Font=" + name + " Character=U+" +
                              Hex4(requested) + " Replacement=U+" + Hex4(_replacementCharacter));
}

// Appends 16 vertices, four for each offset. The 20 returned also counts the plain quad that the
// caller has appended before.
int DynamicFont::AppendBoldCopies(const Vector3 (&corners)[4], const Vector2 (&uvs)[4], std::vector<Vector3>& vertList,
                                  std::vector<Vector2>& uvList, std::vector<ui::Color32>& colList) {
    for (const Vector2& off : BOLD_OFFSET) {
        for (int k = 0; k < 4; ++k) {
            vertList.push_back(corners[k] + Vector3(off.x, off.y, 0));
            uvList.push_back(uvs[k]);
            colList.push_back(vertexColors_[k]);
        }
    }
    return 20;
}

uint32_t DynamicFont::BeginKeptGlyphs() {
    kept_.clear();
    // Zero stands for no set, so the counter skips it when it wraps. A new number makes every
    // glyph handed out under the previous set invalid.
    if (++keptSet_ == 0) ++keptSet_;
    return keptSet_;
}

uint32_t DynamicFont::KeepGlyph() {
    kept_.push_back(KeptGlyph{_char, version});
    // The returned handle is the index plus one, so the first glyph is 1 and 0 is never valid.
    return uint32_t(kept_.size());
}

bool DynamicFont::IsKeptGlyphValid(uint32_t set, uint32_t glyph) const {
    // The range check has to come before the element access. The version check rejects glyphs
    // found before an atlas rebuild, whose texture coordinates may point at other pixels by now.
    return set != 0 && set == keptSet_ && glyph >= 1 && glyph <= kept_.size() && kept_[glyph - 1].version == version;
}

int DynamicFont::DrawKeptGlyph(uint32_t set, uint32_t glyph, float x, float y, std::vector<Vector3>& vertList,
                               std::vector<Vector2>& uvList, std::vector<Vector2>&, std::vector<ui::Color32>& colList,
                               float gradientRate) {
    if (!IsKeptGlyphValid(set, glyph)) return 0;
    // Only the character info was kept; colours, shear and special style are those in force at the
    // time of drawing.
    return DrawCharacter(kept_[glyph - 1].info, x, y, vertList, uvList, colList, gradientRate);
}

int DynamicFont::DrawGlyph(float x, float y, std::vector<Vector3>& vertList, std::vector<Vector2>& uvList,
                           std::vector<Vector2>&, std::vector<ui::Color32>& colList, float gradientRate) {
    return DrawCharacter(_char, x, y, vertList, uvList, colList, gradientRate);
}

int DynamicFont::DrawCharacter(const font::CharacterInfo& info, float x, float y, std::vector<Vector3>& vertList,
                               std::vector<Vector2>& uvList, std::vector<ui::Color32>& colList, float gradientRate) {
    float left = float(info.minX), top = float(info.maxY), right = float(info.maxX), bottom = float(info.minY);
    // A glyph without width gets half the pixel size instead: at size 30 its quad is 15 pixels
    // wide before the content scale is divided out.
    if (info.maxX == info.minX) right = left + float(_size / 2);
    if (keepCrisp && _contentScale != 1) {
        const float f = _contentScale;
        left /= f;
        top /= f;
        right /= f;
        bottom /= f;
    }
    if (_specialStyle == ui::TextFormat::SpecialStyle::Superscript)
        y += Nearest(_ascent * _scale * 1.0541380f);
    else if (_specialStyle == ui::TextFormat::SpecialStyle::Subscript)
        y -= Nearest(_ascent * _scale * 0.33f);
    left += x;
    right += x;
    top += y;
    bottom += y;
    Vector3 corners[4] = {{left, bottom, 0}, {left, top, 0}, {right, top, 0}, {right, bottom, 0}};
    // The top edge moves right and the bottom edge left by the same amount, so the glyph leans
    // around its middle. A height of 20 with a shear of 10 gives 20 * 10 * 0.5 * 0.022 = 2.2 units
    // each way.
    if (_shearAmount > 0) {
        const float offset = (top - bottom) * _shearAmount * 0.5f * 0.022f;
        corners[1].x += offset;
        corners[2].x += offset;
        corners[0].x -= offset;
        corners[3].x -= offset;
    }
    const Vector2 uvs[4] = {info.uvBottomLeft, info.uvTopLeft, info.uvTopRight, info.uvBottomRight};
    vertList.insert(vertList.end(), std::begin(corners), std::end(corners));
    uvList.insert(uvList.end(), std::begin(uvs), std::end(uvs));
    if (!gradientHorizontal) {
        colList.insert(colList.end(), std::begin(vertexColors_), std::end(vertexColors_));
    } else {
        // The rate says how far along the gradient this glyph's right edge lies. A channel going
        // from 0 to 200 is 50 at a rate of 0.25. The left corners repeat the last colour in the
        // list, so the colour runs on without a step; with an empty list the whole quad gets the
        // one colour.
        const float t = std::clamp(gradientRate, 0.0f, 1.0f);
        const ui::Color32 c0 = vertexColors_[0], c3 = vertexColors_[3];
        auto lerp = [t](uint8_t a, uint8_t b) { return uint8_t(int(float(a) + t * (float(b) - float(a)))); };
        const ui::Color32 c{lerp(c0.r, c3.r), lerp(c0.g, c3.g), lerp(c0.b, c3.b), lerp(c0.a, c3.a)};
        if (colList.empty()) {
            colList.insert(colList.end(), {c, c, c, c});
        } else {
            const ui::Color32 last = colList.back();
            colList.insert(colList.end(), {last, last, c, c});
        }
    }
    if (_boldVertice) {
        AppendBoldCopies(corners, uvs, vertList, uvList, colList);
        return 20;
    }
    return 4;
}

int DynamicFont::DrawLine(float x, float y, float width, int fontSize, int type, std::vector<Vector3>& vertList,
                          std::vector<Vector2>& uvList, std::vector<Vector2>&, std::vector<ui::Color32>& colList) {
    if (!_font) return 0;
    // The underscore's info is cached until the font changes or the atlas is rebuilt, as its
    // texture coordinates hold only for the current atlas.
    if (!_gotLineChar) {
        _gotLineChar = true;
        _font->RequestCharactersInTexture(u"_", 50, font::FontStyle::Normal);
        _font->GetCharacterInfo(u'_', _lineChar, 50, font::FontStyle::Normal);
    }
    // Integer division: size 40 gives a thickness of 2, and sizes below 32 give 1.
    const float thickness = float(std::max(1, fontSize / 16));
    float offset;
    // Type 0 follows the underscore's lower edge, scaled from size 50. With fontSize 20 and minY
    // -5 the offset is 1 - 2 = -1, so the line spans y - 1 to y - 2. Other types sit at 0.4 of the
    // size, here 8 above y.
    if (type == 0)
        offset = Nearest(thickness + float(fontSize) * float(_lineChar.minY) / 50.0f);
    else
        offset = Nearest(_ascent * 0.4f * float(fontSize) / float(_font->fontSize()));
    const float top = y + offset, bottom = top - thickness;
    const Vector3 corners[4] = {{x, bottom, 0}, {x, top, 0}, {x + width, top, 0}, {x + width, bottom, 0}};
    Vector2 uv;
    // All four corners sample one point in the middle of the underscore, which fills the quad
    // evenly at any width. If the two bottom corners share an x, the glyph lies turned in the
    // atlas, and its extent in x is found between bottom left and top left; y works the same way.
    uv.x = _lineChar.uvBottomLeft.x != _lineChar.uvBottomRight.x
               ? (_lineChar.uvBottomLeft.x + _lineChar.uvBottomRight.x) / 2
               : (_lineChar.uvBottomLeft.x + _lineChar.uvTopLeft.x) / 2;
    uv.y = _lineChar.uvBottomLeft.y != _lineChar.uvTopLeft.y ? (_lineChar.uvBottomLeft.y + _lineChar.uvTopLeft.y) / 2
                                                               : (_lineChar.uvBottomLeft.y + _lineChar.uvBottomRight.y) / 2;
    const Vector2 uvs[4] = {uv, uv, uv, uv};
    for (int k = 0; k < 4; ++k) {
        vertList.push_back(corners[k]);
        uvList.push_back(uv);
        colList.push_back(vertexColors_[k]);
    }
    if (_boldVertice) {
        AppendBoldCopies(corners, uvs, vertList, uvList, colList);
        return 20;
    }
    return 4;
}

bool DynamicFont::HasCharacter(char16_t ch) { return _font && _font->HasCharacter(ch); }

int DynamicFont::GetLineHeight(int size) {
    if (!_font) return 0;
    // The ratio is 1.25, so size 20 gives 25, while size 10 gives 12.5 and rounds to the even 12.
    return int(Nearest(_lineHeight * float(size) / float(_font->fontSize())));
}

void DynamicFont::Dispose() { StopListening(); }

void DynamicFont::textureRebuildCallback(font::Font* font) {
    // The notification is not tied to one font, so rebuilds of other fonts' atlases are filtered
    // out here.
    if (!_font || font != _font.get()) return;
    mainTexture = _font->texture();
    _gotLineChar = false;
    textRebuildFlag = true;
    version += 1;
}

}  // namespace stalwyn
