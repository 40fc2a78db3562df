#pragma once
// Character classes and text units of the line-breaking rules for Chinese text.
//
// A text unit is one CJK ideograph (U+4E00-U+9FA5), an optional '+' followed by one or more
// decimal digits, a run of ASCII letters, or one opening punctuation mark. Other characters
// (spaces, other punctuation, other scripts) belong to no unit.
#include <cstddef>
#include <string_view>

namespace stalwyn::ui::cwp {

/// Must not end a line: ( （ < 《 [ 【 { “ ‘
bool IsOpeningPunctuation(char16_t c);
/// Must not start a line: , ， . 。 ! ！ ? ？ : ： ; ； ) ） > 》 ] 】 } ” ’ " ' … 、 %
bool IsClosingPunctuation(char16_t c);
/// An upper-case or lower-case letter.
bool IsCased(char16_t c);
bool IsDigit(char16_t c);

/// Whether the rules take part for the character at `index` of `text` that overflows its line.
bool RulesApply(std::u16string_view text, size_t index);

/// Scans the units of `text`; returns how many there are and sets `lastStart` to the start of
/// the last one (unchanged when there is none).
size_t CountUnits(std::u16string_view text, size_t& lastStart);

}  // namespace stalwyn::ui::cwp
