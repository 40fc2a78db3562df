#pragma once
// Fifth start-up state: loads the two UI packages the start-up screens need, "Update" and
// "BlackBorder", from the app's built-in resources, before any asset package is ready. A package
// already loaded is kept; one that cannot be loaded is logged and skipped.
//
// It also carries the agreement dialog ("mc_agreementTips" of "Update"), which nothing in the
// start-up opens: confirming it stores the preference "Privacy" = 1 and finishes the state,
// cancelling or closing it quits; its two links open the agreement texts of "Config.json" (from
// the streaming assets) in a second dialog ("mc_agreementContent").
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "startup/entry/StartupState.h"

namespace stalwyn {

namespace ui {
class GComponent;
class GTextField;
}  // namespace ui

class PrivacyState final : public StartupState {
public:
    static constexpr const char* PrivacyPrefsString = "Privacy";

    /// The built-in package description "<name>_fui", or none with why in `problem` ("not
    /// found", "not a regular file", "outside the content folder", ...).
    static std::optional<std::vector<uint8_t>> LoadBuiltinDescription(const std::string& packageName,
                                                                      std::string* problem = nullptr);

    /// Titles and texts of the two agreement links, read from "Config.json".
    struct UserConfig {
        std::string UserTitle1, UserContent1, UserTitle2, UserContent2;
    };

    /// Shows the agreement dialog on the UI root; nothing when "Update" has no such component.
    void OpenUpdatePrivacy();
    /// A click on an agreement link: "1" and "2" show that agreement's text instead of the dialog.
    void YiSiOnLink(const std::string& linkData);
    /// Disposes the two dialogs.
    void Exit() override;

    const std::shared_ptr<ui::GComponent>& privacyDialog() const { return privacyDialog_; }
    const std::shared_ptr<ui::GComponent>& contentDialog() const { return ContentDialog_; }
    const UserConfig& userConfig() const { return userConfig_; }

protected:
    void OnEnter() override;

private:
    engine::Routine PackageRoutine();
    void SetPrivacyWidgetComponent();
    void ReadUserConfig(const std::optional<std::string>& text);

    std::shared_ptr<ui::GComponent> privacyDialog_;
    std::shared_ptr<ui::GComponent> ContentDialog_;
    UserConfig userConfig_;
    std::shared_ptr<ui::GTextField> text_title_;
    std::shared_ptr<ui::GTextField> mc_textContent_;
    /// Lets a read that finishes after the state went tell that it did.
    std::shared_ptr<PrivacyState*> self_ = std::make_shared<PrivacyState*>(this);

public:
    ~PrivacyState() override;
};

}  // namespace stalwyn
