/*
 * Produces the text the layout measures, with the shared filter applied last, and turns link
 * clicks into bubbling events.
 */
#include "platform/ui/widgets/textfields/GRichTextField.h"

#include "platform/ui/events/EventTypes.h"

namespace stalwyn::ui {

std::string GRichTextField::displayText() const {
    std::string t = ApplyTemplateVars(text_);
    // The filter sees variable values, not their placeholders. UpdateLayout calls this method, so
    // a filter that sets a new text on the field would start another layout from inside the
    // current one.
    if (textFilter) t = textFilter(const_cast<GRichTextField&>(*this), t);
    return t;
}

void GRichTextField::ClickLink(const std::string& href) {
    BubbleEvent(events::kClickLink, href);
}

}  // namespace stalwyn::ui
