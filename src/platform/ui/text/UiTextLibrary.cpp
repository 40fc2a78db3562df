/*
 * Builds the library record once, on the first call, and returns that same object on later calls.
 */
#include "platform/ui/text/UiTextLibrary.h"

#include "platform/ui/text/RegisterTextLua.h"

namespace stalwyn::ui {

const engine::Library& UiTextLibrary() {
    static const engine::Library library{
        .name = "ui/text",
        .registerTypes = &stalwyn::RegisterUiTextLua,
    };
    return library;
}

}  // namespace stalwyn::ui
