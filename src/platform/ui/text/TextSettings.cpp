/*
 * Keeps the text settings in one function-local static, created on first use, which the accessors
 * hand out by reference and font lookup reads.
 */
#include "platform/ui/text/TextSettings.h"

namespace stalwyn::ui {

namespace {
struct State {
    std::string defaultFont;
    float contentScaleFactor = 1.0f;
    TextSettings::FontResolver resolver;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

std::string& TextSettings::defaultFont() { return S().defaultFont; }
float& TextSettings::contentScaleFactor() { return S().contentScaleFactor; }
void TextSettings::SetFontResolver(FontResolver resolver) { S().resolver = std::move(resolver); }

std::shared_ptr<BaseFont> TextSettings::GetFont(const std::string& name) {
    if (!S().resolver) return nullptr;
    return S().resolver(name.empty() ? S().defaultFont : name);
}

// Assigns into the same object, so references handed out earlier stay valid and now read the
// defaults.
void TextSettings::Reset() { S() = State{}; }

}  // namespace stalwyn::ui
