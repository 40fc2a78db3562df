#pragma once
// A text with markup (links, sizes, colours). Link clicks raise onClickLink with the link's
// target; a text filter installed by the layer above may rewrite the text after the template
// variables and before the markup is parsed.
#include <functional>

#include "platform/ui/widgets/textfields/GTextField.h"

namespace stalwyn::ui {

class GRichTextField : public GTextField {
public:
    using TextFilter = std::function<std::string(GRichTextField& field, const std::string& text)>;
    /// Applied to every rich text's display text; null for none.
    static inline TextFilter textFilter;

    std::string displayText() const override;
    /// What a click on a link does: onClickLink with the link's target as data.
    void ClickLink(const std::string& href);
    std::shared_ptr<EventListener> onClickLink() { return GetListener("onClickLink"); }
};

}  // namespace stalwyn::ui
