#pragma once
// An editable text: prompt, maximum length (in characters), masking for passwords and the change
// event. What the user types arrives through InsertText / DeleteText and raises onChanged;
// setting the text from code does not.
#include "platform/ui/widgets/textfields/GTextField.h"

namespace stalwyn::ui {

class GTextInput : public GTextField {
public:
    bool editable = true;
    bool password() const { return input_.password; }
    void setPassword(bool p) { input_.password = p; UpdateLayout(); }
    int maxLength() const { return input_.maxLength; }
    void setMaxLength(int n) { input_.maxLength = n < 0 ? 0 : n; }
    const std::string& promptText() const { return input_.prompt; }
    void setPromptText(const std::string& p) { input_.prompt = p; }
    const std::string& restrict() const { return input_.restrict; }
    int keyboardType() const { return input_.keyboardType; }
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

    void Setup_BeforeAdd(const ObjectData& data) override;

private:
    /// The input settings a package gives a text input.
    struct InputSettings {
        std::string prompt, restrict;
        int maxLength = 0;
        int keyboardType = 0;
        bool password = false;
    } input_;
};

}  // namespace stalwyn::ui
