#pragma once
// The UI toolkit's sounds and list rules as this system wants them, installed by the UI layer's
// Init: button clicks (grayed: the package variable "buttonNotClick"; otherwise the button's own
// sound event, else "buttonCheck", "buttonRadio" or "buttonCommond" by mode), combo-box
// drop-downs, transition sound items beginning with "event:/", and lists whose custom data says
// autoResize=true fitting their item count. Sounds go to the audio manager, or to the player a
// test installs.
#include <functional>
#include <optional>
#include <string>

namespace stalwyn::ui_sounds {

using Player = std::function<void(const std::optional<std::string>& soundEvent)>;

void Install();
void Uninstall();
/// Replaces where sound events go (null: the audio manager).
void SetPlayer(Player player);
void Play(const std::optional<std::string>& soundEvent);

}  // namespace stalwyn::ui_sounds
