/*
 * Keeps a graph's shape, line and fill as plain fields and owns a container that can hold one
 * native display object. The draw calls record what to show and set the size. CreateDisplayObject
 * has to run before SetNativeObject or Setup_BeforeAdd, since both use the container it makes.
 */
#include "platform/ui/widgets/elements/GGraph.h"

namespace stalwyn::ui {

std::shared_ptr<DisplayObject> GGraph::CreateDisplayObject() {
    holder_ = std::make_shared<Container>();
    holder_->opaque = true;
    return holder_;
}

void GGraph::DrawRect(float w, float h, int line, Rgba lineCol, Rgba fillCol) {
    shape = Shape::Rect;
    lineSize = line;
    lineColor = lineCol;
    fillColor = fillCol;
    SetSize(w, h);
}

// Leaves lineSize, lineColor and cornerRadius as they were.
void GGraph::DrawEllipse(float w, float h, Rgba fillCol) {
    shape = Shape::Ellipse;
    fillColor = fillCol;
    SetSize(w, h);
}

// Null takes the current object out and leaves the graph without one.
void GGraph::SetNativeObject(const std::shared_ptr<DisplayObject>& object) {
    if (native_ == object) return;
    if (native_) native_->RemoveFromParent();
    native_ = object;
    if (object) holder_->AddChild(object);
}

void GGraph::SetNativeObjectGo(const std::shared_ptr<GoWrapper>& wrapper) {
    gowrapper = wrapper;
    SetNativeObject(wrapper);
}

void GGraph::Setup_BeforeAdd(const ObjectData& d) {
    GObject::Setup_BeforeAdd(d);
    // A number outside the enum, such as 7, becomes Empty.
    shape = d.shape <= 2 ? static_cast<Shape>(d.shape) : Shape::Empty;
    lineSize = d.lineSize;
    lineColor = d.lineColor;
    fillColor = d.fillColor;
    cornerRadius = d.cornerRadius;
    // An empty shape catches no touches.
    holder_->opaque = shape != Shape::Empty;
}

}  // namespace stalwyn::ui
