#pragma once
// The UI root: the component on the stage that every view is added to. Its size is the design
// space: ceil(stage size / scale factor), scaled by the content scaler's factor. It also shows
// pop-ups (drop-down lists, menus): a touch that begins outside a pop-up and outside the object
// it was opened from closes it.
#include <memory>
#include <vector>

#include "platform/ui/display/UIContentScaler.h"
#include "platform/ui/widgets/object/GComponent.h"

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

    // --- pop-ups -------------------------------------------------------------------------------
    /// Shows `popup` on top, below `target` (at the last touch when null). Touches on the target
    /// leave the pop-up to the target (a combo box closes its own list).
    void ShowPopup(const GObject::Ptr& popup, const GObject* target = nullptr);
    /// Closes `popup`, or every pop-up when null.
    void HidePopup(const GObject* popup = nullptr);
    bool hasAnyPopup() const;
    bool IsPopupShowing(const GObject* popup) const;

    // --- modal windows -------------------------------------------------------------------------
    /// Puts the modal layer (root-sized, taking every touch) right under the top-most showing
    /// modal window, or takes it away when none shows. Windows call it when shown or hidden.
    void AdjustModalLayer();
    /// The layer while a modal window shows; null otherwise.
    std::shared_ptr<GComponent> modalLayer() const;

private:
    /// Installed on the stage with the root: closes pop-ups a touch begins outside of.
    void CheckPopups(EventContext& context);
    struct Popup {
        GObject::Ptr object;
        std::weak_ptr<GObject> target;
    };
    std::vector<Popup> popups_;
    std::shared_ptr<GComponent> modalLayer_;
};

}  // namespace stalwyn::ui
