/*
 * Derives the corners of a map area from its centre and measures world positions against them.
 * Nothing is cached: a moved node or a changed offset or cellSize counts from the next call.
 */
#include "lua/libs/minimap/MapAreaControl.h"

#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn {

// Without a node the centre falls back to offset alone.
Vector3 MapAreaControl::CellPoint() const {
    return (node() != nullptr ? node()->position() : Vector3(0.0f)) + offset;
}

Vector3 MapAreaControl::LeftTopPoint() const {
    const Vector3 c = CellPoint();
    return {c.x - cellSize.x / 2, 0.0f, c.z + cellSize.y / 2};
}

Vector3 MapAreaControl::RightDownPoint() const {
    const Vector3 c = CellPoint();
    return {c.x + cellSize.x / 2, 0.0f, c.z - cellSize.y / 2};
}

Vector2 MapAreaControl::GetMapPosByVet3(float x, float, float z) const {
    const Vector3 leftTop = LeftTopPoint();
    return {x - leftTop.x, -(z - leftTop.z)};
}

// With cellSize (10, 20) centred on the origin, the top-left corner is (-5, 0, 10), so the origin
// maps to (5, 10) and the rate (0.5, 0.5).
Vector2 MapAreaControl::GetMapRate(float x, float y, float z) const {
    const Vector2 p = GetMapPosByVet3(x, y, z);
    return {p.x / cellSize.x, p.y / cellSize.y};
}

void RegisterMapAreaControlType() {
    reflect::Class<MapAreaControl>("MapAreaControl")
        .Base<engine::Component>()
        .Field("cellSize", &MapAreaControl::cellSize)
        .Field("offset", &MapAreaControl::offset)
        .Field("testPos", &MapAreaControl::testPos);
}

}  // namespace stalwyn
