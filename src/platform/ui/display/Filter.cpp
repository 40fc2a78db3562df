/*
 * Moves a blur filter's painting mode request from its old target to its new one, including to
 * null on disposal.
 */
#include "platform/ui/display/Filter.h"

#include "platform/ui/display/DisplayObject.h"

namespace stalwyn::ui {

void BlurFilter::SetTarget(DisplayObject* target) {
    if (target_ && target_ != target) target_->LeavePaintingMode(1);
    target_ = target;
    if (target_) {
        // A blurSize of 3 gives {-3, -3, 6, 6}.
        const Rect margin{-blurSize, -blurSize, 2 * blurSize, 2 * blurSize};
        target_->EnterPaintingMode(1, &margin);
    }
}

}  // namespace stalwyn::ui
