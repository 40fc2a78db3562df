/*
 * Keeps a scroll position inside the range the content leaves beyond the view. Both resize methods
 * end in SetPos, which clamps, stores and notifies.
 */
#include "platform/ui/widgets/ScrollPane.h"

#include <algorithm>

#include "platform/ui/widgets/GComponent.h"

namespace stalwyn::ui {

void ScrollPane::SetPos(float x, float y) {
    x = std::clamp(x, 0.0f, std::max(0.0f, contentWidth - viewWidth));
    y = std::clamp(y, 0.0f, std::max(0.0f, contentHeight - viewHeight));
    // An unchanged position raises no event.
    if (x == posX_ && y == posY_) return;
    posX_ = x;
    posY_ = y;
    if (owner_) owner_->DispatchEvent("onScroll");
}

float ScrollPane::percX() const {
    // The range is zero or negative when the content fits; returning 0 then avoids dividing by
    // zero.
    const float range = contentWidth - viewWidth;
    return range > 0 ? posX_ / range : 0.0f;
}

float ScrollPane::percY() const {
    const float range = contentHeight - viewHeight;
    return range > 0 ? posY_ / range : 0.0f;
}

void ScrollPane::SetContentSize(float w, float h) {
    contentWidth = w;
    contentHeight = h;
    // Re-clamps the old position, so shrinking content can scroll the pane and raise onScroll.
    SetPos(posX_, posY_);
}

void ScrollPane::SetViewSize(float w, float h) {
    viewWidth = w;
    viewHeight = h;
    SetPos(posX_, posY_);
}

}  // namespace stalwyn::ui
