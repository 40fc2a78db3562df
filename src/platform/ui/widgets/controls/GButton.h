#pragma once
// A button: common, check or radio. A click toggles a check button, selects a radio button,
// moves the related controller to the button's page and asks the click-sound hook to sound. Its
// own controller "button", when the component has one, shows "down" while pressed or selected
// and "up" otherwise.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/widgets/controls/GLabel.h"

namespace stalwyn::ui {

class GButton : public GLabel {
public:
    enum class ButtonMode : uint8_t { Common = 0, Check = 1, Radio = 2 };

    static constexpr const char* kUp = "up";
    static constexpr const char* kDown = "down";

    /// Called on every click before the button's own handling; the layer above plays sounds.
    using ClickSound = std::function<void(GButton& button)>;
    static inline ClickSound clickSound;

    ButtonMode mode = ButtonMode::Common;
    bool changeStateOnClick = true;
    /// Sound event name and its volume scale.
    std::string sound;
    float soundVolumeScale = 1;
    std::string selectedTitle;
    std::string selectedIcon;

    bool selected() const { return selected_; }
    /// Changes the state without onChanged.
    void setSelected(bool s);
    std::shared_ptr<Controller> relatedController() const { return related_.lock(); }
    void setRelatedController(const std::shared_ptr<Controller>& c);
    std::string relatedPageId;

    /// What a click on the button does.
    void FireClick();
    std::shared_ptr<EventListener> onChanged() { return GetListener("onChanged"); }

    void ConstructExtension(const ComponentData& data) override;
    void Setup_AfterAdd(const ObjectData& data) override;
    void HandleControllerChanged(Controller* controller) override;

private:
    void SetState(const char* page);
    void OnClick();
    bool selected_ = false;
    bool down_ = false;
    std::weak_ptr<Controller> related_;
    std::shared_ptr<Controller> buttonController_;
};

}  // namespace stalwyn::ui
