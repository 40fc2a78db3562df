/*
 * Forwards title and icon to the children named "title" and "icon", looked up on each call. A
 * missing child, or one of another type, makes setters skip it and getters return a fallback.
 */
#include "platform/ui/widgets/controls/GLabel.h"

#include "platform/ui/widgets/elements/GLoader.h"
#include "platform/ui/widgets/textfields/GTextField.h"

namespace stalwyn::ui {

std::shared_ptr<GTextField> GLabel::titleObject() const {
    return std::dynamic_pointer_cast<GTextField>(GetChild("title"));
}

std::shared_ptr<GLoader> GLabel::iconObject() const {
    return std::dynamic_pointer_cast<GLoader>(GetChild("icon"));
}

std::string GLabel::title() const {
    if (auto t = titleObject()) return t->text();
    return title_;
}

void GLabel::setTitle(const std::string& t) {
    // Remembered even without a text child, so title() can still return it.
    title_ = t;
    if (auto field = titleObject()) field->setText(t);
}

std::string GLabel::icon() const {
    auto l = iconObject();
    return l ? l->url() : std::string();
}

void GLabel::setIcon(const std::string& url) {
    if (auto l = iconObject()) l->setUrl(url);
}

Rgba GLabel::titleColor() const {
    auto t = titleObject();
    return t ? t->color() : 0x000000FF;
}

void GLabel::setTitleColor(Rgba c) {
    if (auto t = titleObject()) t->setColor(c);
}

void GLabel::Setup_AfterAdd(const ObjectData& d) {
    GComponent::Setup_AfterAdd(d);
    if (!d.title.empty()) setTitle(d.title);
    // Applied after title, so it wins when both are present, and it may set an empty text.
    if (d.text) setTitle(*d.text);
    if (!d.icon.empty()) setIcon(d.icon);
}

}  // namespace stalwyn::ui
