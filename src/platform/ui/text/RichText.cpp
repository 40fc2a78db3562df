/*
 * Turns marked-up UTF-16 text into plain text plus a list of elements, each tied to an index in
 * that plain text. Parse walks the input once, using ReadTag at each opening bracket; what is not
 * accepted as a tag stays in the text. Two stacks carry the nesting: one of open tag names, one of
 * the formats they produced. The base format is not emitted as an element, so text before the
 * first format element uses the base.
 */
#include "platform/ui/text/RichText.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/text/Utf16.h"

namespace stalwyn::ui {

namespace {

// Non-ASCII characters become '?', which occurs in no known tag name, so such a tag cannot match
// by accident.
std::string Lower(std::u16string_view s) {
    std::string out;
    for (char16_t c : s) out += (c < 0x80) ? char(std::tolower(int(c))) : '?';
    return out;
}

std::optional<int> ParseInt(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole string must be a number: "12px", an empty string and an overflowing value are all
    // rejected.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// Accepts six or eight hex digits after '#'. With "#FF8000" the loop runs three times and gives
// 255, 128, 0, and alpha keeps its preset 255.
std::optional<Color> ParseColor(std::string_view s) {
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return std::nullopt;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t k = 0; k * 2 + 1 < s.size(); ++k) {
        auto [p, ec] = std::from_chars(s.data() + 1 + k * 2, s.data() + 3 + k * 2, v[k], 16);
        // Both characters of a pair must be hex digits; a parse that stops after the first one
        // fails the colour.
        if (ec != std::errc() || p != s.data() + 3 + k * 2) return std::nullopt;
    }
    return Color{v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
}

constexpr size_t kMaxTagLength = 512;

struct Tag {
    bool closing = false;
    std::string name;
    std::string value;  // after '=' (UTF-8, as written)
    size_t end = 0;     // index after the tag
};

// Expects a bracket at the given index. The closing bracket must be of the same kind, so "[b>" is
// no tag by itself.
std::optional<Tag> ReadTag(std::u16string_view s, size_t at) {
    const char16_t open = s[at];
    const char16_t close = open == u'[' ? u']' : u'>';
    // A tag is short: looking no further than kMaxTagLength keeps parsing linear in the text.
    const size_t end = s.substr(0, std::min(s.size(), at + 2 + kMaxTagLength)).find(close, at + 1);
    if (end == std::u16string_view::npos) return std::nullopt;
    std::u16string_view body = s.substr(at + 1, end - at - 1);
    if (body.empty()) return std::nullopt;
    Tag tag;
    tag.end = end + 1;
    if (body[0] == u'/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    const size_t eq = body.find(u'=');
    tag.name = Lower(body.substr(0, eq));
    if (eq != std::u16string_view::npos) tag.value = text::Utf16ToUtf8(body.substr(eq + 1));
    // Strips one pair of matching quotes; the size test keeps a lone quote character from counting
    // as both ends.
    if (!tag.value.empty() && (tag.value.front() == '"' || tag.value.front() == '\'') && tag.value.size() >= 2 &&
        tag.value.back() == tag.value.front())
        tag.value = tag.value.substr(1, tag.value.size() - 2);
    return tag;
}

bool IsFormatTag(const std::string& n) {
    return n == "b" || n == "i" || n == "u" || n == "s" || n == "sup" || n == "sub" || n == "color" || n == "size" || n == "font";
}

}  // namespace

RichText RichText::Parse(std::u16string_view s, const TextFormat& base) {
    RichText out;
    out.text.reserve(s.size());
    struct Open {
        std::string name;
        bool applied;
    };
    // Only names are compared on closing, so "[b]" may be closed by "</b>".
    std::vector<Open> stack;
    // The bottom entry is the base format and is never popped, so back() is always valid.
    std::vector<TextFormat> formats{base};
    auto emitFormat = [&] {
        RichElement e;
        e.type = RichElement::Type::Format;
        e.textIndex = out.text.size();
        e.format = formats.back();
        // A format at the same index as a format element just before it replaces it, since no text
        // lies between them: "[b][i]x" yields one element, bold and italic.
        if (!out.elements.empty() && out.elements.back().type == RichElement::Type::Format &&
            out.elements.back().textIndex == e.textIndex)
            out.elements.back() = std::move(e);
        else
            out.elements.push_back(std::move(e));
    };

    size_t i = 0;
    while (i < s.size()) {
        const char16_t c = s[i];
        if (c != u'[' && c != u'<') {
            out.text += c;
            ++i;
            continue;
        }
        auto tag = ReadTag(s, i);
        if (!tag) {
            out.text += c;
            ++i;
            continue;
        }
        const std::string& n = tag->name;
        if (!tag->closing && IsFormatTag(n)) {
            // Starts from a copy of the current format, so nested tags add up.
            TextFormat f = formats.back();
            bool ok = true;
            if (n == "b") f.bold = true;
            else if (n == "i") f.italic = true;
            else if (n == "u") f.underline = true;
            else if (n == "s") f.strikethrough = true;
            else if (n == "sup") f.specialStyle = TextFormat::SpecialStyle::Superscript;
            else if (n == "sub") f.specialStyle = TextFormat::SpecialStyle::Subscript;
            else if (n == "font") f.font = tag->value;
            else if (n == "color") {
                auto col = ParseColor(tag->value);
                ok = col.has_value();
                if (ok) {
                    f.color = *col;
                    // An inherited gradient is dropped so that the plain colour takes effect.
                    f.gradientColor.reset();
                }
            } else if (n == "size") {
                auto v = ParseInt(tag->value);
                ok = v && *v >= 1 && *v <= 1000;
                if (ok) f.size = *v;
            }
            if (!ok) {  // a malformed value leaves the tag as text
                out.text += c;
                ++i;
                continue;
            }
            // Beyond the depth limit a tag changes no format, yet it still goes on the name stack
            // so that its closing tag finds its own partner.
            const bool apply = formats.size() <= kMaxDepth;
            stack.push_back({n, apply});
            if (apply) {
                formats.push_back(f);
                emitFormat();
            }
            i = tag->end;
        } else if (tag->closing && (IsFormatTag(n) || n == "url")) {
            // Close the innermost open tag of that name, and everything opened inside it.
            auto it = std::find_if(stack.rbegin(), stack.rend(), [&](const Open& o) { return o.name == n; });
            // A closing tag without an open partner has no effect and is left out of the text.
            if (it != stack.rend()) {
                // With b, i and u open, closing i gives keep = 1, so u and i are popped and b
                // stays.
                const size_t keep = size_t(stack.rend() - it) - 1;
                bool formatChanged = false;
                while (stack.size() > keep) {
                    if (stack.back().name == "url") {
                        RichElement e;
                        e.type = RichElement::Type::LinkEnd;
                        e.textIndex = out.text.size();
                        out.elements.push_back(std::move(e));
                    } else if (stack.back().applied) {
                        // Only tags that pushed a format may pop one, which keeps both stacks in
                        // step.
                        formats.pop_back();
                        formatChanged = true;
                    }
                    stack.pop_back();
                }
                // One element after the loop is enough, because only the format that remains
                // matters for the following text.
                if (formatChanged) emitFormat();
            }
            i = tag->end;
        } else if (!tag->closing && n == "url") {
            RichElement e;
            e.type = RichElement::Type::LinkStart;
            e.textIndex = out.text.size();
            e.href = tag->value;
            out.elements.push_back(std::move(e));
            // A link pushes no format, hence false; its entry exists so that closing it, or a tag
            // around it, emits the link end.
            stack.push_back({n, false});
            i = tag->end;
        } else if (!tag->closing && n == "br") {
            out.text += u'\n';
            i = tag->end;
        } else if (!tag->closing && n == "img") {
            // Looks ahead for the closing tag, as everything up to it is the image source and is
            // not parsed as markup.
            const size_t endTag = [&] {
                for (size_t k = tag->end; k < s.size(); ++k) {
                    if ((s[k] == u'[' || s[k] == u'<') && k + 1 < s.size() && s[k + 1] == u'/') {
                        auto t = ReadTag(s, k);
                        if (t && t->name == "img") return k;
                    }
                }
                return std::u16string_view::npos;
            }();
            if (endTag == std::u16string_view::npos) {
                out.text += c;
                ++i;
                continue;
            }
            RichElement e;
            e.type = RichElement::Type::Image;
            e.textIndex = out.text.size();
            e.src = text::Utf16ToUtf8(s.substr(tag->end, endTag - tag->end));
            // "20x10" gives width 20 and height 10. A part that is not a number counts as 0, and
            // without an 'x' the element keeps its default size.
            if (const size_t x = tag->value.find('x'); x != std::string::npos) {
                e.width = std::clamp(ParseInt(tag->value.substr(0, x)).value_or(0), 0, 4096);
                e.height = std::clamp(ParseInt(tag->value.substr(x + 1)).value_or(0), 0, 4096);
            }
            out.elements.push_back(std::move(e));
            // The placeholder gives the image its own position, the index recorded in the element
            // above.
            out.text += kObjectCharacter;
            // The tag was already read successfully at this index, so the result can be
            // dereferenced.
            i = ReadTag(s, endTag)->end;
        } else {
            // For an unknown tag only the bracket is appended here; the rest is scanned again as
            // ordinary input.
            out.text += c;
            ++i;
        }
    }
    return out;
}

}  // namespace stalwyn::ui
