#pragma once
// A node of the display tree: geometry, visibility, touchability and draw order, an optional
// engine scene node that mirrors it, and the UI object it belongs to.
//
// A disposed display object stays valid memory: it reports isDisposed, leaves its parent, has no
// listeners and ignores further changes to its tree.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/ui/display/Affine2D.h"
#include "platform/ui/events/EventDispatcher.h"
#include "platform/ui/text/MeshGraphics.h"

namespace stalwyn::engine {
class Node;
}

namespace stalwyn::ui {

class Container;
class Stage;
class GObject;
class IFilter;

class DisplayObject : public EventDispatcher {
public:
    using Ptr = std::shared_ptr<DisplayObject>;

    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name);

    // --- geometry (parent space, pixels, y down) ----------------------------------------------
    float x() const { return x_; }
    float y() const { return y_; }
    void SetXY(float x, float y);
    float width() const { return width_; }
    float height() const { return height_; }
    virtual void SetSize(float width, float height);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void SetScale(float sx, float sy);
    /// Degrees, clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees);
    /// Normalised pivot: rotation and scale happen about (pivotX x width, pivotY x height).
    float pivotX() const { return pivotX_; }
    float pivotY() const { return pivotY_; }
    void SetPivot(float px, float py);

    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a; }
    bool visible() const { return visible_; }
    void setVisible(bool v);
    bool touchable() const { return touchable_; }
    void setTouchable(bool t);

    /// Draw order the stage assigns, counted from 1 in drawing order; 0 when not drawn (not on
    /// the stage or hidden). The stage assigns again in the frame after anything that can change
    /// the orders (children, their order, visibility) changed; an order set here on an object on
    /// the stage lasts until then.
    int renderingOrder() const { return renderingOrder_; }
    void setRenderingOrder(int order);
    /// Another display object whose rendering order counts as this one's.
    std::weak_ptr<DisplayObject> orderTarget;
    /// 0 when its scene node exists and is inactive; else the order target's rendering order;
    /// else its own when not 0; else, for a container, that of its first child; else 0.
    int effectiveSortingOrder() const;

    // --- tree ------------------------------------------------------------------------------------
    Container* parent() const { return parent_; }
    std::shared_ptr<Container> parentShared() const;
    Stage* stage() const;
    bool onStage() const { return stage() != nullptr; }
    void RemoveFromParent();
    /// True when this is `ancestor` or below it.
    bool IsDescendantOf(const DisplayObject* ancestor) const;

    /// The UI object this display object belongs to (defined with the UI objects).
    std::shared_ptr<GObject> gOwner() const;
    /// Set by the UI object that owns this display object.
    void setGOwner(std::weak_ptr<EventDispatcher> owner) { gOwner_ = std::move(owner); }

    // --- coordinates -------------------------------------------------------------------------------
    Affine2D localMatrix() const;
    /// Local to stage.
    Affine2D globalMatrix() const;
    Vector2 LocalToGlobal(Vector2 p) const { return globalMatrix().Apply(p); }
    Vector2 GlobalToLocal(Vector2 p) const { return globalMatrix().Inverse().Apply(p); }

    /// The deepest touchable display object under `local` (this object's space), or null.
    virtual DisplayObject* HitTest(Vector2 local);
    /// Whether `local` lies in this object's own hit area (its rectangle, edges included).
    bool HitTestSelf(Vector2 local) const {
        return local.x >= 0 && local.y >= 0 && local.x <= width_ && local.y <= height_;
    }

    // --- engine node -------------------------------------------------------------------------------
    /// The scene node mirroring this object, created on first use under the parent's node.
    std::shared_ptr<engine::Node> node();
    bool hasNode() const { return node_ != nullptr; }
    const std::shared_ptr<engine::Node>& nodeIfAny() const { return node_; }

    // --- drawing -----------------------------------------------------------------------------------
    /// The mesh graphics that draw this object, when it has one (text fields).
    MeshGraphics* graphics = nullptr;
    /// The material values this object draws with: its graphics' when it has graphics.
    MaterialPropertyBlock& materialValues() { return graphics ? graphics->properties : ownValues_; }
    /// Glow: each graphics update sets "_AlphaMaskThread" to 0.99 (on) or 0.01 (off).
    bool Glow() const { return _glow; }
    virtual void setGlow(bool glow) { _glow = glow; }
    /// What the stage does for every drawn object each frame: its per-draw material values.
    void UpdateGraphicsValues();
    /// UpdateGraphicsValues when the values it writes may differ from what it last wrote (its
    /// glow or the graphics it draws with changed since, or it never wrote them).
    void RefreshGraphicsValues() {
        if (&materialValues() != valuesBlock_ || _glow != valuesGlow_) UpdateGraphicsValues();
    }

    /// Painting mode (drawing the object into a texture first, for filters) is switched off:
    /// every request only writes "进入绘画模式" and the object's name to the engine log.
    void EnterPaintingMode();
    void EnterPaintingMode(int requestorId, const Rect* extend, float resolutionScale = 1.0f);
    void LeavePaintingMode(int requestorId) { (void)requestorId; }
    /// 0: never drawn into a texture.
    int paintingMode() const { return 0; }
    /// The filter, which the object hands itself to; replacing it disposes the old one.
    const std::shared_ptr<IFilter>& filter() const { return filter_; }
    void setFilter(std::shared_ptr<IFilter> filter);

    // --- life --------------------------------------------------------------------------------------
    void Dispose();
    bool isDisposed() const { return disposed_; }
    /// This object as a container, or null.
    Container* asContainer() const { return asContainer_; }

    void CollectBubblePath(BubblePath& path) override;

protected:
    virtual void OnDispose() {}
    virtual void OnSizeChanged() {}
    void SyncNode();

    /// This object as the stage (set by Stage), so finding the stage needs no cast.
    Stage* asStage_ = nullptr;
    /// Its place, size, transform, visibility or touchability changed: the parent's hit test
    /// reads it again.
    void HitAreaChanged();
    /// What decides the draw orders below its stage changed (children, their drawing order,
    /// visibility): the stage assigns them again in its next tick.
    void DrawOrdersChanged();

private:
    friend class Container;
    friend class Stage;

    std::string name_;
    float x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0, pivotX_ = 0, pivotY_ = 0;
    float alpha_ = 1;
    /// This object as a container (set by Container), so hit tests need no cast.
    Container* asContainer_ = nullptr;
    bool visible_ = true;
    bool touchable_ = true;
    bool disposed_ = false;
    int renderingOrder_ = 0;
    Container* parent_ = nullptr;
    std::weak_ptr<EventDispatcher> gOwner_;
    std::shared_ptr<engine::Node> node_;
    bool _glow = false;
    MaterialPropertyBlock ownValues_;
    /// What UpdateGraphicsValues last wrote to: the block and the glow it wrote for.
    const MaterialPropertyBlock* valuesBlock_ = nullptr;
    bool valuesGlow_ = false;
    std::shared_ptr<IFilter> filter_;
};

}  // namespace stalwyn::ui
