/*
 * Stores only anchors, offsets and pivot; setters first read the derived position or size, then
 * rewrite both offsets from it.
 */
#include "platform/engine/RectTransform.h"

#include "platform/engine/Node.h"

namespace stalwyn::engine {

void RectTransform::setAnchoredPosition(Vector2 p) {
    const Vector2 move = p - anchoredPosition();
    offsetMin += move;
    offsetMax += move;
}

// Resizes around the pivot: position 10, size 100 and pivot 0.5 give offsets -40 and 60.
void RectTransform::setSizeDelta(Vector2 size) {
    const Vector2 position = anchoredPosition();
    offsetMin = position - size * pivot;
    offsetMax = position + size * (Vector2(1.0f) - pivot);
}

void RectTransform::setPivot(Vector2 p) {
    const Vector2 position = anchoredPosition();
    const Vector2 size = sizeDelta();
    pivot = p;
    offsetMin = position - size * pivot;
    offsetMax = position + size * (Vector2(1.0f) - pivot);
}

Vector2 RectTransform::rectSize() const {
    Vector2 parentSize(0.0f);
    if (Node* n = node(); n && n->parent())
        if (auto parentRect = n->parent()->GetComponent<RectTransform>()) parentSize = parentRect->rectSize();
    // Parent width 200, anchors 0 to 1 and size delta -20 give 180.
    return parentSize * (anchorMax - anchorMin) + sizeDelta();
}

}  // namespace stalwyn::engine
