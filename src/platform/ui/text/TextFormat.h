#pragma once
// The toolkit's text format: what a text field, or a span of rich text, draws with.
#include <optional>
#include <array>
#include <string>

#include "platform/math/MathTypes.h"

namespace stalwyn::ui {

enum class AlignType : int { Left = 0, Center = 1, Right = 2 };
enum class VertAlignType : int { Top = 0, Middle = 1, Bottom = 2 };

class TextFormat {
public:
    enum class SpecialStyle : int { None = 0, Superscript = 1, Subscript = 2 };

    int size = 12;
    std::string font;
    Color color{0, 0, 0, 1};
    int lineSpacing = 3;
    int letterSpacing = 0;
    bool bold = false;
    bool underline = false;
    bool italic = false;
    bool strikethrough = false;
    /// Corner colours top-left, bottom-left, top-right, bottom-right; absent for a plain colour.
    std::optional<std::array<Color, 4>> gradientColor;
    bool horizontalGradient = false;
    AlignType align = AlignType::Left;
    /// Where the text block sits inside a text field's height.
    VertAlignType verticalAlign = VertAlignType::Top;
    SpecialStyle specialStyle = SpecialStyle::None;
    /// The outline's width (0: no outline).
    float outline = 0;
    Color outlineColor{0, 0, 0, 1};
    Vector2 shadowOffset{0.0f};
    Color shadowColor{0, 0, 0, 1};
    float outlineSoftness = 0;
    float underlaySoftness = 0;
    float faceDilate = 0;

    // Line breaking for Chinese text: on by default. A line that overflows is first squeezed
    // (its letter spacing reduced, never below CWP_MinLetterSpacing), then broken before its
    // last text unit; with CWP_StretchEnabled such a line is justified to the full width.
    bool CWP_Enabled = true;
    float CWP_MinLetterSpacing = 0;
    bool CWP_StretchEnabled = false;

    bool operator==(const TextFormat&) const = default;

    /// Copies every value of `source`.
    void CopyFrom(const TextFormat& source) { *this = source; }
    /// The four corner colours the format draws with: its gradient, else its colour four times;
    /// in the order bottom-left, top-left, top-right, bottom-right.
    std::array<Color, 4> CornerColors() const;
};

}  // namespace stalwyn::ui
