/*
 * Mirrors a text layout as display objects that draw the meshes the layout owns. The constructor
 * builds children for what the layout already has, then callbacks on the layout add sub text
 * fields and resynchronise the images as later builds change them. Those callbacks hold a raw
 * `this`, so Detach must cut them before either side goes away.
 */
#include "platform/ui/display/TextField.h"

#include "platform/ui/text/TextLayout.h"

namespace stalwyn::ui {

TextField::TextField(TextLayout& layout) : layout_(&layout) {
    setName(kName);
    // Hits land on the text field itself, as on any plain display object of its size.
    touchChildren = false;
    opaque = true;
    graphics = &layout.graphics();
    display_ = MakeChild(kDisplayName, &layout.graphics());
    AddChild(display_);
    for (size_t k = 0; k < layout.subTextFieldCount(); ++k) AddSubTextField(layout.GetSubTextField(k));
    layout.onSubTextFieldCreated = [this](TextSubTextField& sub) { AddSubTextField(sub); };
    layout.onRichTextObjectsChanged = [this] { SyncRichTextObjects(); };
    SyncRichTextObjects();
}

TextField::~TextField() { Detach(); }

// Copies the current glow, owner and size, because the setters reach only children that exist when
// they are called.
std::shared_ptr<DisplayObject> TextField::MakeChild(const char* name, MeshGraphics* meshGraphics) {
    auto child = std::make_shared<DisplayObject>();
    child->setName(name);
    child->setTouchable(false);
    child->graphics = meshGraphics;
    child->setGlow(Glow());
    child->setGOwner(widgetOwner_);
    child->SetSize(width(), height());
    return child;
}

void TextField::AddSubTextField(TextSubTextField& sub) {
    auto child = MakeChild(TextSubTextField::kName, &sub.graphics());
    child->setVisible(sub.visible());
    std::weak_ptr<DisplayObject> weak = child;
    // The callback is stored in the layout's object, so it holds the child weakly and does nothing
    // once the child is gone.
    sub.onVisibleChanged = [weak](bool visible) {
        if (auto c = weak.lock()) c->setVisible(visible);
    };
    // Sub text field i is child i + 1: before the images.
    AddChildAt(child, int(subDisplays_.size()) + 1);
    // Stored after the insert, whose index uses the old count: with two sub text fields present,
    // the third goes in at index 3.
    subDisplays_.push_back(std::move(child));
}

// Matches images by position: going from three to one disposes the last two and reuses the first
// with the new placement.
void TextField::SyncRichTextObjects() {
    if (!layout_ || isDisposed()) return;
    const auto& placements = layout_->images();
    while (images_.size() > placements.size()) {
        RemoveChild(images_.back().get());
        images_.back()->Dispose();
        images_.pop_back();
    }
    while (images_.size() < placements.size()) {
        images_.push_back(MakeChild(kImageName, nullptr));
        AddChild(images_.back());
    }
    for (size_t k = 0; k < placements.size(); ++k) {
        const ImagePlacement& p = placements[k];
        DisplayObject& image = *images_[k];
        image.SetXY(p.x, p.y);
        image.SetSize(p.width, p.height);
        image.setVisible(p.visible);
    }
}

// Disposal and the destructor both end up here; the null layout_ makes the second call do nothing.
void TextField::Detach() {
    if (!layout_) return;
    for (size_t k = 0; k < layout_->subTextFieldCount(); ++k) layout_->GetSubTextField(k).onVisibleChanged = nullptr;
    layout_->onSubTextFieldCreated = nullptr;
    layout_->onRichTextObjectsChanged = nullptr;
    layout_ = nullptr;
    graphics = nullptr;
    display_->graphics = nullptr;
    for (auto& sub : subDisplays_) sub->graphics = nullptr;
}

int TextField::activeSubMeshCount() const { return layout_ ? layout_->activeSubMeshCount() : 0; }

void TextField::SetSize(float w, float h) {
    // The image objects keep the sizes of their images.
    display_->SetSize(w, h);
    for (auto& sub : subDisplays_) sub->SetSize(w, h);
    Container::SetSize(w, h);
}

void TextField::setGlow(bool glow) {
    Container::setGlow(glow);
    display_->setGlow(glow);
    for (auto& sub : subDisplays_) sub->setGlow(glow);
}

void TextField::SetWidgetOwner(const std::weak_ptr<EventDispatcher>& owner) {
    widgetOwner_ = owner;
    setGOwner(owner);
    display_->setGOwner(owner);
    for (auto& sub : subDisplays_) sub->setGOwner(owner);
    for (auto& image : images_) image->setGOwner(owner);
}

void TextField::OnDispose() {
    // Must run before the lists are cleared, since it walks subDisplays_ to drop their mesh
    // pointers.
    Detach();
    subDisplays_.clear();
    images_.clear();
    Container::OnDispose();
}

}  // namespace stalwyn::ui
