#pragma once
// Styles an engine font rasterises a character in.
namespace stalwyn::font {

enum class FontStyle : int { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

}  // namespace stalwyn::font
