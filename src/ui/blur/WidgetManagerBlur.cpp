// WidgetManager's blur entry points for the scripts.
#include <memory>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Engine.h"
#include "ui/WidgetManager.h"
#include "ui/blur/UIBlurManager.h"
#include "ui/blur/UiRoutines.h"

namespace stalwyn {

void WidgetManager::OnUITreeChanged() {
    if (UIBlurManager::IsOn()) UiRoutines::Start(UIBlurManager::OnBlurChange());
}

engine::Routine WidgetManager::RefreshBlurLayer() {
    // The end of the frame: work deferred to the frame's last phase does the refresh.
    auto done = std::make_shared<engine::CompletionSource<bool>>();
    engine::Engine::Get().Defer(engine::FramePhase::EndOfFrame, [done] {
        if (done->isDone()) return;
        UIBlurManager::RefreshBlurLayer();
        done->SetResult(true);
    });
    co_await done;
}

}  // namespace stalwyn
