#pragma once
// The UI object: what packages build and scripts hold. It owns a display object in the display
// tree, carries its id, name, geometry, user-data slot and state, belongs to a component, and
// gives listener objects per event type (onClick, onTouchBegin, ...).
//
// A disposed object stays valid memory: it reports isDisposed, has left its parent and its
// display tree, and ignores further changes.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/ui/display/DisplayObject.h"
#include "platform/ui/events/EventListener.h"
#include "platform/ui/package/PackageModel.h"

namespace stalwyn::ui {

class GComponent;
class GGroup;
class GRoot;
class Controller;
class PackageItem;

/// How an object follows another (its parent by default) when that one resizes.
enum class RelationType {
    Width = 0,        // own width changes with the target's width
    Height = 1,       // own height changes with the target's height
    Size = 2,         // both
    RightRight = 3,   // keeps its distance to the target's right edge
    BottomBottom = 4, // keeps its distance to the target's bottom edge
};

class GObject : public EventDispatcher {
public:
    using Ptr = std::shared_ptr<GObject>;

    GObject();
    ~GObject() override;
    bool isUiObject() const override { return true; }

    /// Creates the display object; call once after construction (the factory does).
    void Init();

    std::string id;
    std::string name;
    /// The user-data slot. A text holds custom data (key=value entries).
    std::any data;
    /// The slot as a text, or null when it holds something else.
    const std::string* dataText() const { return std::any_cast<std::string>(&data); }

    const std::shared_ptr<DisplayObject>& displayObject() const { return displayObject_; }
    GComponent* parent() const { return parent_; }
    std::shared_ptr<GComponent> parentShared() const;
    std::shared_ptr<PackageItem> packageItem;
    /// "ui://" URL of the item it was built from; empty otherwise.
    std::string resourceURL() const;

    // --- geometry --------------------------------------------------------------------------------
    float x() const { return x_; }
    float y() const { return y_; }
    void SetXY(float x, float y);
    void setX(float x) { SetXY(x, y_); }
    void setY(float y) { SetXY(x_, y); }
    float width() const { return width_; }
    float height() const { return height_; }
    void SetSize(float w, float h);
    void setWidth(float w) { SetSize(w, height_); }
    void setHeight(float h) { SetSize(width_, h); }
    float sourceWidth = 0, sourceHeight = 0;
    float initWidth = 0, initHeight = 0;
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void SetScale(float sx, float sy);
    float pivotX() const { return pivotX_; }
    float pivotY() const { return pivotY_; }
    bool pivotAsAnchor() const { return pivotAsAnchor_; }
    void SetPivot(float px, float py, bool asAnchor = false);
    float rotation() const { return rotation_; }
    void setRotation(float degrees);
    float alpha() const { return alpha_; }
    void setAlpha(float a);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    bool touchable() const { return touchable_; }
    void setTouchable(bool t);
    bool grayed() const { return grayed_; }
    virtual void setGrayed(bool g) { grayed_ = g; }
    /// Children with a sorting order above 0 stay after the others, in ascending order.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);
    GGroup* group() const { return group_.lock().get(); }
    void setGroup(const std::shared_ptr<GGroup>& g);
    bool dontUpdateBlurLayer() const { return dontUpdateBlurLayer_; }
    virtual void setDontUpdateBlurLayer(bool v) { dontUpdateBlurLayer_ = v; }
    /// Whether it is shown by its group and controller gears as well as its own flag.
    bool internalVisible() const;
    /// Brings the display object's visibility in line with internalVisible.
    void ApplyVisible();

    void AddRelation(const std::shared_ptr<GObject>& target, RelationType type);
    void RemoveRelation(const GObject* target, RelationType type);
    /// Drops every relation this object follows.
    void ClearRelations() { relations_.clear(); }
    /// The relations as an object of their own (for scripts): obj.relations:Add(target, type).
    std::shared_ptr<class Relations> relations();
    /// Sizes this object to the target (its parent when null) and keeps following it.
    void MakeFullScreen();

    // --- tree and coordinates -------------------------------------------------------------------------
    void RemoveFromParent();
    bool onStage() const { return displayObject_ && displayObject_->onStage(); }
    GRoot* root() const;
    Vector2 LocalToGlobal(Vector2 p) const;
    Vector2 GlobalToLocal(Vector2 p) const;
    /// From this object's space to `target`'s (the root when null).
    Vector2 TransformPoint(Vector2 p, const GObject* target) const;

    // --- events ------------------------------------------------------------------------------------
    std::shared_ptr<EventListener> GetListener(const std::string& type);
    std::shared_ptr<EventListener> onClick() { return GetListener("onClick"); }
    std::shared_ptr<EventListener> onRightClick() { return GetListener("onRightClick"); }
    std::shared_ptr<EventListener> onTouchBegin() { return GetListener("onTouchBegin"); }
    std::shared_ptr<EventListener> onTouchMove() { return GetListener("onTouchMove"); }
    std::shared_ptr<EventListener> onTouchEnd() { return GetListener("onTouchEnd"); }
    std::shared_ptr<EventListener> onSizeChanged() { return GetListener("onSizeChanged"); }
    std::shared_ptr<EventListener> onPositionChanged() { return GetListener("onPositionChanged"); }
    std::shared_ptr<EventListener> onAddedToStage() { return GetListener("onAddedToStage"); }
    std::shared_ptr<EventListener> onRemovedFromStage() { return GetListener("onRemovedFromStage"); }

    void CollectBubblePath(BubblePath& path) override;

    // --- life --------------------------------------------------------------------------------------
    virtual void Dispose();
    bool isDisposed() const { return disposed_; }

    // --- building from packages --------------------------------------------------------------------
    /// Builds the object's own content from its package item (components and the like).
    virtual void ConstructFromResource() {}
    /// Applies a display-list entry before the object joins its parent.
    virtual void Setup_BeforeAdd(const ObjectData& data);
    /// Applies what needs the parent (gears, text, overrides) after it joined.
    virtual void Setup_AfterAdd(const ObjectData& data);
    /// A controller of the parent changed its page.
    virtual void HandleControllerChanged(Controller* controller);

    /// The controller gear: shown only on these pages.
    std::weak_ptr<Controller> gearController;
    std::vector<std::string> gearPages;

protected:
    virtual std::shared_ptr<DisplayObject> CreateDisplayObject();
    virtual void HandleSizeChanged();
    virtual void HandleVisibleChanged();
    void UpdateDisplayPosition();

    std::shared_ptr<DisplayObject> displayObject_;
    /// This object as a group (set by GGroup), so moves and visibility changes need no cast.
    GGroup* asGroup_ = nullptr;

private:
    friend class GComponent;
    struct Relation {
        std::weak_ptr<GObject> target;
        RelationType type;
        float targetWidth = 0, targetHeight = 0;
        float dx = 0, dy = 0;
    };
    void OnTargetSized(GObject& target);

    GComponent* parent_ = nullptr;
    float x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    float scaleX_ = 1, scaleY_ = 1, pivotX_ = 0, pivotY_ = 0, rotation_ = 0, alpha_ = 1;
    bool pivotAsAnchor_ = false;
    bool visible_ = true, touchable_ = true, grayed_ = false;
    bool dontUpdateBlurLayer_ = false;
    bool gearHidden_ = false;
    bool disposed_ = false;
    int sortingOrder_ = 0;
    std::weak_ptr<GGroup> group_;
    std::map<std::string, std::shared_ptr<EventListener>> listeners_;
    std::vector<Relation> relations_;
    std::vector<std::weak_ptr<GObject>> relationFollowers_;
    std::shared_ptr<class Relations> relationsObject_;
};

}  // namespace stalwyn::ui
