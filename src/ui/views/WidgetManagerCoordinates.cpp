// Screen, stage, root and world positions, respecting a symmetric safe area.
#include "platform/render/pipeline/Camera.h"
#include "platform/device/Screen.h"
#include "platform/ui/display/Stage.h"
#include "platform/ui/widgets/object/GObject.h"
#include "platform/ui/widgets/object/GRoot.h"
#include "ui/WidgetManager.h"

namespace stalwyn {

namespace {

// One snapshot of the sizes a conversion needs: W and H are the screen, safeW and safeH the safe
// area in the same pixels, rootW and rootH the UI root in its own units.
struct Frame {
    float W, H, safeW, safeH, rootW, rootH;
};

Frame Current() {
    const Vector2 safe = WidgetManager::GetSafeAreaSize();
    auto root = ui::GRoot::inst();
    // Without a root its size is zero, so conversions towards the root yield zero and
    // WidgetToScreenPosition returns early instead of dividing by it.
    return Frame{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()), safe.x, safe.y,
                 root ? root->width() : 0.0f, root ? root->height() : 0.0f};
}

}  // namespace

Vector2 WidgetManager::GetSafeAreaSize() {
    const auto custom = ui::Stage::inst().GetCustomSafeAreaInfo();
    // The custom area counts only when both sides are positive; otherwise the whole screen is
    // used.
    if (custom.x > 0 && custom.y > 0) return {custom.x, custom.y};
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

Vector2 WidgetManager::ScreenToWidgetPosition(float x, float y) {
    const Frame f = Current();
    if (f.safeW <= 0 || f.safeH <= 0) return Vector2(0.0f);
    // Takes off the left margin, scales to root units and flips y, which grows upwards on screen
    // and downwards in widgets. With a 2400x1080 screen, a 2200x1080 safe area and an 1100x540
    // root, (1300, 270) becomes (600, 405).
    return {(x - (f.W - f.safeW) * 0.5f) * f.rootW / f.safeW, (f.H - (f.H - f.safeH) * 0.5f - y) * f.rootH / f.safeH};
}

Vector2 WidgetManager::WidgetToScreenPosition(float x, float y) {
    const Frame f = Current();
    if (f.rootW <= 0 || f.rootH <= 0) return Vector2(0.0f);
    // The exact inverse of ScreenToWidgetPosition: with the same sizes, (600, 405) goes back to
    // (1300, 270). Change both together.
    return {(f.W - f.safeW) * 0.5f + x * f.safeW / f.rootW, f.H - (f.H - f.safeH) * 0.5f - y * f.safeH / f.rootH};
}

Vector2 WidgetManager::GetGlobalToLocal(float x, float y) {
    const Frame f = Current();
    if (f.safeW <= 0 || f.safeH <= 0) return Vector2(0.0f);
    // Unlike ScreenToWidgetPosition this does not flip y, so the input must already be measured
    // from the top.
    return {(x - (f.W - f.safeW) * 0.5f) * f.rootW / f.safeW, (y - (f.H - f.safeH) * 0.5f) * f.rootH / f.safeH};
}

Vector2 WidgetManager::GetWorldToSelfWidgetPos(float x, float y, float z) {
    auto camera = engine::Camera::main();
    if (!camera) return {0.0f, 0.0f};
    const auto screen = camera->WorldToScreenPoint(Vector3(x, y, z));
    return ScreenToWidgetPosition(screen.x, screen.y);
}

Vector3 WidgetManager::GetWidgetToWorldPos(float x, float y, float distance) {
    auto camera = engine::Camera::main();
    if (!camera) return Vector3(0.0f);
    const Vector2 screen = WidgetToScreenPosition(x, y);
    // `distance` is passed as the z of the screen point and sets the depth of the result.
    const auto world = camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, distance));
    return world;
}

bool WidgetManager::IsLocalPositionInWidgetObject(float x, float y, const ui::GObject* object) {
    if (!object) return false;
    // Expects a position in the object's own coordinates; all four edges count as inside.
    return x >= 0 && x <= object->width() && y >= 0 && y <= object->height();
}

Vector2 WidgetManager::Bezier2(Vector2 p0, Vector2 p1, Vector2 p2, float t) {
    const float u = 1.0f - t;
    // The weights add up to 1, and t = 0 gives p0 while t = 1 gives p2. For (0,0), (10,20), (20,0)
    // and t = 0.5 the result is (10,10). t is not clamped.
    return {u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y};
}

}  // namespace stalwyn
