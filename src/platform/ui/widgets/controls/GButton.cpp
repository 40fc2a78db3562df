/*
 * Turns touches and clicks into button state, and keeps that state in step with a related
 * controller. Touches only change the shown page; the click listener leads to OnClick, which
 * applies the mode. Selection flows both ways: setSelected moves the related controller, and
 * HandleControllerChanged takes the controller's page back into selected_.
 */
#include "platform/ui/widgets/controls/GButton.h"

#include <exception>

#include "platform/device/Console.h"
#include "platform/ui/events/EventTypes.h"
#include "platform/ui/widgets/states/Controller.h"
#include "platform/ui/widgets/textfields/GTextField.h"

namespace stalwyn::ui {

void GButton::ConstructExtension(const ComponentData& d) {
    // A stored mode above 2 is not in the enum and falls back to Common.
    mode = d.buttonMode <= 2 ? static_cast<ButtonMode>(d.buttonMode) : ButtonMode::Common;
    sound = d.sound;
    soundVolumeScale = d.soundVolume;
    buttonController_ = GetController("button");
    // The button owns these listeners, so they hold it weakly; a shared pointer would keep it
    // alive for good.
    std::weak_ptr<GButton> weak = std::static_pointer_cast<GButton>(shared_from_this());
    // Registered first, so the button's own handling runs before the scripts' listeners.
    AddEventListener(events::kTouchBegin, [weak](EventContext& c) {
        if (auto b = weak.lock()) {
            b->down_ = true;
            b->SetState(kDown);
            c.CaptureTouch();
        }
    });
    AddEventListener(events::kTouchEnd, [weak]() {
        if (auto b = weak.lock(); b && b->down_) {
            b->down_ = false;
            // A selected button returns to "down" after the touch, not to "up".
            b->SetState(b->selected_ ? kDown : kUp);
        }
    });
    AddEventListener(events::kClick, [weak]() {
        if (auto b = weak.lock()) b->OnClick();
    });
}

void GButton::SetState(const char* page) {
    if (buttonController_) buttonController_->setSelectedPage(page);
}

void GButton::setSelected(bool s) {
    if (mode == ButtonMode::Common || selected_ == s) return;
    // Stored before the controller moves, so a call back into HandleControllerChanged finds
    // nothing left to change.
    selected_ = s;
    SetState(s ? kDown : kUp);
    if (!selectedTitle.empty()) {
        // Writes to the text child directly, leaving title_ intact for when the button is
        // deselected.
        if (auto t = titleObject()) t->setText(s ? selectedTitle : title_);
    }
    if (auto c = related_.lock()) {
        if (s) c->setSelectedPageId(relatedPageId);
        else if (mode == ButtonMode::Check && c->selectedPageId() == relatedPageId) c->SetSelectedIndexSilently(c->previsousIndex());
    }
}

void GButton::setRelatedController(const std::shared_ptr<Controller>& c) {
    related_ = c;
}

void GButton::FireClick() {
    BubbleEvent(events::kClick);
}

void GButton::OnClick() {
    if (clickSound) {
        try {
            clickSound(*this);
        } catch (const std::exception& e) {
            // A failing sound hook is logged and the click still takes effect.
            engine::Console::LogException(e);
        }
    }
    if (grayed() || !changeStateOnClick) return;
    if (mode == ButtonMode::Check) {
        setSelected(!selected_);
        DispatchEvent(events::kChanged);
    } else if (mode == ButtonMode::Radio) {
        // Clicking a radio button that is already selected neither deselects it nor raises the
        // event.
        if (!selected_) {
            setSelected(true);
            DispatchEvent(events::kChanged);
        }
    } else if (auto c = related_.lock()) {
        c->setSelectedPageId(relatedPageId);
    }
}

void GButton::HandleControllerChanged(Controller* controller) {
    GLabel::HandleControllerChanged(controller);
    if (auto c = related_.lock(); c && c.get() == controller && mode != ButtonMode::Common) {
        const bool s = c->selectedPageId() == relatedPageId;
        if (s != selected_) {
            selected_ = s;
            SetState(s ? kDown : kUp);
        }
    }
}

void GButton::Setup_AfterAdd(const ObjectData& d) {
    GLabel::Setup_AfterAdd(d);
    if (d.selected) setSelected(true);
    if (!d.relatedController.empty() && parent()) {
        setRelatedController(parent()->GetController(d.relatedController));
        relatedPageId = d.relatedPage;
        // relatedPageId must be set by now, since the comparison uses it. The controller's page
        // overrides the stored selected flag for check and radio buttons.
        if (auto c = related_.lock()) HandleControllerChanged(c.get());
    }
}

}  // namespace stalwyn::ui
