#pragma once
// The scripts' placement of engine UI rectangles. Per axis, a "position" is the pair (anchor min,
// offset min) and a "size" the pair (anchor span, offset span): setting a position moves the
// rectangle without resizing it, setting a size keeps its minimum corner. A node without a rect
// transform makes setters do nothing and getters give zeros; a null or destroyed node is an error.
#include <memory>

#include "platform/engine/Node.h"

namespace stalwyn {

class RectTransformStaticFunctions {
public:
    using NodePtr = std::shared_ptr<engine::Node>;

    static void SetParent(const NodePtr& node, const NodePtr& parent);
    static void GetRectSize(const NodePtr& node, float& width, float& height);
    static void GetDeltaSize(const NodePtr& node, float& width, float& height);
    static void SetDeltaSize(const NodePtr& node, float width, float height);
    static void GetAnchoredPosition(const NodePtr& node, float& x, float& y);
    static void SetAnchoredPosition(const NodePtr& node, float x, float y);
    static void GetPivotPosition(const NodePtr& node, float& x, float& y);
    static void SetPivotPosition(const NodePtr& node, float x, float y);
    static void GetAnchor(const NodePtr& node, float& minX, float& minY, float& maxX, float& maxY);
    static void SetAnchor(const NodePtr& node, float minX, float minY, float maxX, float maxY);
    static void GetOffset(const NodePtr& node, float& minX, float& minY, float& maxX, float& maxY);
    static void SetOffset(const NodePtr& node, float minX, float minY, float maxX, float maxY);
    static void GetAnchorAndOffset(const NodePtr& node, float& aMinX, float& aMinY, float& aMaxX,
                                   float& aMaxY, float& oMinX, float& oMinY, float& oMaxX, float& oMaxY);
    static void SetAnchorAndOffset(const NodePtr& node, float aMinX, float aMinY, float aMaxX,
                                   float aMaxY, float oMinX, float oMinY, float oMaxX, float oMaxY);
    static void GetPosition(const NodePtr& node, float& anchorMinX, float& offsetMinX,
                            float& anchorMinY, float& offsetMinY);
    static void SetPosition(const NodePtr& node, float anchorMinX, float offsetMinX, float anchorMinY,
                            float offsetMinY);
    static void GetXPosition(const NodePtr& node, float& anchorMinX, float& offsetMinX);
    static void GetYPosition(const NodePtr& node, float& anchorMinY, float& offsetMinY);
    static void SetXPosition(const NodePtr& node, float anchorMinX, float offsetMinX);
    static void SetYPosition(const NodePtr& node, float anchorMinY, float offsetMinY);
    static void TranslatePixels(const NodePtr& node, float x, float y);
    static void GetSize(const NodePtr& node, float& anchorX, float& offsetX, float& anchorY, float& offsetY);
    static void SetSize(const NodePtr& node, float anchorX, float offsetX, float anchorY, float offsetY);
    static void GetWidth(const NodePtr& node, float& anchorX, float& offsetX);
    static void GetHeight(const NodePtr& node, float& anchorY, float& offsetY);
    static void SetWidth(const NodePtr& node, float anchorX, float offsetX);
    static void SetHeight(const NodePtr& node, float anchorY, float offsetY);
    /// Local Euler angles (0, 0, the signed angle from the begin to the end vector).
    static void SetZRotation(const NodePtr& node, float beginX, float beginY, float endX, float endY);
};

}  // namespace stalwyn
