/*
 * Keeps one render target and one flag in a function-local static, so all callers of these static
 * methods share them. Asking for the target makes it when the slot is empty, and releasing it
 * empties the slot again.
 */
#include "rendering/RtManager.h"

#include "platform/engine/Screen.h"

namespace stalwyn::rendering {

namespace {
struct State {
    std::shared_ptr<engine::RenderTexture> halfScreen;
    bool needRenderScreenBroken = false;
};
State& S() {
    static State state;  // emptied at shutdown (ReleaseCachedRt_HalfScreen)
    return state;
}
}  // namespace

bool RtManager::NeedRenderScreenBroken() { return S().needRenderScreenBroken; }
void RtManager::setNeedRenderScreenBroken(bool value) { S().needRenderScreenBroken = value; }

void RtManager::CreateCachedRt_HalfScreen() {
    if (S().halfScreen) return;
    // Whole-number division rounds down: a 1125 pixel wide screen gives a target 562 wide.
    auto rt = std::make_shared<engine::RenderTexture>(engine::Screen::width() / 2, engine::Screen::height() / 2, 0,
                                                      engine::RenderTextureFormat::Default);
    rt->filterMode = engine::FilterMode::Bilinear;
    rt->Create();
    S().halfScreen = std::move(rt);
}

std::shared_ptr<engine::RenderTexture> RtManager::GetCachedRt_HalfScreen() {
    CreateCachedRt_HalfScreen();
    return S().halfScreen;
}

void RtManager::ReleaseCachedRt_HalfScreen() {
    if (!S().halfScreen) return;
    // Callers may still hold the shared pointer, so dropping this reference alone might not free
    // the target; it is released explicitly first.
    S().halfScreen->Release();
    S().halfScreen.reset();
}

bool RtManager::HasCachedRt_HalfScreen() { return S().halfScreen != nullptr; }

}  // namespace stalwyn::rendering
