// A game screen's per-frame UI work against references doing the same work in the same run:
//   - a 1 000-item virtual list scrolled by touch (drags, releases, inertia) for 600 frames,
//     against calling the item renderer directly as many times as the list called it; the
//     frame counter gives the cost per frame against the 16.7 ms budget;
//   - 100 labels set to the text they show every frame, against reading the 100 texts; the
//     rebuild counter counts the meshes those refreshes left to rebuild (goal: none).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/font/FixedAdvanceGlyphSource.h"
#include "platform/font/Font.h"
#include "platform/ui/TextLayoutHook.h"
#include "platform/ui/display/Stage.h"
#include "platform/ui/package/PackageCodec.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/text/TextSettings.h"
#include "platform/ui/widgets/controls/GButton.h"
#include "platform/ui/widgets/scrolling/GList.h"
#include "platform/ui/widgets/object/GRoot.h"
#include "platform/ui/widgets/textfields/GTextField.h"
#include "platform/ui/widgets/object/UIObjectFactory.h"
#include "ui/fonts/DynamicFont.h"
#include "ui/fonts/TextEngineLayoutHook.h"

using namespace stalwyn;
using namespace stalwyn::ui;

namespace {

constexpr int kItems = 1000;
constexpr int kFrames = 600;
constexpr float kFrame = 1.0f / 60.0f;

PackageData ListPackage() {
    PackageData p;
    p.name = p.id = "BenchList";
    ItemData row;
    row.type = PackageItemType::Component;
    row.id = row.name = "Row";
    row.component = std::make_shared<ComponentData>();
    row.component->width = 400;
    row.component->height = 60;
    row.component->extension = ObjectType::Button;
    ObjectData title;
    title.type = ObjectType::Text;
    title.name = "title";
    title.width = 400;
    title.height = 60;
    title.format.autoSize = 0;
    row.component->children.push_back(title);
    p.items.push_back(row);
    return p;
}

struct ListScreen {
    std::shared_ptr<GList> list;
    int renders = 0;
    std::vector<std::string> titles;

    ListScreen() {
        Stage& stage = Stage::inst();
        stage.readEngineInput = false;
        stage.SetStageSize(1920, 1080);
        UIPackage::RemoveAllPackages();
        UIPackage::AddPackage(EncodePackage(ListPackage()), "bench/", nullptr);
        list = std::static_pointer_cast<GList>(UIObjectFactory::NewObject(ObjectType::List));
        list->defaultItem = "ui://BenchList/Row";
        list->SetSize(400, 800);
        list->lineGap = 4;
        GRoot::inst()->AddChild(list);
        list->SetVirtual();
        for (int i = 0; i < kItems; ++i) titles.push_back("item " + std::to_string(i));
        list->itemRenderer = [this](int index, const GObject::Ptr& item) {
            ++renders;
            static_cast<GButton*>(item.get())->setTitle(titles[static_cast<size_t>(index)]);
        };
        list->setNumItems(kItems);
    }
    ~ListScreen() {
        list->Dispose();
        UIPackage::RemoveAllPackages();
        Stage::Shutdown();
    }

    /// One frame of the scripted gesture: a 12-frame drag of 40 px a frame, released into
    /// inertia for 38 frames; near the end the list goes back to the top.
    void Frame(int f) {
        Stage& stage = Stage::inst();
        const int phase = f % 50;
        if (phase == 0) {
            if (list->scrollPane()->percY() > 0.9f) list->scrollPane()->SetPos(0, 0);
            stage.HandleTouch(0, TouchPhase::Began, {200, 700});
        } else if (phase <= 12) {
            stage.HandleTouch(0, TouchPhase::Moved, {200, 700.0f - 40.0f * static_cast<float>(phase)});
        } else if (phase == 13) {
            stage.HandleTouch(0, TouchPhase::Ended, {200, 220});
        }
        engine::Engine::Get().Step(kFrame);
    }
};

void BM_VirtualListTouchScroll600Frames(benchmark::State& state) {
    ListScreen screen;
    int frames = 0;
    for (auto _ : state) {
        screen.renders = 0;
        for (int f = 0; f < kFrames; ++f) screen.Frame(f);
        frames += kFrames;
        benchmark::DoNotOptimize(screen.list->scrollPane()->posY());
    }
    state.counters["renders_per_session"] = screen.renders;
    state.counters["frame_us"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate |
                                                                                    benchmark::Counter::kInvert);
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_VirtualListTouchScroll600Frames)->Unit(benchmark::kMillisecond);

// The reference: the item renderer alone, called as often as the list called it in one session.
void BM_ItemRendererCallsDirect(benchmark::State& state) {
    ListScreen screen;
    for (int f = 0; f < kFrames; ++f) screen.Frame(f);
    const int calls = screen.renders;
    std::vector<GObject::Ptr> items(screen.list->children().begin(), screen.list->children().end());
    for (auto _ : state) {
        for (int i = 0; i < calls; ++i)
            screen.list->itemRenderer(i % kItems, items[static_cast<size_t>(i) % items.size()]);
        benchmark::ClobberMemory();
    }
    state.counters["calls"] = calls;
}
BENCHMARK(BM_ItemRendererCallsDirect)->Unit(benchmark::kMillisecond);

struct LabelScreen {
    std::vector<std::shared_ptr<GTextField>> labels;
    std::vector<std::string> texts;

    LabelScreen() {
        static auto native = std::make_shared<font::Font>("Fixed", std::make_shared<font::FixedAdvanceGlyphSource>(), 16);
        static auto font = std::make_shared<DynamicFont>("Fixed", native);
        TextSettings::SetFontResolver([](const std::string&) { return std::static_pointer_cast<BaseFont>(font); });
        SetTextLayoutHook(std::make_shared<TextEngineLayoutHook>());
        for (int i = 0; i < 100; ++i) {
            auto label = std::static_pointer_cast<GTextField>(UIObjectFactory::NewObject(ObjectType::Text));
            TextFormat f = label->textFormat();
            f.font = "Fixed";
            f.size = 24;
            label->setTextFormat(f);
            texts.push_back("Gold " + std::to_string(1000 + i * 37) + " / Level " + std::to_string(i));
            label->setText(texts.back());
            label->textLayout().UpdateMesh();
            labels.push_back(label);
        }
    }
    ~LabelScreen() {
        SetTextLayoutHook(nullptr);
        TextSettings::Reset();
    }
};

void BM_HundredLabelsRefreshedUnchanged(benchmark::State& state) {
    LabelScreen screen;
    int64_t rebuilds = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < screen.labels.size(); ++i) screen.labels[i]->setText(screen.texts[i]);
        benchmark::ClobberMemory();
    }
    // The frames' drawing would rebuild what the refreshes marked: nothing.
    for (const auto& label : screen.labels) rebuilds += label->textLayout().UpdateMesh() ? 1 : 0;
    state.counters["rebuilds"] = static_cast<double>(rebuilds);
}
BENCHMARK(BM_HundredLabelsRefreshedUnchanged)->Unit(benchmark::kMicrosecond);

// The reference: reading each label's text and comparing it with the one the screen holds.
void BM_ReadHundredLabelTexts(benchmark::State& state) {
    LabelScreen screen;
    int64_t same = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < screen.labels.size(); ++i) same += screen.labels[i]->text() == screen.texts[i] ? 1 : 0;
        benchmark::DoNotOptimize(same);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReadHundredLabelTexts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
