/*
 * Gives scripts access to a node's rect transform through plain floats. Every call looks the
 * transform up with RectOf, so a dead node throws, while a live node without a rect transform
 * makes getters return zeros and setters do nothing. Position and size functions view each axis as
 * a min edge plus a span, both given as an anchor part and an offset part: MoveAxis changes the
 * edge and SizeAxis the span. The combined functions are built on the single ones or on these
 * helpers.
 */
#include "lua/libs/transform/RectTransformStaticFunctions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/RectTransform.h"

namespace stalwyn {
namespace {

using F = RectTransformStaticFunctions;
using engine::RectTransform;

/// The node's rect transform; null when it has none. A null or destroyed node is an error.
std::shared_ptr<RectTransform> RectOf(const F::NodePtr& node) {
    if (!engine::IsAlive(node))
        throw std::invalid_argument("RectTransformStaticFunctions: node is null or destroyed");
    return node->GetComponent<RectTransform>();
}

/// Moves one axis (0: x, 1: y) to the position (anchor min, offset min), keeping its size.
void MoveAxis(RectTransform& r, int axis, float anchorMin, float offsetMin) {
    // Both differences are taken before anything is written, because the min values they are
    // measured from change below. Anchors 0.2 to 0.5 moved to 0.4 become 0.4 to 0.7, and offsets
    // 10 to 60 moved to 0 become 0 to 50.
    const float da = anchorMin - r.anchorMin[axis];
    const float dof = offsetMin - r.offsetMin[axis];
    r.anchorMin[axis] += da;
    r.anchorMax[axis] += da;
    r.offsetMin[axis] += dof;
    r.offsetMax[axis] += dof;
}

// Sets one axis' span by placing the max edge relative to the min edge, which stays put, so the
// position getters return the same values afterwards. With anchorMin 0.25 and offsetMin 10, spans
// of 0.5 and 100 give anchorMax 0.75 and offsetMax 110.
void SizeAxis(RectTransform& r, int axis, float anchorSpan, float offsetSpan) {
    r.anchorMax[axis] = r.anchorMin[axis] + anchorSpan;
    r.offsetMax[axis] = r.offsetMin[axis] + offsetSpan;
}

}  // namespace

// The node needs a rect transform, but the parent only has to be alive. A null parent is ignored,
// so this call cannot detach a node.
void F::SetParent(const NodePtr& node, const NodePtr& parent) {
    auto r = RectOf(node);
    if (!r || !engine::IsAlive(parent)) return;
    node->SetParent(parent, true);
}

void F::GetRectSize(const NodePtr& node, float& width, float& height) {
    // Cleared before the lookup, so the outputs are defined even when RectOf finds no transform or
    // throws. The other getters follow the same order.
    width = height = 0.0f;
    if (auto r = RectOf(node)) {
        const Vector2 s = r->rectSize();
        width = s.x, height = s.y;
    }
}

void F::GetDeltaSize(const NodePtr& node, float& width, float& height) {
    width = height = 0.0f;
    if (auto r = RectOf(node)) {
        const Vector2 s = r->sizeDelta();
        width = s.x, height = s.y;
    }
}

void F::SetDeltaSize(const NodePtr& node, float width, float height) {
    if (auto r = RectOf(node)) r->setSizeDelta({width, height});
}

void F::GetAnchoredPosition(const NodePtr& node, float& x, float& y) {
    x = y = 0.0f;
    if (auto r = RectOf(node)) {
        const Vector2 p = r->anchoredPosition();
        x = p.x, y = p.y;
    }
}

void F::SetAnchoredPosition(const NodePtr& node, float x, float y) {
    if (auto r = RectOf(node)) r->setAnchoredPosition({x, y});
}

void F::GetPivotPosition(const NodePtr& node, float& x, float& y) {
    x = y = 0.0f;
    if (auto r = RectOf(node)) x = r->pivot.x, y = r->pivot.y;
}

void F::SetPivotPosition(const NodePtr& node, float x, float y) {
    if (auto r = RectOf(node)) r->setPivot({x, y});
}

void F::GetAnchor(const NodePtr& node, float& minX, float& minY, float& maxX, float& maxY) {
    minX = minY = maxX = maxY = 0.0f;
    if (auto r = RectOf(node)) minX = r->anchorMin.x, minY = r->anchorMin.y, maxX = r->anchorMax.x, maxY = r->anchorMax.y;
}

// Writes the anchors alone. The offsets keep their numbers, so use SetAnchorAndOffset when both
// have to change.
void F::SetAnchor(const NodePtr& node, float minX, float minY, float maxX, float maxY) {
    if (auto r = RectOf(node)) {
        r->anchorMin = {minX, minY};
        r->anchorMax = {maxX, maxY};
    }
}

void F::GetOffset(const NodePtr& node, float& minX, float& minY, float& maxX, float& maxY) {
    minX = minY = maxX = maxY = 0.0f;
    if (auto r = RectOf(node)) minX = r->offsetMin.x, minY = r->offsetMin.y, maxX = r->offsetMax.x, maxY = r->offsetMax.y;
}

void F::SetOffset(const NodePtr& node, float minX, float minY, float maxX, float maxY) {
    if (auto r = RectOf(node)) {
        r->offsetMin = {minX, minY};
        r->offsetMax = {maxX, maxY};
    }
}

// The order is four anchor values and then four offsets, unlike GetPosition and GetSize, which
// pair anchor and offset for each axis.
void F::GetAnchorAndOffset(const NodePtr& node, float& aMinX, float& aMinY, float& aMaxX, float& aMaxY,
                           float& oMinX, float& oMinY, float& oMaxX, float& oMaxY) {
    GetAnchor(node, aMinX, aMinY, aMaxX, aMaxY);
    GetOffset(node, oMinX, oMinY, oMaxX, oMaxY);
}

void F::SetAnchorAndOffset(const NodePtr& node, float aMinX, float aMinY, float aMaxX, float aMaxY,
                           float oMinX, float oMinY, float oMaxX, float oMaxY) {
    SetAnchor(node, aMinX, aMinY, aMaxX, aMaxY);
    SetOffset(node, oMinX, oMinY, oMaxX, oMaxY);
}

void F::GetPosition(const NodePtr& node, float& anchorMinX, float& offsetMinX, float& anchorMinY,
                    float& offsetMinY) {
    GetXPosition(node, anchorMinX, offsetMinX);
    GetYPosition(node, anchorMinY, offsetMinY);
}

// Takes its values in the order GetPosition returns them, so a stored position can be passed
// straight back. The max edges move along, which keeps the size, whereas SetAnchor and SetOffset
// write each edge as given.
void F::SetPosition(const NodePtr& node, float anchorMinX, float offsetMinX, float anchorMinY,
                    float offsetMinY) {
    if (auto r = RectOf(node)) {
        MoveAxis(*r, 0, anchorMinX, offsetMinX);
        MoveAxis(*r, 1, anchorMinY, offsetMinY);
    }
}

void F::GetXPosition(const NodePtr& node, float& anchorMinX, float& offsetMinX) {
    anchorMinX = offsetMinX = 0.0f;
    if (auto r = RectOf(node)) anchorMinX = r->anchorMin.x, offsetMinX = r->offsetMin.x;
}

void F::GetYPosition(const NodePtr& node, float& anchorMinY, float& offsetMinY) {
    anchorMinY = offsetMinY = 0.0f;
    if (auto r = RectOf(node)) anchorMinY = r->anchorMin.y, offsetMinY = r->offsetMin.y;
}

void F::SetXPosition(const NodePtr& node, float anchorMinX, float offsetMinX) {
    if (auto r = RectOf(node)) MoveAxis(*r, 0, anchorMinX, offsetMinX);
}

void F::SetYPosition(const NodePtr& node, float anchorMinY, float offsetMinY) {
    if (auto r = RectOf(node)) MoveAxis(*r, 1, anchorMinY, offsetMinY);
}

// Shifts both offsets by the same amount, so anchors and size stay: x offsets 10 to 60 moved by 5
// become 15 to 65. The move is relative, so repeated calls add up.
void F::TranslatePixels(const NodePtr& node, float x, float y) {
    if (auto r = RectOf(node)) {
        r->offsetMin += Vector2(x, y);
        r->offsetMax += Vector2(x, y);
    }
}

void F::GetSize(const NodePtr& node, float& anchorX, float& offsetX, float& anchorY, float& offsetY) {
    GetWidth(node, anchorX, offsetX);
    GetHeight(node, anchorY, offsetY);
}

// Expects spans, not max edges, in the order GetSize returns them.
void F::SetSize(const NodePtr& node, float anchorX, float offsetX, float anchorY, float offsetY) {
    if (auto r = RectOf(node)) {
        SizeAxis(*r, 0, anchorX, offsetX);
        SizeAxis(*r, 1, anchorY, offsetY);
    }
}

void F::GetWidth(const NodePtr& node, float& anchorX, float& offsetX) {
    anchorX = offsetX = 0.0f;
    // The offset part can be negative: anchors 0.25 to 0.75 with offsets 10 and -10 give an anchor
    // part of 0.5 and an offset part of -20.
    if (auto r = RectOf(node)) anchorX = r->anchorMax.x - r->anchorMin.x, offsetX = r->offsetMax.x - r->offsetMin.x;
}

void F::GetHeight(const NodePtr& node, float& anchorY, float& offsetY) {
    anchorY = offsetY = 0.0f;
    if (auto r = RectOf(node)) anchorY = r->anchorMax.y - r->anchorMin.y, offsetY = r->offsetMax.y - r->offsetMin.y;
}

void F::SetWidth(const NodePtr& node, float anchorX, float offsetX) {
    if (auto r = RectOf(node)) SizeAxis(*r, 0, anchorX, offsetX);
}

void F::SetHeight(const NodePtr& node, float anchorY, float offsetY) {
    if (auto r = RectOf(node)) SizeAxis(*r, 1, anchorY, offsetY);
}

// Sets the node's z rotation to the signed angle from (bx, by) to (ex, ey). The dot product gives
// the size of the angle, the sign of the cross product its direction: from (1, 0) to (0, 1) is 90,
// the reverse is -90. The result replaces the local rotation, with x and y set to 0, and is not
// added to it.
void F::SetZRotation(const NodePtr& node, float bx, float by, float ex, float ey) {
    auto r = RectOf(node);
    if (!r) return;
    const double d = std::sqrt((double(bx) * bx + double(by) * by) * (double(ex) * ex + double(ey) * ey));
    double angle = 0.0;
    // If either vector has no length, d is 0, the division is skipped and the angle stays 0. The
    // clamp matters because rounding can push the quotient just past 1 or -1, where acos returns
    // NaN.
    if (d >= 1e-15) angle = std::acos(std::clamp((double(bx) * ex + double(by) * ey) / d, -1.0, 1.0)) * 57.29578;
    // Only a negative cross product flips the sign, so exactly opposite vectors such as (1, 0) and
    // (-1, 0), with a cross product of 0, give 180 and not -180.
    if (double(bx) * ey - double(by) * ex < 0.0) angle = -angle;
    node->setLocalEulerAngles({0.0f, 0.0f, static_cast<float>(angle)});
}

}  // namespace stalwyn
