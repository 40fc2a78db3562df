#pragma once
// HTML colour strings: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in either case) and
// the named colours red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white,
// silver, grey, black, orange, brown, maroon, green, olive, navy, teal, aqua and magenta (any
// letter case). Alpha is 1 unless given.
#include <string_view>

#include "platform/math/MathTypes.h"

namespace stalwyn::ui {

/// True and the colour when `text` is one of the forms above; false and transparent black
/// (0, 0, 0, 0) otherwise.
bool TryParseHtmlString(std::string_view text, Color& color);

}  // namespace stalwyn::ui
