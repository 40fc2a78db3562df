#pragma once
// A text object: its text, format, auto-size mode and template variables. Measuring and line
// breaking go through the text layout hook (TextLayoutHook.h); the field keeps what it answers.
#include <map>
#include <string>

#include "platform/ui/widgets/GObject.h"
#include "platform/ui/widgets/TextFormat.h"

namespace stalwyn::ui {

class GTextField : public GObject {
public:
    enum class AutoSizeType : uint8_t { None = 0, Both = 1, Height = 2, Shrink = 3 };

    const std::string& text() const { return text_; }
    virtual void setText(const std::string& text);
    const TextFormat& textFormat() const { return format_; }
    void setTextFormat(const TextFormat& format);
    Rgba color() const { return format_.color; }
    void setColor(Rgba c) { format_.color = c; }
    AutoSizeType autoSize() const { return autoSize_; }
    void setAutoSize(AutoSizeType a);
    bool singleLine() const { return format_.singleLine; }
    void setSingleLine(bool s);
    bool ubbEnabled() const { return format_.ubb; }
    void setUbbEnabled(bool u) { format_.ubb = u; }

    /// Template variables: "{name=default}" in the text shows the variable's value.
    bool templateVarsEnabled = false;
    GTextField& SetVar(const std::string& name, const std::string& value);
    void FlushVars();
    void ClearVars() { vars_.clear(); }

    /// The text as shown: template variables applied, masked for passwords.
    virtual std::string displayText() const;
    float textWidth() const { return layout_.textWidth; }
    float textHeight() const { return layout_.textHeight; }
    int lineCount() const { return layout_.lineCount; }
    /// Measures again through the layout hook and applies the auto-size mode.
    void UpdateLayout();

    void Setup_BeforeAdd(const ObjectData& data) override;
    void Setup_AfterAdd(const ObjectData& data) override;

protected:
    void HandleSizeChanged() override;
    std::string ApplyTemplateVars(const std::string& text) const;

    std::string text_;
    TextFormat format_;
    AutoSizeType autoSize_ = AutoSizeType::Both;

private:
    struct LayoutState {
        float textWidth = 0, textHeight = 0;
        int lineCount = 0;
    } layout_;
    std::map<std::string, std::string> vars_;
    bool updatingSize_ = false;
};

}  // namespace stalwyn::ui
