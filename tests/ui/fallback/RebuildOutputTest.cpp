// What a rebuild draws, vertex for vertex: every mesh of a table of texts (plain, rich, wrapped,
// aligned, skewed, at another content scale, through the engine dynamic font and through a
// fallback chain) is reduced to a digest of its positions, UVs, second UVs, colours and
// triangles. The digests were taken from the layout as first written, so a faster rebuild that
// moves one vertex, reorders a quad or drops a colour fails here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "FallbackFixture.h"

namespace stalwyn::test {
namespace {

/// FNV-1a over the bytes of every list of a mesh.
struct Digest {
    uint64_t h = 1469598103934665603ull;
    template <class T>
    void Add(const std::vector<T>& v) {
        const uint64_t n = v.size();
        Bytes(&n, sizeof n);
        if (!v.empty()) Bytes(v.data(), v.size() * sizeof(T));
    }
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t k = 0; k < size; ++k) h = (h ^ p[k]) * 1099511628211ull;
    }
};

uint64_t MeshDigest(const ui::VertexBuffer& vb) {
    Digest d;
    d.Add(vb.vertices);
    d.Add(vb.uvs);
    d.Add(vb.uvs2);
    std::vector<uint8_t> colours;
    for (const auto& c : vb.colors) colours.insert(colours.end(), {c.r, c.g, c.b, c.a});
    d.Add(colours);
    d.Add(vb.triangles);
    return d.h;
}

struct Case {
    const char* name;
    bool fallbackChain;  // the text font over the fixture chain, else the engine dynamic font
    std::string text;
    bool html = false;
    bool wrap = false;
    float width = 2000;
    ui::AlignType align = ui::AlignType::Left;
    float skew = 0;
    float contentScale = 1;
    bool outlineAndShadow = false;
    /// Digest of the main mesh, then of each active sub-mesh.
    std::vector<uint64_t> expected;
    ui::AutoSizeType autoSize = ui::AutoSizeType::None;
    float height = 2000;
};

const std::string kLatin = "The quick brown fox jumps over 13 lazy dogs. ";
const std::string kChinese = "中文排版测试，标点符号（括号）与数字123混排。";

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int k = 0; k < n; ++k) out += s;
    return out;
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"plain", false, kLatin + kChinese + "\ttab", false, false, 2000, ui::AlignType::Left, 0, 1, false,
         {0x8ebbae8df413c770ull}},
        {"rich", false,
         "[b]" + kLatin + "[/b]<size=30>[color=#FF8000]" + kChinese + "[/color]</size>[i]ital[/i][u]under " +
             kLatin + "[/u][s]strike[/s]x[sup]2[/sup]y[sub]3[/sub][color=#00FF00]end[/color]",
         true, false, 2000, ui::AlignType::Left, 0, 1, false, {0xcdc66a3a44ad4126ull}},
        {"wrapped", false, Repeat(kLatin + kChinese, 4), false, true, 480, ui::AlignType::Left, 0, 1, false, {0x5092e4138781dc5aull}},
        {"wrapped rich centred", false, Repeat("[u]" + kLatin + "[/u]" + kChinese + "[b]bold[/b]", 3), true, true, 400,
         ui::AlignType::Center, 0, 1, false, {0xc5c2b296e19d0b0aull}},
        {"right, skewed", false, kLatin + kChinese, false, true, 600, ui::AlignType::Right, 8, 1, false, {0xf2570d5f7cdca457ull}},
        {"content scale 2", false, "[b]" + kLatin + "[/b]" + kChinese, true, false, 2000, ui::AlignType::Left, 0, 2,
         false, {0x9dd36a7ac5ff54a8ull}},
        {"outline and shadow", false, kLatin + kChinese, false, false, 2000, ui::AlignType::Left, 0, 1, true, {0xb163c09927be5f2full}},
        {"fallback chain", true, "MMM AAA \u4E00\u4E8C [u]M A[/u] [b]A[/b] <size=40>A</size> [i]MA[/i] x[sup]A[/sup]",
         true, false, 2000, ui::AlignType::Left, 0, 1, false, {0xafb395be72b3ac30ull, 0x67ebb84651d23cc0ull, 0x07abdd490dafc468ull, 0x20e34ebd32bb81b8ull, 0x4ef04dc1e1521180ull, 0x27137640db7301f0ull, 0xb8d77dc1a5cde07cull}},
        {"fallback chain wrapped, skewed", true, Repeat("[u]MA \u4E8C[/u] MMMM [color=#FF0000]AA[/color] ", 6), true, true,
         300, ui::AlignType::Left, 6, 1, false, {0xb42b279a9c40a055ull, 0xdd20d4cf898c6ed0ull, 0x04827491b2783397ull}},
        {"fallback chain: tabs, a glyph no asset has, ellipsis", true,
         Repeat("MA\tM \u0416 \u4E8C[b]A[/b] [u]AM[/u] ", 8), true, true, 300, ui::AlignType::Left, 0, 1, false,
         {0xa4c5af300ba113ccull, 0x89088c8e8adf13bfull, 0xad878eb6be35dfa7ull, 0xce741867afcdc7efull},
         ui::AutoSizeType::Ellipsis, 90},
        {"fallback chain shrunk to fit", true, Repeat("MA \u4E8C [i]AM[/i] ", 10), true, true, 240, ui::AlignType::Left, 0,
         1, false, {0xe985e6d7a7222be8ull, 0xf8742f2fd623bc28ull, 0xb164302023b03d5eull}, ui::AutoSizeType::Shrink, 60},
    };
    return cases;
}

class RebuildOutputTest : public FallbackTest {};

TEST_F(RebuildOutputTest, EveryMeshIsWhatTheLayoutAlwaysDrew) {
    auto face = std::make_shared<font::Font>("Fixed", std::make_shared<font::FixedAdvanceGlyphSource>(), 16);
    auto chain = Chain();
    auto textFont = RegisterMain(chain);
    const bool print = std::getenv("STALWYN_PRINT_DIGESTS") != nullptr;
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        ui::TextSettings::contentScaleFactor() = c.contentScale;
        ui::TextLayout layout;
        ui::TextFormat format = Format(24);
        format.align = c.align;
        if (c.outlineAndShadow) {
            format.outline = 1;
            format.outlineColor = {1, 0, 0, 1};
            format.shadowOffset = {2, 3};
        }
        if (c.fallbackChain) layout.SetFont(textFont);
        else layout.SetFont(std::make_shared<DynamicFont>("Fixed", face));
        layout.SetFormat(format);
        layout.SetHtml(c.html);
        layout.wordWrap = c.wrap;
        layout.horizontalSkew = c.skew;
        layout.autoSize = c.autoSize;
        layout.SetSize(c.width, c.height);
        layout.SetText(c.text);
        // The first build may grow the engine font's atlas (the line glyph is requested while
        // drawing), which a rebuild follows; from then on every rebuild draws the same.
        layout.UpdateMesh();
        auto rebuild = [&] {
            layout.SetChanged();
            layout.SetMeshDirty();
            layout.UpdateMesh();
            std::vector<uint64_t> digests{MeshDigest(layout.graphics().mesh())};
            for (int k = 0; k < layout.activeSubMeshCount(); ++k)
                digests.push_back(MeshDigest(layout.GetSubTextField(size_t(k)).graphics().mesh()));
            return digests;
        };
        const std::vector<uint64_t> first = rebuild();
        const std::vector<uint64_t> got = rebuild();
        EXPECT_EQ(got, first);
        if (print) {
            std::printf("%s:", c.name);
            for (uint64_t d : got) std::printf(" 0x%016llxull,", (unsigned long long)d);
            std::printf("\n");
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_GT(layout.graphics().mesh().vertices.size(), 0u);
        if (c.fallbackChain) { EXPECT_GT(layout.activeSubMeshCount(), 1); }
        if (c.autoSize == ui::AutoSizeType::Ellipsis) { EXPECT_GE(layout.ellipsisIndex(), 0); }
    }
    ui::TextSettings::contentScaleFactor() = 1;
}

}  // namespace
}  // namespace stalwyn::test
