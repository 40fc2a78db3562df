/*
 * Stores text and format, and has the layout hook measure the displayed text whenever one of the
 * setters here changes them. The measured size is kept and, depending on the auto-size mode,
 * written back as the object's size. Setup takes the format first and the text later, so the first
 * measurement during setup already uses the resolved font.
 */
#include "platform/ui/widgets/GTextField.h"

#include "platform/ui/TextLayoutHook.h"

namespace stalwyn::ui {

void GTextField::setText(const std::string& text) {
    text_ = text;
    UpdateLayout();
}

void GTextField::setTextFormat(const TextFormat& format) {
    format_ = format;
    UpdateLayout();
}

void GTextField::setAutoSize(AutoSizeType a) {
    autoSize_ = a;
    UpdateLayout();
}

void GTextField::setSingleLine(bool s) {
    format_.singleLine = s;
    UpdateLayout();
}

GTextField& GTextField::SetVar(const std::string& n, const std::string& value) {
    // Doesn't measure, so several variables can be chained and then shown with one FlushVars call.
    vars_[n] = value;
    return *this;
}

void GTextField::FlushVars() {
    UpdateLayout();
}

std::string GTextField::ApplyTemplateVars(const std::string& text) const {
    if (!templateVarsEnabled && !format_.templateVars) return text;
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('{', i);
        if (open == std::string::npos) break;
        const size_t close = text.find('}', open + 1);
        // An opening brace with no closing one ends the search, and the rest of the text is copied
        // unchanged.
        if (close == std::string::npos) break;
        out.append(text, i, open - i);
        std::string body = text.substr(open + 1, close - open - 1);
        std::string fallback;
        // With max set to 50 and hp not set, "{hp=10}/{max}" becomes "10/50". A variable with
        // neither value nor default becomes empty text.
        if (const size_t eq = body.find('='); eq != std::string::npos) {
            fallback = body.substr(eq + 1);
            body.resize(eq);
        }
        auto it = vars_.find(body);
        out += it != vars_.end() ? it->second : fallback;
        i = close + 1;
    }
    out.append(text, i, std::string::npos);
    return out;
}

std::string GTextField::displayText() const {
    return ApplyTemplateVars(text_);
}

void GTextField::UpdateLayout() {
    if (isDisposed() || updatingSize_) return;
    // In mode Both the width comes from the text, so it can't also limit the lines; the hook then
    // gets width 0.
    const bool wraps = !format_.singleLine && autoSize_ != AutoSizeType::Both;
    const TextLayoutResult r = GetTextLayoutHook().Layout(*this, displayText(), wraps ? width() : 0.0f);
    layout_ = {r.textWidth, r.textHeight, r.lineCount};
    // SetSize can lead back here through HandleSizeChanged, and the flag stops that second layout.
    updatingSize_ = true;
    if (autoSize_ == AutoSizeType::Both)
        SetSize(r.textWidth, r.textHeight);
    else if (autoSize_ == AutoSizeType::Height)
        SetSize(width(), r.textHeight);
    updatingSize_ = false;
}

void GTextField::HandleSizeChanged() {
    // In mode Both a size set from outside doesn't affect line breaking, so nothing is measured.
    if (!updatingSize_ && autoSize_ != AutoSizeType::Both) UpdateLayout();
}

void GTextField::Setup_BeforeAdd(const ObjectData& d) {
    GObject::Setup_BeforeAdd(d);
    TextFormat f = d.format;
    TextLayoutHook& hook = GetTextLayoutHook();
    if (f.font.empty()) f.font = UIConfig::defaultFont;
    // The font is resolved before the outline because the outline width is looked up by the
    // resolved name.
    f.font = hook.ResolveFontName(*this, f.font);
    if (f.outline) f.outlineWidth = hook.ResolveOutlineWidth(*this, f.font, f.outlineWidth);
    format_ = f;
    // Mode numbers above 3 fall back to Both.
    autoSize_ = f.autoSize <= 3 ? static_cast<AutoSizeType>(f.autoSize) : AutoSizeType::Both;
    templateVarsEnabled = f.templateVars;
}

void GTextField::Setup_AfterAdd(const ObjectData& d) {
    GObject::Setup_AfterAdd(d);
    if (d.text) setText(*d.text);
    // Called after the text is set, and also when the data has no text.
    GetTextLayoutHook().AfterSetup(*this);
}

}  // namespace stalwyn::ui
