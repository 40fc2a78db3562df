/*
 * Wraps an engine texture at its full size and tells release listeners once, before letting go of
 * the texture.
 */
#include "platform/ui/package/NTexture.h"

#include <exception>

#include "platform/device/Console.h"
#include "platform/engine/Texture2D.h"

namespace stalwyn::ui {

NTexture::NTexture(std::shared_ptr<engine::Texture2D> texture) : native_(std::move(texture)) {
    if (native_) {
        width = native_->width();
        height = native_->height();
        region = Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
    }
}

void NTexture::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    // Moved to a local list so that a listener may add another without disturbing this loop;
    // disposed_ is already set, so a nested Dispose returns at once.
    auto listeners = std::move(onRelease_);
    onRelease_.clear();
    for (auto& l : listeners) {
        try {
            l(this);
        } catch (const std::exception& e) {
            engine::Console::LogException(e);
        }
    }
    native_.reset();
}

}  // namespace stalwyn::ui
