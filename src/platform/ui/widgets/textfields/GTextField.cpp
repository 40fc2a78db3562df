#include "platform/ui/widgets/textfields/GTextField.h"

#include <algorithm>
#include <vector>

#include "platform/ui/TextLayoutHook.h"
#include "platform/ui/display/TextField.h"
#include "platform/ui/text/TextSettings.h"
#include "platform/ui/widgets/textfields/TextFormatConversion.h"

namespace stalwyn::ui {

namespace {
/// Every live text field, for the re-layout after a font-atlas rebuild (main thread only). It
/// holds no field, only their addresses, and is never destroyed: a field held by another static
/// (the root's slot) may go during exit, after function statics made later than it.
std::vector<GTextField*>& LiveFields() {
    static auto* fields = new std::vector<GTextField*>();
    return *fields;
}
}  // namespace

GTextField::GTextField() { LiveFields().push_back(this); }

std::shared_ptr<DisplayObject> GTextField::CreateDisplayObject() {
    auto field = std::make_shared<TextField>(textLayout_);
    field->SetWidgetOwner(weak_from_this());
    return field;
}

TextField* GTextField::textField() const { return static_cast<TextField*>(displayObject_.get()); }

GTextField::~GTextField() {
    // The display object may outlive the field (a script holding it): it must not keep drawing
    // with graphics that go with the field.
    if (TextField* field = textField()) field->Detach();
    auto& fields = LiveFields();
    fields.erase(std::remove(fields.begin(), fields.end(), this), fields.end());
}

int RefreshTextFieldsAfterFontRebuild() {
    int refreshed = 0;
    // A refresh may size a field and so create or dispose others: walk a copy and skip fields
    // that went away meanwhile.
    const std::vector<GTextField*> fields = LiveFields();
    for (GTextField* f : fields) {
        const auto& live = LiveFields();
        if (std::find(live.begin(), live.end(), f) == live.end()) continue;
        if (f->RefreshIfFontRebuilt()) ++refreshed;
    }
    return refreshed;
}

int RelayoutTextFieldsUsingFont(const std::string& fontName) {
    int relaid = 0;
    const std::vector<GTextField*> fields = LiveFields();
    for (GTextField* f : fields) {
        const auto& live = LiveFields();
        if (std::find(live.begin(), live.end(), f) == live.end()) continue;
        if (f->isDisposed() || f->textFormat().font != fontName) continue;
        // The font behind the name may be another object now: look it up and build again.
        f->textLayout().SetChanged();
        f->UpdateLayout();
        ++relaid;
    }
    return relaid;
}

bool GTextField::RefreshIfFontRebuilt() {
    if (isDisposed() || !textLayout_.RefreshIfFontRebuilt()) return false;
    UpdateLayout();
    return true;
}

Rgba GTextField::color() const { return ColorToRgba(format_.color); }

void GTextField::setColor(Rgba c) {
    format_.color = RgbaToColor(c);
    textLayout_.SetFormat(format_);
}

void GTextField::setUbbEnabled(bool u) {
    ubbEnabled_ = u;
    UpdateLayout();
}

void GTextField::setText(const std::string& text) {
    // The text it shows already: nothing to measure or rebuild.
    if (laidOut_ && text == text_) return;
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
    singleLine_ = s;
    UpdateLayout();
}

GTextField& GTextField::SetVar(const std::string& n, const std::string& value) {
    vars_[n] = value;
    return *this;
}

void GTextField::FlushVars() {
    UpdateLayout();
}

std::string GTextField::ApplyTemplateVars(const std::string& text) const {
    if (!templateVarsEnabled) return text;
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('{', i);
        if (open == std::string::npos) break;
        const size_t close = text.find('}', open + 1);
        if (close == std::string::npos) break;
        out.append(text, i, open - i);
        std::string body = text.substr(open + 1, close - open - 1);
        std::string fallback;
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
    const bool wraps = !singleLine_ && autoSize_ != AutoSizeType::Both;
    const TextLayoutResult r = GetTextLayoutHook().Layout(*this, displayText(), wraps ? width() : 0.0f);
    layout_ = {r.textWidth, r.textHeight, r.lineCount};
    laidOut_ = true;
    updatingSize_ = true;
    if (autoSize_ == AutoSizeType::Both)
        SetSize(r.textWidth, r.textHeight);
    else if (autoSize_ == AutoSizeType::Height)
        SetSize(width(), r.textHeight);
    updatingSize_ = false;
}

void GTextField::HandleSizeChanged() {
    if (!updatingSize_ && autoSize_ != AutoSizeType::Both) UpdateLayout();
}

void GTextField::Setup_BeforeAdd(const ObjectData& d) {
    GObject::Setup_BeforeAdd(d);
    TextFormat f = ToTextFormat(d.format);
    TextLayoutHook& hook = GetTextLayoutHook();
    if (f.font.empty()) f.font = TextSettings::defaultFont();
    f.font = hook.ResolveFontName(*this, f.font);
    if (d.format.outline) f.outline = hook.ResolveOutlineWidth(*this, f.font, f.size, f.outline);
    format_ = f;
    autoSize_ = d.format.autoSize <= 4 ? static_cast<AutoSizeType>(d.format.autoSize) : AutoSizeType::Both;
    singleLine_ = d.format.singleLine;
    ubbEnabled_ = d.format.ubb;
    templateVarsEnabled = d.format.templateVars;
}

void GTextField::Setup_AfterAdd(const ObjectData& d) {
    GObject::Setup_AfterAdd(d);
    if (d.text) setText(*d.text);
    GetTextLayoutHook().AfterSetup(*this);
}

}  // namespace stalwyn::ui
