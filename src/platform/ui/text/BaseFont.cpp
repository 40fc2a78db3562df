/*
 * Supplies neutral defaults for the font interface, so a derived font overrides only what it
 * supports. Queries answer false, zero or null, and the drawing defaults append nothing and return
 * 0. The exception is the coloured DrawLine, which forwards to the overload without a colour.
 */
#include "platform/ui/text/BaseFont.h"

namespace stalwyn::ui {

void BaseFont::UpdateGraphics(MeshGraphics&) {}
void BaseFont::SetFormat(const TextFormat&, float) {}
void BaseFont::PrepareCharacters(std::u16string_view) {}
// The outputs are cleared although the look-up fails, so a caller that reads them anyway gets
// zeros and not the metrics of an earlier character.
bool BaseFont::GetGlyph(char16_t, float& width, float& height, float& baseline, bool& isFallback) {
    width = height = baseline = 0;
    isFallback = false;
    return false;
}
int BaseFont::DrawGlyph(float, float, std::vector<Vector3>&, std::vector<Vector2>&, std::vector<Vector2>&,
                        std::vector<Color32>&, float) {
    return 0;
}
int BaseFont::DrawLine(float, float, float, int, int, std::vector<Vector3>&, std::vector<Vector2>&,
                       std::vector<Vector2>&, std::vector<Color32>&) {
    return 0;
}
bool BaseFont::HasCharacter(char16_t) { return false; }
int BaseFont::DrawKeptGlyph(uint32_t, uint32_t, float, float, std::vector<Vector3>&, std::vector<Vector2>&,
                            std::vector<Vector2>&, std::vector<Color32>&, float) {
    return 0;
}
int BaseFont::GetLineHeight(int) { return 0; }
void BaseFont::Dispose() {}
void BaseFont::SetShearAmount_Corvane(float) {}

std::shared_ptr<BaseFont> BaseFont::FallbackFontFor(const font::FontAsset*) { return nullptr; }
int BaseFont::DrawGlyph(const font::TextCharacter*, float, float, std::vector<Vector3>&, std::vector<Vector2>&,
                        std::vector<Vector2>&, std::vector<Color32>&, const TextFallbackVertexColorSnapshot&) {
    return 0;
}
// Drops the colour and makes a virtual call, so a font that overrides only the plain overload
// still draws its line. A font that has to honour the colour must override this one too.
int BaseFont::DrawLine(float x, float y, float width, int fontSize, int type, std::vector<Vector3>& vertList,
                       std::vector<Vector2>& uvList, std::vector<Vector2>& uv2List, std::vector<Color32>& colList,
                       Color32) {
    return DrawLine(x, y, width, fontSize, type, vertList, uvList, uv2List, colList);
}

}  // namespace stalwyn::ui
