/*
 * Reads the data by the type it holds, without parsing: the text "5" gives the number 0, true
 * gives 1.
 */
#include "platform/ui/events/EventContext.h"

namespace stalwyn::ui {

std::string EventContext::dataText() const {
    if (const auto* s = std::get_if<std::string>(&data)) return *s;
    return {};
}

double EventContext::dataNumber() const {
    if (const auto* d = std::get_if<double>(&data)) return *d;
    if (const auto* b = std::get_if<bool>(&data)) return *b ? 1.0 : 0.0;
    return 0.0;
}

}  // namespace stalwyn::ui
