#pragma once
// The UI root: the component on the stage that every view is added to. Its size is the design
// space: ceil(stage size / scale factor), scaled by the content scaler's factor.
#include <memory>

#include "platform/ui/display/UIContentScaler.h"
#include "platform/ui/widgets/GComponent.h"

namespace stalwyn::ui {

class GRoot : public GComponent {
public:
    /// The root of the current stage, created with it.
    static std::shared_ptr<GRoot> inst();
    static bool exists();

    /// Sets the design resolution of the stage's content scaler and applies it.
    void SetContentScaleFactor(int designX, int designY,
                               UIContentScaler::ScreenMatchMode match = UIContentScaler::ScreenMatchMode::MatchWidthOrHeight);
    float contentScaleFactor() const;
    /// Sizes and scales the root for the factor (the scaler calls it after each apply).
    void ApplyContentScaleFactor(float factor);
};

}  // namespace stalwyn::ui
