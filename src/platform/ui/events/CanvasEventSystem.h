#pragma once
// The engine's canvas UI event system as far as touch arbitration needs it: whether one exists,
// and the element it has selected with the canvas above that element and the canvas's sorting
// order. The engine side (or a test) records a selection; the UI layer reads it.
#include <memory>
#include <optional>

namespace stalwyn::engine {
class Node;
}

namespace stalwyn::ui {

class CanvasEventSystem {
public:
    struct Selection {
        std::weak_ptr<engine::Node> element;
        /// The canvas above the element; expired when the element has none.
        std::weak_ptr<engine::Node> canvas;
        int canvasSortingOrder = 0;
    };

    static bool exists();
    static void SetExists(bool exists);
    /// The selected element, when the system exists and its element is still alive.
    static std::optional<Selection> selected();
    static void Select(const std::shared_ptr<engine::Node>& element, const std::shared_ptr<engine::Node>& canvas,
                       int canvasSortingOrder);
    static void ClearSelection();
};

}  // namespace stalwyn::ui
