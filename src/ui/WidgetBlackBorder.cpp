/*
 * Builds the letterbox view on top of the UI root and sizes its four bars from the current scale
 * and root size. The constructor makes the view, finds the images, then calculates and applies the
 * sizes. At most one pair of bars has thickness: side bars need a yScale of about 1, and there the
 * top and bottom bars are 0.
 */
#include "ui/WidgetBlackBorder.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Console.h"
#include "platform/math/Mathf.h"
#include "platform/engine/Node.h"
#include "platform/ui/display/Stage.h"
#include "platform/ui/display/UIContentScaler.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/elements/GImage.h"
#include "platform/ui/widgets/object/GRoot.h"
#include "ui/UIManager.h"

namespace stalwyn {

WidgetBlackBorder::WidgetBlackBorder() {
    auto& scaler = ui::Stage::inst().contentScaler();
    _designX = static_cast<float>(scaler.designResolutionX);
    _designY = static_cast<float>(scaler.designResolutionY);
    _maxDesignWidth = UIManager::MaxDesignWidth;

    view_ = std::dynamic_pointer_cast<ui::GComponent>(ui::UIPackage::CreateObject("BlackBorder", "Main"));
    if (!view_) {
        engine::Console::LogError("WidgetBlackBorder: UI package \"BlackBorder\" has no component \"Main\"; no letterbox bars");
        // view_ and the four images stay null here, so view() returns null.
        return;
    }
    view_->name = "BlackBorder";
    view_->displayObject()->setName("BlackBorder");
    view_->displayObject()->node()->setName("BlackBorder");
    view_->setSortingOrder(1000);
    // Lets input reach the UI below the full-screen view.
    view_->setTouchable(false);
    auto root = ui::GRoot::inst();
    root->AddChild(view_);
    view_->MakeFullScreen();

    // A missing child or one that is not an image gives null, which SetSize skips.
    auto image = [this](const char* name) { return std::dynamic_pointer_cast<ui::GImage>(view_->GetChild(name)); };
    _upImg = image("up");
    _downImg = image("down");
    _leftImg = image("left");
    _rightImg = image("right");

    const int height = CalculateHeight();
    const int width = CalculateWidth();
    const int designX = static_cast<int>(_designX);
    const int designY = static_cast<int>(_designY);
    SetSize(_upImg, designX, height);
    SetSize(_downImg, designX, height);
    SetSize(_leftImg, width, designY);
    SetSize(_rightImg, width, designY);
}

int WidgetBlackBorder::CalculateHeight() {
    const float yScale = ui::UIContentScaler::yScale;
    // With yScale 0.75 and a root height of 1200, each bar is 1200 x 0.25 x 0.5 = 150. A yScale
    // above 1 goes negative and is clamped to 0.
    if (engine::Mathf::Approximately(yScale, 1.0f)) return 0;
    const float rootHeight = ui::GRoot::inst()->height();
    return engine::Mathf::CeilToInt(std::max(0.0f, rootHeight * (1.0f - yScale) * 0.5f));
}

int WidgetBlackBorder::CalculateWidth() {
    const float rootWidth = ui::GRoot::inst()->width();
    // A root 2501 wide gives 101 x 0.5 = 50.5, rounded up to 51 so no gap is left; exactly 2400
    // gives 0.
    if (!engine::Mathf::Approximately(ui::UIContentScaler::yScale, 1.0f) || !(rootWidth > UIManager::MaxDesignWidth))
        return 0;
    return engine::Mathf::CeilToInt(std::max(0.0f, (rootWidth - UIManager::MaxDesignWidth) * 0.5f));
}

void WidgetBlackBorder::SetSize(const std::shared_ptr<ui::GImage>& image, int width, int height) {
    if (!image) return;
    image->SetSize(static_cast<float>(width), static_cast<float>(height));
    engine::Console::Log("WidgetBlackBorder " + image->name + "  width:" + std::to_string(width) +
                         "  height:" + std::to_string(height));
}

}  // namespace stalwyn
