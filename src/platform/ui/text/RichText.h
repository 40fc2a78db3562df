#pragma once
// Rich text of the toolkit's UBB subset. Tags are written [tag] ... [/tag] or <tag> ... </tag>:
//
//   b  i  u  s (strikethrough)          on until their closing tag
//   sup  sub                            superscript, subscript
//   color=#RRGGBB or #RRGGBBAA          colour
//   size=n                              font size in pixels (1..1000)
//   font=name                           font name
//   url=href ... /url                   a link around the text inside
//   img ... /img                        an inline image; the text inside is its source; img=WxH
//                                       gives its size (else the image's own size, 0 x 0 here)
//   br                                  a line break
//
// Names ignore case; a tag is at most 512 characters long. A tag the subset does not know, or one left open without ']' / '>', stays
// in the text as written; a closing tag without its opening tag is dropped. Formats nest at most
// kMaxDepth deep; deeper tags are read but change nothing.
//
// The parsed text holds the characters to draw; an image takes one character U+FFFC in it.
// Elements say where a format, a link edge or an image starts, as an index into that text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/text/TextFormat.h"

namespace stalwyn::ui {

struct RichElement {
    enum class Type { Format, LinkStart, LinkEnd, Image };
    Type type = Type::Format;
    size_t textIndex = 0;
    TextFormat format;
    std::string href;
    std::string src;
    int width = 0;
    int height = 0;
};

struct RichText {
    static constexpr char16_t kObjectCharacter = u'\uFFFC';
    static constexpr size_t kMaxDepth = 64;

    std::u16string text;
    std::vector<RichElement> elements;

    /// Parses UBB text over the base format.
    static RichText Parse(std::u16string_view source, const TextFormat& base);
};

}  // namespace stalwyn::ui
