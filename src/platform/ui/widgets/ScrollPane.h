#pragma once
// The scrolling state of a component: view size, content size and scroll position, clamped to
// what the content allows; a change raises onScroll on the owner.
#include "platform/engine/MathTypes.h"

namespace stalwyn::ui {

class GComponent;

class ScrollPane {
public:
    explicit ScrollPane(GComponent* owner) : owner_(owner) {}

    float viewWidth = 0, viewHeight = 0;
    float contentWidth = 0, contentHeight = 0;
    float posX() const { return posX_; }
    float posY() const { return posY_; }
    void SetPos(float x, float y);
    void setPosX(float x) { SetPos(x, posY_); }
    void setPosY(float y) { SetPos(posX_, y); }
    float percX() const;
    float percY() const;
    void SetContentSize(float w, float h);
    void SetViewSize(float w, float h);
    void ScrollTop() { SetPos(posX_, 0); }
    void ScrollBottom() { SetPos(posX_, contentHeight); }

private:
    GComponent* owner_;
    float posX_ = 0, posY_ = 0;
};

}  // namespace stalwyn::ui
