#pragma once
// A drawn shape (rectangle, ellipse) with line and fill, or the holder of a native display object
// such as a node wrapper.
#include "platform/ui/display/Container.h"
#include "platform/ui/widgets/elements/GoWrapper.h"
#include "platform/ui/widgets/object/GObject.h"

namespace stalwyn::ui {

class GGraph : public GObject {
public:
    enum class Shape : uint8_t { Empty = 0, Rect = 1, Ellipse = 2 };

    Shape shape = Shape::Empty;
    int lineSize = 1;
    Rgba lineColor = 0x000000FF;
    Rgba fillColor = 0xFFFFFFFF;
    float cornerRadius = 0;
    Rgba color() const { return fillColor; }
    void setColor(Rgba c) { fillColor = c; }

    void DrawRect(float w, float h, int line, Rgba lineCol, Rgba fillCol);
    void DrawEllipse(float w, float h, Rgba fillCol);
    /// Puts a display object (a node wrapper, say) inside the graph, replacing the previous one.
    void SetNativeObject(const std::shared_ptr<DisplayObject>& object);
    std::shared_ptr<DisplayObject> nativeObject() const { return native_; }
    /// The node wrapper last installed through SetNativeObjectGo, or null.
    std::shared_ptr<GoWrapper> gowrapper;
    /// Stores the wrapper in gowrapper, then installs it as the native object.
    void SetNativeObjectGo(const std::shared_ptr<GoWrapper>& wrapper);
    /// Counts the requests for scene content shown by this graph; a request that completes
    /// later compares it to learn whether a newer one superseded it.
    uint64_t contentRequestVersion = 0;

    void Setup_BeforeAdd(const ObjectData& data) override;

protected:
    std::shared_ptr<DisplayObject> CreateDisplayObject() override;

private:
    std::shared_ptr<Container> holder_;
    std::shared_ptr<DisplayObject> native_;
};

}  // namespace stalwyn::ui
