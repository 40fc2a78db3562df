#include "platform/ui/UiToolkitLibrary.h"

#include "platform/ui/display/Stage.h"

namespace stalwyn::ui {

const engine::Library& UiToolkitLibrary() {
    static const engine::Library library{
        .name = "ui",
        // The toolkit's one tick: touches, timers, transitions and the display tree's update.
        .ticks = {{engine::FramePhase::UI, &Stage::FrameTick, "stage"}},
    };
    return library;
}

}  // namespace stalwyn::ui
