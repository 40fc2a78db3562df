#pragma once
// Filters of display objects. A filter hands itself to its target, which would draw into a
// texture first (painting mode) for the filter to work on; painting mode is switched off in this
// toolkit, so a filter records its settings and draws nothing of its own.
#include "platform/math/MathTypes.h"

namespace stalwyn::ui {

class DisplayObject;

class IFilter {
public:
    virtual ~IFilter() = default;
    DisplayObject* target() const { return target_; }
    /// Called by the display object that takes the filter (null when it lets it go).
    virtual void SetTarget(DisplayObject* target) { target_ = target; }
    virtual void Dispose() { SetTarget(nullptr); }

protected:
    DisplayObject* target_ = nullptr;
};

class BlurFilter final : public IFilter {
public:
    /// Blur radius in pixels.
    float blurSize = 1.0f;
    /// Asks the target for painting mode with room for the blur around it.
    void SetTarget(DisplayObject* target) override;
};

}  // namespace stalwyn::ui
