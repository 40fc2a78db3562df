/*
 * Keeps one process-wide selection behind static methods, holding its nodes weakly so that a
 * selection never keeps them alive.
 */
#include "platform/ui/events/CanvasEventSystem.h"

#include "platform/engine/Node.h"

namespace stalwyn::ui {

namespace {
struct State {
    bool exists = false;
    std::optional<CanvasEventSystem::Selection> selection;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

bool CanvasEventSystem::exists() {
    return S().exists;
}

void CanvasEventSystem::SetExists(bool e) {
    S().exists = e;
    // Otherwise the old selection would reappear when the system exists again.
    if (!e) S().selection.reset();
}

std::optional<CanvasEventSystem::Selection> CanvasEventSystem::selected() {
    auto& s = S();
    // A dead element is only hidden here; the stored record stays until it is replaced or cleared.
    if (!s.exists || !s.selection || !engine::IsAlive(s.selection->element)) return std::nullopt;
    return s.selection;
}

void CanvasEventSystem::Select(const std::shared_ptr<engine::Node>& element, const std::shared_ptr<engine::Node>& canvas,
                               int canvasSortingOrder) {
    S().selection = Selection{element, canvas, canvasSortingOrder};
}

void CanvasEventSystem::ClearSelection() {
    S().selection.reset();
}

}  // namespace stalwyn::ui
