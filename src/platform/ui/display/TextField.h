#pragma once
// The display object of a text: a container over a text layout. Child 0 is its TextFieldDisplay,
// which draws the layout's main mesh; the sub text fields of the layout's fallback batches follow
// as children 1 .. n (sub text field i is child i + 1), each drawing its own mesh with its own
// font, texture and material; the images of rich text come last, one display object each.
//
// Sub text fields are added as the layout creates them and live as long as the text field; a
// build that no longer uses one hides it. Image objects are made, reused and removed to match the
// images of the last build and show or hide with them (the typing effect hides them until their
// step). None of the children takes touches: hits, visibility, alpha and draw order are the
// container's.
#include <memory>
#include <vector>

#include "platform/ui/display/Container.h"

namespace stalwyn::ui {

class TextLayout;
class TextSubTextField;

class TextField : public Container {
public:
    static constexpr const char* kName = "TextField";
    static constexpr const char* kDisplayName = "TextFieldDisplay";
    static constexpr const char* kImageName = "Image";

    /// Shows `layout`, which must outlive the text field or be let go with Detach first.
    explicit TextField(TextLayout& layout);
    ~TextField() override;

    /// The layout goes: the text field lets go of its meshes and draws nothing from now on.
    void Detach();
    TextLayout* layout() const { return layout_; }

    /// Child 0, drawing the main mesh.
    const std::shared_ptr<DisplayObject>& textFieldDisplay() const { return display_; }
    /// Batches of the layout's last build (0 once detached).
    int activeSubMeshCount() const;
    size_t subTextFieldCount() const { return subDisplays_.size(); }
    /// The display object of sub text field `index` (< subTextFieldCount()).
    const std::shared_ptr<DisplayObject>& GetSubTextFieldDisplay(size_t index) const { return subDisplays_.at(index); }
    /// One display object per image of the last build, in text order.
    const std::vector<std::shared_ptr<DisplayObject>>& richTextObjects() const { return images_; }

    /// Every child takes the text field's size.
    void SetSize(float width, float height) override;
    /// Glow covers every mesh of the text.
    void setGlow(bool glow) override;
    /// The children belong to the same UI object as the text field.
    void SetWidgetOwner(const std::weak_ptr<EventDispatcher>& owner);

protected:
    void OnDispose() override;

private:
    void AddSubTextField(TextSubTextField& sub);
    void SyncRichTextObjects();
    std::shared_ptr<DisplayObject> MakeChild(const char* name, MeshGraphics* graphics);

    TextLayout* layout_;
    std::shared_ptr<DisplayObject> display_;
    std::vector<std::shared_ptr<DisplayObject>> subDisplays_;
    std::vector<std::shared_ptr<DisplayObject>> images_;
    std::weak_ptr<EventDispatcher> widgetOwner_;
};

}  // namespace stalwyn::ui
