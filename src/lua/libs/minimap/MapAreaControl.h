#pragma once
// A rectangular minimap area in the world: centred at the node's position plus `offset`,
// cellSize.x wide along world x and cellSize.y deep along world z. Positions map to distances
// right of and below its top-left corner, or to rates 0..1 across it.
#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn {

class MapAreaControl : public engine::Component {
public:
    MapAreaControl() : Component("MapAreaControl") {}

    Vector2 cellSize{1.0f, 1.0f};
    Vector3 offset{0.0f};
    /// Only drawn by editors.
    Vector3 testPos{0.0f};

    Vector3 CellPoint() const;
    Vector3 LeftTopPoint() const;
    Vector3 RightDownPoint() const;
    Vector2 GetMapPosByVet3(float x, float y, float z) const;
    Vector2 GetMapRate(float x, float y, float z) const;
};

/// Registers MapAreaControl for content: `cellSize`, `offset` and `testPos`.
void RegisterMapAreaControlType();

}  // namespace stalwyn
