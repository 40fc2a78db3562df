/*
 * Plugs this layer's behaviour into static hooks of the UI toolkit: click sounds, transition
 * sounds, list fitting and a text filter for rich text fields. Sounds from the hooks all pass
 * through Play, which hands them to the player in Slot if one is set and otherwise to the audio
 * manager. The list and text hooks act only on objects whose custom data asks for it. Install and
 * Uninstall must cover the same set of hooks, since a hook left behind would keep pointing into
 * this code.
 */
#include "ui/views/UiSounds.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <exception>

#include "core/log/Log.h"
#include "lua/libs/audio/AudioManager.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/states/Controller.h"
#include "platform/ui/widgets/controls/GButton.h"
#include "platform/ui/widgets/controls/GComboBox.h"
#include "platform/device/Console.h"
#include "platform/ui/widgets/scrolling/GList.h"
#include "platform/ui/widgets/textfields/GRichTextField.h"
#include "platform/ui/widgets/states/Transition.h"
#include "ui/WidgetManager.h"
#include "ui/views/TextSpaceProcessor.h"

namespace stalwyn::ui_sounds {

namespace {

// A function-local static, built on first use, so a player can be set before Install runs.
Player& Slot() {
    static Player player;
    return player;
}

bool IsTrue(const std::optional<std::string>& value) {
    // The length check rejects padded values such as "true " before anything is copied; upper and
    // lower case are both accepted.
    if (!value || value->size() != 4) return false;
    std::string lower = *value;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "true";
}

void ButtonClick(ui::GButton& button) {
    bool grayed = button.grayed();
    // A controller named "grayed" overrides the button's own flag in both directions: page 1 means
    // grayed, any other page means not.
    if (auto c = button.GetController("grayed")) grayed = c->selectedIndex() == 1;
    if (grayed) {
        Play(ui::UIPackage::GetVar("buttonNotClick"));
        return;
    }
    if (!button.sound.empty()) {
        // An exception from the button's own sound event is logged and ends here, so it does not
        // reach the code that raised the click.
        try {
            Play(button.sound);
        } catch (const std::exception& e) {
            Log::LogError("Gbutton", e.what());
        }
        return;
    }
    // These names are lookup keys for the package variables and must match them letter for letter,
    // "buttonCommond" included.
    const char* variable = button.mode == ui::GButton::ButtonMode::Check   ? "buttonCheck"
                           : button.mode == ui::GButton::ButtonMode::Radio ? "buttonRadio"
                                                                  : "buttonCommond";
    Play(ui::UIPackage::GetVar(variable));
}

void ListCountSet(ui::GList& list) {
    if (!IsTrue(WidgetManager::GetCustomData(&list, WidgetManager::kAutoResizeKey))) return;
    // A virtual list is measured by its item count, because its children are not one per item.
    list.ResizeToFit(list.isVirtual() ? list.numItems() : list.numChildren(), 0);
}

/// "numspace" custom data spaces out the numbers of a rich text field.
std::string NumSpace(ui::GRichTextField& field, const std::string& text) {
    const auto value = WidgetManager::GetCustomData(&field, WidgetManager::kNumSpaceKey);
    if (!value) return text;
    // UBB is switched on before the value is parsed, so it stays on even if the value is then
    // refused.
    if (!field.ubbEnabled()) {
        engine::Console::LogWarning("custom numspace data must active ubb ability");
        field.setUbbEnabled(true);
    }
    int size = 0;
    const char* begin = value->data();
    const char* end = begin + value->size();
    const auto [ptr, ec] = std::from_chars(begin, end, size);
    // The whole value must be a number that fits an int: "8" passes, while "8px", an empty value
    // and an overflowing one leave the text unchanged.
    if (ec != std::errc() || ptr != end) {
        engine::Console::LogWarning("custom numspace data match failed");
        return text;
    }
    if (size < 1) return text;
    engine::Console::Log("numspace pre  " + text);
    std::string result = TextSpaceProcessor(size).Process(text);
    engine::Console::Log("numspace after   " + result);
    return result;
}

}  // namespace

void SetPlayer(Player player) {
    Slot() = std::move(player);
}

void Play(const std::optional<std::string>& soundEvent) {
    // Only a missing event is dropped here; an empty string is still passed on.
    if (!soundEvent) return;
    if (auto& player = Slot()) {
        player(soundEvent);
        return;
    }
    // Without an audio manager the sound is silently skipped.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundEvent);
}

void Install() {
    ui::GButton::clickSound = &ButtonClick;
    ui::GComboBox::clickSound = [](ui::GComboBox& box) {
        if (!box.sound.empty()) Play(box.sound);
    };
    ui::Transition::soundHook = [](const std::string& sound, float) {
        if (sound.starts_with("event:/")) Play(sound);
    };
    ui::GList::onItemCountSet = &ListCountSet;
    ui::GRichTextField::textFilter = &NumSpace;
}

void Uninstall() {
    ui::GButton::clickSound = nullptr;
    ui::GComboBox::clickSound = nullptr;
    ui::Transition::soundHook = nullptr;
    ui::GList::onItemCountSet = nullptr;
    ui::GRichTextField::textFilter = nullptr;
    // The player goes too, so a replacement must be set again after an Uninstall; Install leaves
    // the slot alone.
    Slot() = nullptr;
}

}  // namespace stalwyn::ui_sounds
