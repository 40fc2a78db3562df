#pragma once
// Set-up of a text object from its package data. The text block of an object holds, in order:
//
//   font name (string ref), size (int16), colour (RGBA), align (byte), vertical align (byte),
//   line spacing (int16), letter spacing (int16), markup flag (bool), auto-size mode (byte),
//   underline, italic, bold, single line (bool each),
//   outline flag (bool) [then outline colour (RGBA), outline width (float)],
//   shadow flag (bool) [then shadow colour (RGBA), offset x, offset y (float each)],
//   template-variables flag (bool),
//   from package version 3 on: strikethrough (bool), face dilate, outline softness, underlay
//   softness (float each).
//
// The text itself is read separately (the object's text block, one string ref) once the object
// has been added to its parent. The UI layer hooks into three places: the font name (an empty
// name means the default font; a text's custom data may switch it to an engine dynamic font),
// the outline width (distance-field fonts take it on their own scale) and the moment after the
// object was added (a material from custom data).
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/text/ObjectBuffer.h"
#include "platform/ui/text/TextFormat.h"
#include "platform/ui/text/TextLayout.h"

namespace stalwyn::ui {

/// What the hooks learn of the object being set up.
struct TextObjectContext {
    /// The object's user data, when it is a text (custom data).
    std::optional<std::string> userData;
    /// The toolkit's text object, for hooks that need it (may be null).
    void* object = nullptr;
};

struct TextObjectSettings {
    TextFormat format;
    AutoSizeType autoSize = AutoSizeType::None;
    VertAlignType verticalAlign = VertAlignType::Top;
    bool ubbEnabled = false;
    bool singleLine = false;
    bool templateVars = false;
    std::optional<std::string> text;
};

class TextObjectSetup {
public:
    struct Hooks {
        /// May replace the font name (given after the default-font step).
        std::function<std::string(const TextObjectContext&, const std::string& fontName)> fontName;
        /// Converts an authored outline width for the font that the name step left.
        std::function<float(const std::string& fontName, int size, float authoredWidth)> outlineWidth;
        /// Runs after the object was added to its parent and its text was set.
        std::function<void(const TextObjectContext&)> afterAdded;
    };
    /// The hooks the UI layer installs (empty by default).
    static Hooks& hooks();

    /// Reads the text block at the buffer's position.
    static TextObjectSettings ReadTextBlock(ObjectBuffer& buffer, const TextObjectContext& context);
    /// Reads the object's text (one string ref) and runs the after-added hook.
    static std::optional<std::string> ReadText(ObjectBuffer& buffer, const TextObjectContext& context);
    /// Applies read settings to a layout.
    static void Apply(const TextObjectSettings& settings, TextLayout& layout);
};

}  // namespace stalwyn::ui
