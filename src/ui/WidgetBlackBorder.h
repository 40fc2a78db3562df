#pragma once
// The letterbox bars: component "Main" of UI package "BlackBorder" over the whole root, with its
// image children "up", "down", "left" and "right" sized to the screen area outside the design
// band. Sized once, when it is made; later screen changes do not resize it.
#include <memory>
#include <string>

namespace stalwyn::ui {
class GComponent;
class GImage;
}

namespace stalwyn {

class WidgetBlackBorder {
public:
    /// Builds and sizes the bars. Without the package or its component it logs an error and
    /// makes no bars; missing bar images are skipped.
    WidgetBlackBorder();

    /// 0 when yScale is approximately 1, else ceil(max(0, root height x (1 - yScale) x 0.5)).
    static int CalculateHeight();
    /// 0 unless yScale is approximately 1 and the root is wider than 2400; then
    /// ceil(max(0, (root width - 2400) x 0.5)).
    static int CalculateWidth();
    /// Sizes one bar and logs "WidgetBlackBorder {name}  width:{w}  height:{h}".
    static void SetSize(const std::shared_ptr<ui::GImage>& image, int width, int height);

    const std::shared_ptr<ui::GComponent>& view() const { return view_; }

private:
    float _designX = 0, _designY = 0;
    float _maxDesignWidth = 2400.0f;
    std::shared_ptr<ui::GComponent> view_;
    std::shared_ptr<ui::GImage> _upImg, _downImg, _leftImg, _rightImg;
};

}  // namespace stalwyn
