/*
 * Stores a line's points with checked access by index and computes the world-space box that
 * encloses the drawn ribbon.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"

namespace stalwyn::render {

void LineRenderer::setPositionCount(int count) {
    positions_.resize(static_cast<size_t>(std::max(0, count)), Vector3(0.0f));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    // With 3 positions the valid indices are 0 to 2; the count must be raised with
    // setPositionCount before writing index 3.
    if (index < 0 || index >= positionCount()) {
        engine::Console::LogError("LineRenderer.SetPosition: index " + std::to_string(index) +
                                  " is outside the " + std::to_string(positionCount()) +
                                  " positions");
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        engine::Console::LogError("LineRenderer.GetPosition: index " + std::to_string(index) +
                                  " is outside the " + std::to_string(positionCount()) +
                                  " positions");
        return Vector3(0.0f);
    }
    return positions_[static_cast<size_t>(index)];
}

Bounds LineRenderer::bounds() const {
    const engine::Node* n = node();
    if (n == nullptr) return Bounds();
    if (positions_.empty()) return EmptyBounds();
    auto world = [&](Vector3 p) { return useWorldSpace ? p : n->TransformPoint(p); };
    // Starts from the first point rather than a default box, which could pull in space the line
    // never touches. A looped line needs nothing extra, since its closing segment lies between two
    // enclosed points.
    Bounds b(world(positions_.front()), Vector3(0.0f));
    for (const auto& p : positions_) b.Encapsulate(world(p));
    // Widths 0.2 and 0.5 with multiplier 2 give 0.5 * 2 * 0.5 = 0.5, added on every axis because
    // the ribbon may face any way.
    const float halfWidth =
        0.5f * std::abs(widthMultiplier) * std::max(std::abs(startWidth), std::abs(endWidth));
    b.extents += Vector3(halfWidth);
    return b;
}

}  // namespace stalwyn::render
