/*
 * Keeps one process-wide hook in a function-local static and answers with a stateless null hook
 * while that pointer is empty.
 */
#include "platform/ui/TextLayoutHook.h"

namespace stalwyn::ui {

namespace {
std::shared_ptr<TextLayoutHook>& Installed() {
    static std::shared_ptr<TextLayoutHook> hook;
    return hook;
}
}  // namespace

// The reference owns nothing; SetTextLayoutHook may release the object behind it, so fetch it anew
// for each use.
TextLayoutHook& GetTextLayoutHook() {
    static NullTextLayoutHook none;
    auto& h = Installed();
    return h ? *h : none;
}

void SetTextLayoutHook(std::shared_ptr<TextLayoutHook> hook) {
    Installed() = std::move(hook);
}

}  // namespace stalwyn::ui
