#pragma once
// An editable text: prompt, maximum length (in characters), masking for passwords and the change
// event. What the user types arrives through InsertText / DeleteText and raises onChanged;
// setting the text from code does not.
#include "platform/ui/widgets/GTextField.h"

namespace stalwyn::ui {

class GTextInput : public GTextField {
public:
    bool editable = true;
    bool password() const { return format_.password; }
    void setPassword(bool p) { format_.password = p; UpdateLayout(); }
    int maxLength() const { return format_.maxLength; }
    void setMaxLength(int n) { format_.maxLength = n < 0 ? 0 : n; }
    const std::string& promptText() const { return format_.prompt; }
    void setPromptText(const std::string& p) { format_.prompt = p; }
    const std::string& restrict() const { return format_.restrict; }
    int keyboardType() const { return format_.keyboardType; }
    /// Masking character of passwords.
    static constexpr char kPasswordChar = '*';

    /// Typed text at the end, cut to the maximum length; raises onChanged when the text changed.
    void InsertText(const std::string& typed);
    /// Removes the last `count` characters; raises onChanged when the text changed.
    void DeleteText(int count = 1);
    std::shared_ptr<EventListener> onChanged() { return GetListener("onChanged"); }

    std::string displayText() const override;
    /// Characters (UTF-8 code points) of the text.
    int characterCount() const;
};

}  // namespace stalwyn::ui
