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
    // The end of the frame: a one-shot hook of the frame's last phase does the refresh.
    auto done = std::make_shared<engine::CompletionSource<bool>>();
    auto& engine = engine::Engine::Get();
    auto id = std::make_shared<engine::Engine::HookId>(0);
    *id = engine.AddHook(engine::FramePhase::EndOfFrame, [done, id] {
        engine::Engine::Get().RemoveHook(*id);
        if (done->isDone()) return;
        UIBlurManager::RefreshBlurLayer();
        done->SetResult(true);
    });
    co_await done;
}

}  // namespace stalwyn
