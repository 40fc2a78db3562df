// The font-fallback text path. Rebuilding a 2 000-character text whose glyphs come from the main
// asset, an intermediate static asset and the dynamic fallback (three meshes plus line overlays)
// against writing the same vertex data in a plain loop; and typing a 1 000-glyph text to the end
// against one copy of all its vertex arrays.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "platform/font/FixedAdvanceGlyphSource.h"
#include "platform/font/Font.h"
#include "platform/ui/text/TextLayout.h"
#include "platform/ui/text/TypingEffect.h"
#include "ui/fonts/FallbackFontAssets.h"
#include "ui/fonts/FontManager.h"
#include "ui/fonts/TextFontFallbackContract.h"

using namespace stalwyn;

namespace {

struct BenchChain {
    std::shared_ptr<font::FontAsset> main, intermediate, dynamic;
    std::shared_ptr<TextFont> font;
};

BenchChain& Chain() {
    static BenchChain chain = [] {
        BenchChain c;
        const auto& pair = TextFontFallbackContract::Pairs()[1];
        FontAssetParameters p;
        p.sourceGuid = pair.ExpectedSourceGuid;
        font::FixedAdvanceGlyphSource face;
        std::u32string mainChars, staticChars;
        for (char32_t ch = 0x20; ch <= 0x7E; ++ch) (ch >= U'a' && ch <= U'm' ? staticChars : mainChars) += ch;
        mainChars += U'\u25A1';
        c.main = MakeStaticFontAsset(pair.MainName(), face, mainChars, p);
        c.intermediate = MakeStaticFontAsset("Intermediate", face, staticChars, p);
        auto source = std::make_shared<font::Font>(pair.ExpectedSourceName, std::make_shared<font::FixedAdvanceGlyphSource>(), 16);
        c.dynamic = MakeDynamicFontAsset(pair.FallbackName(), source, p);
        c.main->fallbackFontAssetTable.emplace();
        c.main->fallbackFontAssetTable->push_back(c.intermediate);
        c.main->fallbackFontAssetTable->push_back(c.dynamic);
        c.font = FontManager::RegisterTextFont(c.main, pair.MainName());
        return c;
    }();
    return chain;
}

/// Latin from the main asset, a-m from the intermediate, Chinese from the dynamic fallback. The
/// number differs between the two variants: only main-font glyphs change between them.
std::string MixedText(size_t units, int variant = 0) {
    const std::string latin = variant == 0 ? "THE QUICK BROWN FOX 13 " : "THE QUICK BROWN FOX 24 ";
    const std::string inter = "abc defg hijk lm ";
    const std::string chinese = "中文排版测试数字";
    std::string out;
    size_t n = 0;
    for (int k = 0; n < units; ++k) {
        const std::string& chunk = k % 3 == 0 ? latin : k % 3 == 1 ? inter : chinese;
        out += k % 4 == 0 ? "[u]" + chunk + "[/u]" : chunk;
        n += k % 3 == 2 ? 8 : chunk.size();
    }
    return out;
}

void Configure(ui::TextLayout& layout, size_t units) {
    ui::TextFormat format;
    format.size = 24;
    layout.SetFont(Chain().font);
    layout.SetFormat(format);
    layout.SetHtml(true);
    layout.wordWrap = true;
    layout.SetSize(960, 100000);
    layout.SetText(MixedText(units));
}

size_t TotalVertices(ui::TextLayout& layout) {
    size_t n = layout.graphics().mesh().vertices.size();
    for (int k = 0; k < layout.activeSubMeshCount(); ++k) n += layout.GetSubTextField(size_t(k)).graphics().mesh().vertices.size();
    return n;
}

void BM_FallbackRebuild(benchmark::State& state) {
    ui::TextLayout layout;
    Configure(layout, 2000);
    layout.UpdateMesh();
    for (auto _ : state) {
        layout.SetChanged();
        layout.SetMeshDirty();
        layout.UpdateMesh();
        benchmark::DoNotOptimize(layout.graphics().mesh().vertices.data());
    }
    state.counters["vertices"] = double(TotalVertices(layout));
    state.counters["batches"] = layout.activeSubMeshCount();
}
BENCHMARK(BM_FallbackRebuild)->Iterations(500)->Unit(benchmark::kMicrosecond);

// A new text that changes only main-font glyphs (a counter in a mixed line): the main mesh is
// rebuilt, the fallback batches find their glyphs unchanged and keep their meshes. The meshes
// end holding the same vertices as a full rebuild of that text.
void BM_FallbackMainGlyphsChange(benchmark::State& state) {
    ui::TextLayout layout;
    Configure(layout, 2000);
    layout.UpdateMesh();
    const std::string texts[2] = {MixedText(2000, 1), MixedText(2000, 0)};
    int k = 0;
    for (auto _ : state) {
        layout.SetText(texts[k]);
        k ^= 1;
        layout.UpdateMesh();
        benchmark::DoNotOptimize(layout.graphics().mesh().vertices.data());
    }
    state.counters["vertices"] = double(TotalVertices(layout));
    state.counters["batches"] = layout.activeSubMeshCount();
}
BENCHMARK(BM_FallbackMainGlyphsChange)->Iterations(500)->Unit(benchmark::kMicrosecond);

// The floor: the same number of vertices with positions, both UVs, colours and triangles.
void BM_PlainVertexLoop(benchmark::State& state) {
    ui::TextLayout layout;
    Configure(layout, 2000);
    layout.UpdateMesh();
    const size_t quads = TotalVertices(layout) / 4;
    ui::VertexBuffer vb;
    for (auto _ : state) {
        vb.Clear();
        float x = 2;
        for (size_t q = 0; q < quads; ++q) {
            const float y = -float(q % 40);
            vb.vertices.insert(vb.vertices.end(), {{x, y - 4, 0}, {x, y + 16, 0}, {x + 12, y + 16, 0}, {x + 12, y - 4, 0}});
            vb.uvs.insert(vb.uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
            vb.uvs2.insert(vb.uvs2.end(), {{0, 0.24f}, {511, 0.24f}, {2093567, 0.24f}, {2093056, 0.24f}});
            const ui::Color32 c{uint8_t(q), 0, 0, 255};
            vb.colors.insert(vb.colors.end(), {c, c, c, c});
            x += 12;
        }
        vb.AddTriangles(0);
        benchmark::DoNotOptimize(vb.vertices.data());
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = double(vb.vertices.size());
}
BENCHMARK(BM_PlainVertexLoop)->Iterations(500)->Unit(benchmark::kMicrosecond);

void BM_TypeToEnd(benchmark::State& state) {
    ui::TextLayout layout;
    Configure(layout, 1000);
    ui::TypingEffect typing(layout);
    int steps = 0;
    for (auto _ : state) {
        typing.Start();
        steps = 0;
        while (typing.Print()) ++steps;
        benchmark::DoNotOptimize(steps);
    }
    state.counters["steps"] = steps;
    state.counters["vertices"] = double(TotalVertices(layout));
}
BENCHMARK(BM_TypeToEnd)->Iterations(100)->Unit(benchmark::kMicrosecond);

// The reference: one copy of every vertex array of the same text.
void BM_CopyAllVertexArrays(benchmark::State& state) {
    ui::TextLayout layout;
    Configure(layout, 1000);
    layout.UpdateMesh();
    std::vector<std::vector<Vector3>> source{layout.graphics().mesh().vertices};
    for (int k = 0; k < layout.activeSubMeshCount(); ++k)
        source.push_back(layout.GetSubTextField(size_t(k)).graphics().mesh().vertices);
    std::vector<std::vector<Vector3>> target = source;
    for (auto _ : state) {
        for (size_t m = 0; m < source.size(); ++m)
            std::memcpy(target[m].data(), source[m].data(), source[m].size() * sizeof(Vector3));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyAllVertexArrays)->Iterations(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
