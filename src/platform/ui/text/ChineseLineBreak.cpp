/*
 * Classifies single UTF-16 code units for line breaking and counts text units. RulesApply combines
 * the class tests with the direct neighbours of one character, while CountUnits scans a whole text
 * from left to right. No state is kept between calls, and the halves of a surrogate pair fall into
 * no class.
 */
#include "platform/ui/text/ChineseLineBreak.h"

namespace stalwyn::ui::cwp {

bool IsOpeningPunctuation(char16_t c) {
    switch (c) {
        case u'(': case u'\uFF08': case u'<': case u'\u300A': case u'[': case u'\u3010': case u'{':
        case u'\u201C': case u'\u2018':
            return true;
        default:
            return false;
    }
}

bool IsClosingPunctuation(char16_t c) {
    switch (c) {
        case u',': case u'\uFF0C': case u'.': case u'\u3002': case u'!': case u'\uFF01': case u'?':
        case u'\uFF1F': case u':': case u'\uFF1A': case u';': case u'\uFF1B': case u')': case u'\uFF09':
        case u'>': case u'\u300B': case u']': case u'\u3011': case u'}': case u'\u201D': case u'\u2019':
        case u'"': case u'\'': case u'\u2026': case u'\u3001': case u'%':
            return true;
        default:
            return false;
    }
}

bool IsCased(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    // Latin-1 and Latin Extended letters, Greek and Cyrillic: the bicameral scripts UI text uses.
    if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
    // U+0387 is a Greek punctuation mark inside the letter range.
    if (c >= 0x386 && c <= 0x3FF) return c != 0x387;
    // U+0482 to U+0489 are a sign and combining marks, which have no case.
    return c >= 0x400 && c <= 0x4FF && !(c >= 0x482 && c <= 0x489);
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The index must lie inside the text, as it is read unchecked. At index 0 only punctuation can
// give true.
bool RulesApply(std::u16string_view text, size_t i) {
    const char16_t c = text[i];
    if (IsOpeningPunctuation(c) || IsClosingPunctuation(c)) return true;
    if (i > 0 && IsOpeningPunctuation(text[i - 1])) return true;
    const bool last = i + 1 >= text.size();
    // A letter needs a letter beside it: index 1 of "ab" gives true, a single letter between two
    // ideographs false.
    if (i > 0 && IsCased(c) && (IsCased(text[i - 1]) || (!last && IsCased(text[i + 1])))) return true;
    if (i > 0 && IsDigit(c)) {
        const char16_t p = text[i - 1];
        // A digit that ends the text counts even when an ideograph precedes it.
        if (IsDigit(p) || p == u'-' || p == u'+' || last || IsDigit(text[i + 1])) return true;
    }
    return false;
}

// For "+12ab" the units are "+12" and "ab", so the result is 2 and lastStart is 3.
size_t CountUnits(std::u16string_view text, size_t& lastStart) {
    size_t count = 0;
    size_t i = 0;
    const auto isLetter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    while (i < text.size()) {
        const char16_t c = text[i];
        size_t end = i;
        if (c >= 0x4E00 && c <= 0x9FA5) {
            end = i + 1;
        } else if (IsDigit(c) || (c == u'+' && i + 1 < text.size() && IsDigit(text[i + 1]))) {
            end = i + 1;
            while (end < text.size() && IsDigit(text[end])) ++end;
        } else if (isLetter(c)) {
            end = i + 1;
            while (end < text.size() && isLetter(text[end])) ++end;
        } else if (IsOpeningPunctuation(c)) {
            end = i + 1;
        }
        if (end > i) {
            ++count;
            lastStart = i;
            i = end;
        } else {
            // The end was not moved, so this character belongs to no unit and is stepped over.
            ++i;
        }
    }
    return count;
}

}  // namespace stalwyn::ui::cwp
