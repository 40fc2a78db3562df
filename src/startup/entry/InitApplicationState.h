#pragma once
// Fourth start-up state: the application settings (frame rate, background running, screen
// sleep, render resolution), the UI scaling and camera, the base camera, the template scenes and
// the debug switches of the check-in reply.
#include <optional>

#include "startup/entry/StartGame.h"
#include "startup/entry/StartupState.h"

namespace stalwyn {

class InitApplicationState final : public StartupState {
public:
    /// The render resolution for a tier on a screen of `width` by `height`; none when it stays.
    struct Size {
        int width = 0;
        int height = 0;
    };
    static std::optional<Size> ResolutionForType(ResolutionType type, int width, int height);
    static void SetResolutionForType(ResolutionType type);

protected:
    void OnEnter() override;
};

}  // namespace stalwyn
