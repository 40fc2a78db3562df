#pragma once
// Fits a UI node's size to its content along each axis: left alone (Unconstrained), to the
// content's minimum, or to its preferred size. The content's sizes come from the node's display
// object through a provider the UI layer installs; the fitted size goes back through a setter.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::eventsystem {

class LayoutSizeFitter : public engine::Component {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    struct ContentSizes {
        Vector2 minimum{0.0f};
        Vector2 preferred{0.0f};
    };

    LayoutSizeFitter() : engine::Component("LayoutSizeFitter") {}

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    /// Where the sizes come from and where the fitted size goes.
    std::function<ContentSizes()> content;
    std::function<Vector2()> currentSize;
    std::function<void(Vector2)> setSize;

    /// Fits now; also runs every LateUpdate while enabled. Returns the size it set (the current
    /// size when nothing is fitted or no provider is installed).
    Vector2 SetLayout();

protected:
    void LateUpdate() override { SetLayout(); }
};

}  // namespace stalwyn::eventsystem
