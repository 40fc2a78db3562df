#pragma once
// Settings of the text path that other parts of the toolkit and the UI layer own: the default
// font name, the content scale factor, and the font lookup by name. The UI layer installs its
// font registry as the resolver; without one, no font resolves and texts draw nothing.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/text/BaseFont.h"

namespace stalwyn::ui {

class TextSettings {
public:
    using FontResolver = std::function<std::shared_ptr<BaseFont>(const std::string& name)>;

    /// The toolkit's default font name ("" until the UI layer sets it).
    static std::string& defaultFont();
    /// The stage's content scale factor (fonts that keep crisp render at it); 1 by default.
    static float& contentScaleFactor();

    static void SetFontResolver(FontResolver resolver);
    /// The font for a name (the default font name when `name` is empty); nullptr without resolver.
    static std::shared_ptr<BaseFont> GetFont(const std::string& name);

    /// Restores the defaults and removes the resolver (shutdown and tests).
    static void Reset();
};

}  // namespace stalwyn::ui
