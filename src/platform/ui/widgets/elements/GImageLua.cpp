// Script binding of images.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/elements/GImage.h"

namespace stalwyn::ui {

namespace {
uint32_t Color(GImage* i) { return i->color; }
void SetColor(GImage* i, uint32_t c) { i->color = c; }
int Flip(GImage* i) { return static_cast<int>(i->flip); }
// Checks the range before the cast, so -1 or 4 turns flipping off instead of storing a value the
// enum does not name.
void SetFlip(GImage* i, int f) { i->flip = f >= 0 && f <= 3 ? static_cast<GImage::FlipType>(f) : GImage::FlipType::None; }
float Fill(GImage* i) { return i->fillAmount; }
void SetFill(GImage* i, float f) { i->fillAmount = f; }
int FillMethod(GImage* i) { return i->fillMethod; }
void SetFillMethod(GImage* i, int m) { i->fillMethod = static_cast<uint8_t>(m); }
// Replaces the whole grid at once, overriding one taken from the package item. Once set, the
// optional stays filled, as no binding here empties it.
void SetScale9Grid(GImage* i, float x, float y, float w, float h) { i->scale9Grid = Rect{x, y, w, h}; }
}  // namespace

// The texture and scaleByTile are not exposed; scripts change only how the image is drawn.
void InstallGImageLua(lua_State* L) {
    lua_support::UiClass<GImage>(L, "GImage")
        .Base<GObject>()
        .Property<&Color, &SetColor>("color")
        .Property<&Flip, &SetFlip>("flip")
        .Property<&FillMethod, &SetFillMethod>("fillMethod")
        .Property<&Fill, &SetFill>("fillAmount")
        .Method<&SetScale9Grid>("SetScale9Grid");
}

}  // namespace stalwyn::ui
