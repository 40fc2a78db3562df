/*
 * Applies typing and deletion to the end of the stored text and masks it for display. Edits work
 * on text_, never on the masked form, and go through setText, so the layout is current before the
 * change event is dispatched. The length limit is applied while typing; setText itself does not
 * cut. Lengths are counted in UTF-8 code points, not bytes.
 */
#include "platform/ui/widgets/textfields/GTextInput.h"

#include <algorithm>

#include "platform/ui/events/EventTypes.h"

namespace stalwyn::ui {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx, so counting the other bytes
// counts characters.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

int CountCodePoints(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

/// The first `count` code points of `s`.
std::string TakeCodePoints(const std::string& s, int count) {
    size_t i = 0;
    int n = 0;
    while (i < s.size()) {
        if (!IsContinuation(static_cast<unsigned char>(s[i]))) {
            // Stops at the lead byte of the next character, not right after the last counted one,
            // so no character is split: "aéb" with count 2 stops at byte 3 and gives "aé".
            if (n == count) break;
            ++n;
        }
        ++i;
    }
    return s.substr(0, i);
}

}  // namespace

void GTextInput::Setup_BeforeAdd(const ObjectData& d) {
    GTextField::Setup_BeforeAdd(d);
    input_.prompt = d.format.prompt;
    input_.restrict = d.format.restrict;
    // Zero means no limit, and negative values are brought to it.
    input_.maxLength = std::max(0, d.format.maxLength);
    input_.keyboardType = d.format.keyboardType;
    input_.password = d.format.password;
}

int GTextInput::characterCount() const {
    return CountCodePoints(text_);
}

std::string GTextInput::displayText() const {
    if (!input_.password) return GTextField::displayText();
    // One mask per character, so "é" shows a single mask though it takes two bytes. Template
    // variables are not applied here.
    return std::string(static_cast<size_t>(CountCodePoints(text_)), kPasswordChar);
}

void GTextInput::InsertText(const std::string& typed) {
    if (!editable || typed.empty() || isDisposed()) return;
    std::string next = text_ + typed;
    if (input_.maxLength > 0 && CountCodePoints(next) > input_.maxLength) next = TakeCodePoints(next, input_.maxLength);
    // Typing "d" into a full "abc" with a limit of 3 is cut back to "abc", so no event is raised.
    if (next == text_) return;
    setText(next);
    DispatchEvent(events::kChanged);
}

void GTextInput::DeleteText(int count) {
    if (!editable || count <= 0 || text_.empty() || isDisposed()) return;
    // Deleting more than there is empties the text: 5 from three characters keeps 0.
    const int keep = std::max(0, CountCodePoints(text_) - count);
    setText(TakeCodePoints(text_, keep));
    DispatchEvent(events::kChanged);
}

}  // namespace stalwyn::ui
