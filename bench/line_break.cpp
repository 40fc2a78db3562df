// Breaking a 10 000-character Chinese paragraph at three widths with the text layout's line
// builder, against ICU's line-break iterator over the same text filling lines of the same width
// (a speed reference only: ICU follows UAX #14, the layout its own rules).
#include <benchmark/benchmark.h>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/font/FixedAdvanceGlyphSource.h"
#include "platform/text/Utf16.h"
#include "platform/ui/text/BaseFont.h"
#include "platform/ui/text/TextLayout.h"

using namespace stalwyn;

namespace {

constexpr int kSize = 20;

/// Fixed advances, so both sides measure the same widths.
class AdvanceFont : public ui::BaseFont {
public:
    // Succeeds for every character and never reports a fallback, so no missing-glyph path enters
    // the measurement; only the width varies with the character.
    bool GetGlyph(char16_t ch, float& w, float& h, float& b, bool& fallback) override {
        fallback = false;
        w = float(font::FixedAdvanceGlyphSource::Advance(ch, kSize));
        h = 25;
        b = 20;
        return true;
    }
    int GetLineHeight(int) override { return 25; }
};

std::u16string Paragraph() {
    const std::u16string sentences[] = {u"中文排版需要处理标点符号，", u"例如（括号）与“引号”。", u"数字+12345和English单词",
                                        u"不能被拆开；", u"行首不能出现句号。", u"价格为-99元！"};
    std::u16string out;
    // Cycles through the six sentences until at least 10000 UTF-16 units are there; the last one
    // may overshoot, so the resize cuts it, possibly mid-sentence. Every character used is a
    // single unit, so the cut cannot split a surrogate pair.
    for (size_t k = 0; out.size() < 10000; ++k) out += sentences[k % 6];
    out.resize(10000);
    return out;
}

void BM_LayoutLineBreak(benchmark::State& state) {
    ui::TextLayout layout;
    ui::TextFormat format;
    format.size = kSize;
    layout.SetFont(std::make_shared<AdvanceFont>());
    layout.SetFormat(format);
    layout.wordWrap = true;
    // The box is 4 wider than the width the ICU run fills: 204 here against 200 there.
    layout.SetSize(float(state.range(0)) + 4, 100000);
    layout.SetText(Paragraph());
    size_t lines = 0;
    for (auto _ : state) {
        // Marks the layout as changed in every iteration, so that lines() has breaking to do
        // rather than handing back the previous result.
        layout.SetChanged();
        lines = layout.lines().size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_LayoutLineBreak)->Arg(200)->Arg(600)->Arg(1800)->Unit(benchmark::kMicrosecond);

void BM_IcuLineBreak(benchmark::State& state) {
    const std::u16string text = Paragraph();
    // This constructor aliases the buffer instead of copying it, so text must outlive u and stay
    // unmodified; false says that no terminator is promised.
    const icu::UnicodeString u(false, text.data(), int32_t(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createLineInstance(icu::Locale::getChinese(), status));
    if (U_FAILURE(status)) {
        state.SkipWithError("no ICU line breaker");
        return;
    }
    std::vector<float> advance(text.size());
    // Looked up before the timed loop, so the ICU figure covers only iteration and summing.
    for (size_t k = 0; k < text.size(); ++k) advance[k] = float(font::FixedAdvanceGlyphSource::Advance(text[k], kSize));
    const float width = float(state.range(0));
    size_t lines = 0;
    for (auto _ : state) {
        it->setText(u);
        lines = 1;
        float lineWidth = 0;
        int32_t start = it->first();
        for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next()) {
            float segment = 0;
            for (int32_t k = start; k < end; ++k) segment += advance[size_t(k)];
            // Greedy fill: at width 200, a line at 190 and a segment of 20 make 210, so the
            // segment opens a new line. The second test keeps a segment wider than the whole line
            // from leaving an empty line before it.
            if (lineWidth + segment > width && lineWidth > 0) {
                ++lines;
                lineWidth = 0;
            }
            lineWidth += segment;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_IcuLineBreak)->Arg(200)->Arg(600)->Arg(1800)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
