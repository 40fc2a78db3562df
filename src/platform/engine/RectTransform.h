#pragma once
// The engine's UI layout rectangle of a node: per axis an anchor pair (fractions of the parent's
// rectangle) and an offset pair (pixels from those anchors), plus a pivot. The anchored position
// (the pivot relative to the anchors' reference point) and the size delta follow from them:
//   offsetMin = anchoredPosition - sizeDelta * pivot
//   offsetMax = anchoredPosition + sizeDelta * (1 - pivot)
// The rectangle's size is the parent's size times the anchor span plus the size delta; a node
// without a rect-transform parent counts as a parent of size 0.
#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::engine {

class RectTransform final : public Component {
public:
    RectTransform() : Component("RectTransform") {}

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 offsetMin{0.0f, 0.0f};
    Vector2 offsetMax{0.0f, 0.0f};
    Vector2 pivot{0.5f, 0.5f};

    Vector2 anchoredPosition() const { return offsetMin + sizeDelta() * pivot; }
    void setAnchoredPosition(Vector2 p);
    Vector2 sizeDelta() const { return offsetMax - offsetMin; }
    void setSizeDelta(Vector2 size);
    /// Keeps the anchored position: the offsets move around the pivot.
    void setPivot(Vector2 p);
    /// Width and height of the rectangle.
    Vector2 rectSize() const;
};

}  // namespace stalwyn::engine
