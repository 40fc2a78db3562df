#pragma once
// An image from a package: its texture wrapper (atlas region and UV corners), natural size,
// nine-slice grid or tiling, colour, flip and fill.
#include <optional>

#include "platform/ui/package/NTexture.h"
#include "platform/ui/widgets/object/GObject.h"

namespace stalwyn::ui {

class GImage : public GObject {
public:
    enum class FlipType : uint8_t { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

    std::shared_ptr<NTexture> texture;
    Rgba color = 0xFFFFFFFF;
    FlipType flip = FlipType::None;
    uint8_t fillMethod = 0;
    float fillAmount = 1;
    /// Nine-slice grid (x, y, width, height) in the image's own pixels.
    std::optional<Rect> scale9Grid;
    bool scaleByTile = false;

    void ConstructFromResource() override;
    void Setup_BeforeAdd(const ObjectData& data) override;
};

}  // namespace stalwyn::ui
