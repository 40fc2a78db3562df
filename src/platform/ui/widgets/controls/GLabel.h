#pragma once
// A component with a title (its child "title", a text) and an icon (its child "icon", a loader).
#include "platform/ui/widgets/object/GComponent.h"

namespace stalwyn::ui {

class GTextField;
class GLoader;

class GLabel : public GComponent {
public:
    virtual std::string title() const;
    virtual void setTitle(const std::string& t);
    std::string text() const { return title(); }
    void setText(const std::string& t) { setTitle(t); }
    std::string icon() const;
    void setIcon(const std::string& url);
    Rgba titleColor() const;
    void setTitleColor(Rgba c);

    std::shared_ptr<GTextField> titleObject() const;
    std::shared_ptr<GLoader> iconObject() const;

    void Setup_AfterAdd(const ObjectData& data) override;

protected:
    std::string title_;
};

}  // namespace stalwyn::ui
