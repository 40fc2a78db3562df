#pragma once
// A line through a list of points, drawn as a ribbon of a width along it.
#include <vector>

#include "platform/render/Renderer.h"

namespace stalwyn::render {

enum class LineAlignment { View = 0, TransformZ = 1 };
enum class LineTextureMode { Stretch = 0, Tile = 1 };

class LineRenderer : public Renderer {
public:
    LineRenderer() : Renderer("LineRenderer") {}

    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Grows with points at the origin or drops the last points; negative counts are taken as 0.
    void setPositionCount(int count);
    /// Out-of-range indices are logged and ignored.
    void SetPosition(int index, Vector3 position);
    /// The origin for an out-of-range index (logged).
    Vector3 GetPosition(int index) const;
    /// Replaces all points (and the count).
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& GetPositions() const { return positions_; }

    /// Points in world space, or in the node's space.
    bool useWorldSpace = true;
    /// Joins the last point back to the first.
    bool loop = false;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    LineAlignment alignment = LineAlignment::View;
    LineTextureMode textureMode = LineTextureMode::Stretch;

    /// The points in world space, grown by half the widest width.
    Bounds bounds() const override;

private:
    std::vector<Vector3> positions_;
};

}  // namespace stalwyn::render
