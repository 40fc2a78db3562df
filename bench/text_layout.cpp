// Rebuilding a 2 000-character text (plain, rich and wrapped) against writing the same vertex
// data in a plain loop: what the layout costs on top of filling the mesh.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/font/FixedAdvanceGlyphSource.h"
#include "platform/font/Font.h"
#include "platform/text/Utf16.h"
#include "platform/ui/text/TextLayout.h"
#include "ui/fonts/DynamicFont.h"

using namespace stalwyn;

namespace {

// Alternates Latin and Chinese chunks until the next one would pass 2000 UTF-16 units, so the
// result usually ends a little short. Markup counts towards the limit, which leaves the rich text
// fewer visible characters.
std::string MixedText(bool rich) {
    const std::string latin = "The quick brown fox jumps over 13 lazy dogs. ";
    const std::string chinese = "中文排版测试，标点符号（括号）与数字123混排。";
    std::string out;
    int k = 0;
    while (true) {
        std::string chunk = (k % 2 == 0) ? latin : chinese;
        // Styling cycles every three chunks and language every two, so over six chunks both
        // languages appear bold, sized with colour, and unstyled.
        if (rich && k % 3 == 0) chunk = "[b]" + chunk + "[/b]";
        if (rich && k % 3 == 1) chunk = "<size=30>[color=#FF8000]" + chunk + "[/color]</size>";
        // Counted in UTF-16 units, not bytes: a Chinese character here is one unit but three bytes
        // in UTF-8.
        if (text::Utf16Length(out) + text::Utf16Length(chunk) > 2000) break;
        out += chunk;
        ++k;
    }
    return out;
}

std::shared_ptr<DynamicFont> BenchFont() {
    // Built on the first call and shared by later ones; only the DynamicFont around it is new each
    // time.
    static auto native = std::make_shared<font::Font>("Fixed", std::make_shared<font::FixedAdvanceGlyphSource>(), 16);
    return std::make_shared<DynamicFont>("Fixed", native);
}

// Variant 0 is plain, 1 turns markup on and 2 wraps at a width of 480. The others get a width of
// 100000, far too wide to matter.
void Configure(ui::TextLayout& layout, int variant) {
    ui::TextFormat format;
    format.size = 24;
    layout.SetFont(BenchFont());
    layout.SetFormat(format);
    layout.SetHtml(variant == 1);
    layout.wordWrap = variant == 2;
    layout.SetSize(variant == 2 ? 480 : 100000, 100000);
    layout.SetText(MixedText(variant == 1));
}

void BM_TextRebuild(benchmark::State& state) {
    ui::TextLayout layout;
    Configure(layout, int(state.range(0)));
    // The first build happens outside the timed loop, so only rebuilds are measured.
    layout.graphics().UpdateMesh();
    for (auto _ : state) {
        // Marks the layout as changed so that each update has a rebuild to do.
        layout.SetChanged();
        layout.graphics().UpdateMesh();
        benchmark::DoNotOptimize(layout.graphics().mesh().vertices.data());
    }
    state.counters["vertices"] = double(layout.graphics().mesh().vertices.size());
    state.SetLabel(state.range(0) == 0 ? "plain" : state.range(0) == 1 ? "rich" : "wrapped");
}
BENCHMARK(BM_TextRebuild)->Arg(0)->Arg(1)->Arg(2)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// The floor: the same vertex, UV, colour and triangle data written by a plain loop.
void BM_PlainVertexLoop(benchmark::State& state) {
    ui::TextLayout layout;
    Configure(layout, int(state.range(0)));
    layout.graphics().UpdateMesh();
    // The real layout is built once, untimed, only to learn how many four-vertex quads the loop
    // must write: 400 vertices make 100 quads.
    const size_t quads = layout.graphics().mesh().vertices.size() / 4;
    ui::VertexBuffer vb;
    for (auto _ : state) {
        // Without this the buffer would grow with each iteration and the loop would no longer
        // match one rebuild.
        vb.Clear();
        float x = 2;
        for (size_t q = 0; q < quads; ++q) {
            const float y = -float(q % 40);
            // Each quad is 12 wide and 20 high; the first spans x 2 to 14 and y -4 to 16.
            vb.vertices.insert(vb.vertices.end(), {{x, y - 4, 0}, {x, y + 16, 0}, {x + 12, y + 16, 0}, {x + 12, y - 4, 0}});
            vb.uvs.insert(vb.uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
            const ui::Color32 c{uint8_t(q), 0, 0, 255};
            vb.colors.insert(vb.colors.end(), {c, c, c, c});
            x += 12;
        }
        vb.AddTriangles(0);
        benchmark::DoNotOptimize(vb.vertices.data());
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = double(vb.vertices.size());
    state.SetLabel(state.range(0) == 0 ? "plain" : state.range(0) == 1 ? "rich" : "wrapped");
}
BENCHMARK(BM_PlainVertexLoop)->Arg(0)->Arg(1)->Arg(2)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
