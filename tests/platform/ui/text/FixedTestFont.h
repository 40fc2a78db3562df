#pragma once
// A font for layout tests: narrow characters advance size / 2, wide ones (CJK, full-width forms)
// advance size; line height is size x 1.25 and the baseline size, both rounded. A glyph's quad
// spans its advance and runs from 1/5 of the size below the baseline to 4/5 above it.
#include <cmath>
#include <set>

#include "platform/font/FixedAdvanceGlyphSource.h"
#include "platform/ui/text/BaseFont.h"

namespace stalwyn::test {

class FixedTestFont : public ui::BaseFont {
public:
    FixedTestFont() {
        name = "TestFixed";
        customOutline = true;
        canTint = true;
    }
    /// Characters reported missing.
    std::set<char16_t> missing{u'\uE000'};

    void SetFormat(const ui::TextFormat& format, float scale) override {
        size_ = int(std::floor(format.size * scale));
        if (size_ < 1) size_ = 1;
        const auto c = format.CornerColors();
        for (int k = 0; k < 4; ++k) colors_[k] = ui::Color32::From(c[size_t(k)]);
    }
    bool GetGlyph(char16_t ch, float& w, float& h, float& b, bool& fallback) override {
        fallback = false;
        if (missing.count(ch) || !font::FixedAdvanceGlyphSource::Covers(ch)) {
            w = h = b = 0;
            return false;
        }
        w = float(font::FixedAdvanceGlyphSource::Advance(ch, size_));
        h = std::nearbyint(size_ * 1.25f);
        b = float(size_);
        last_ = w;
        return true;
    }
    int DrawGlyph(float x, float y, std::vector<Vector3>& v, std::vector<Vector2>& uv, std::vector<Vector2>&,
                  std::vector<ui::Color32>& col, float) override {
        const float bottom = y - float(size_ / 5), top = y + float(size_ - size_ / 5);
        v.insert(v.end(), {{x, bottom, 0}, {x, top, 0}, {x + last_, top, 0}, {x + last_, bottom, 0}});
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        col.insert(col.end(), {colors_[0], colors_[1], colors_[2], colors_[3]});
        return 4;
    }
    int DrawLine(float x, float y, float width, int fontSize, int, std::vector<Vector3>& v, std::vector<Vector2>& uv,
                 std::vector<Vector2>&, std::vector<ui::Color32>& col) override {
        const float t = float(std::max(1, fontSize / 16));
        v.insert(v.end(), {{x, y - t, 0}, {x, y, 0}, {x + width, y, 0}, {x + width, y - t, 0}});
        uv.insert(uv.end(), 4, Vector2(0.5f));
        col.insert(col.end(), {colors_[0], colors_[1], colors_[2], colors_[3]});
        return 4;
    }
    int GetLineHeight(int size) override { return int(std::nearbyint(size * 1.25f)); }

private:
    int size_ = 12;
    float last_ = 0;
    ui::Color32 colors_[4];
};

}  // namespace stalwyn::test
