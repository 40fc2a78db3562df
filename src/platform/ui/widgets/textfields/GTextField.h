#pragma once
// A text object: its text, the text engine's format and its own field options (auto-size mode,
// single line, markup, template variables). It owns a TextLayout that the text layout hook
// (TextLayoutHook.h) drives; the field keeps the width, height and line count the hook answers,
// and the layout's graphics hold the mesh; its display object, a TextField, shows every mesh of
// the layout.
#include <map>
#include <string>

#include "platform/ui/text/TextFormat.h"
#include "platform/ui/text/TextLayout.h"
#include "platform/ui/widgets/object/GObject.h"

namespace stalwyn::ui {

class TextField;

class GTextField : public GObject {
public:
    /// Ellipsis keeps the size and ends a text that does not fit with "…".
    enum class AutoSizeType : uint8_t { None = 0, Both = 1, Height = 2, Shrink = 3, Ellipsis = 4 };

    GTextField();
    ~GTextField() override;

    const std::string& text() const { return text_; }
    virtual void setText(const std::string& text);
    const TextFormat& textFormat() const { return format_; }
    void setTextFormat(const TextFormat& format);
    /// The format's colour as 0xRRGGBBAA.
    Rgba color() const;
    void setColor(Rgba c);
    AutoSizeType autoSize() const { return autoSize_; }
    void setAutoSize(AutoSizeType a);
    bool singleLine() const { return singleLine_; }
    void setSingleLine(bool s);
    bool ubbEnabled() const { return ubbEnabled_; }
    void setUbbEnabled(bool u);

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

    /// The text engine's layout of this field (lines, character positions, mesh in graphics()).
    /// The layout hook fills it; with the default hook it stays empty.
    TextLayout& textLayout() { return textLayout_; }
    const TextLayout& textLayout() const { return textLayout_; }
    /// The display object: a container of the main mesh, the fallback batches' sub text fields
    /// and the rich-text images (null before the object is set up).
    TextField* textField() const;
    /// Lays out again when the font's atlas was rebuilt since the last build (or a crisp font's
    /// content scale changed); true when it did.
    bool RefreshIfFontRebuilt();

    void Setup_BeforeAdd(const ObjectData& data) override;
    void Setup_AfterAdd(const ObjectData& data) override;

protected:
    /// A display object drawn by this field's graphics.
    std::shared_ptr<DisplayObject> CreateDisplayObject() override;
    void HandleSizeChanged() override;
    std::string ApplyTemplateVars(const std::string& text) const;

    std::string text_;
    TextFormat format_;
    AutoSizeType autoSize_ = AutoSizeType::Both;
    bool singleLine_ = false;
    bool ubbEnabled_ = false;

private:
    struct LayoutState {
        float textWidth = 0, textHeight = 0;
        int lineCount = 0;
    } layout_;
    TextLayout textLayout_;
    std::map<std::string, std::string> vars_;
    bool updatingSize_ = false;
    bool laidOut_ = false;
};

}  // namespace stalwyn::ui
