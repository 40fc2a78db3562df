// The UI toolkit's hot paths against references doing the same work in the same run:
//   - building a 500-object view from a loaded package, against copying the package's bytes;
//   - a hit test over 1 000 objects, against a flat loop over the same rectangles;
//   - a click bubbling through 10 levels, against calling the same 10 listeners directly.
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/display/Container.h"
#include "platform/ui/package/PackageCodec.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/GComponent.h"

using namespace stalwyn;
using namespace stalwyn::ui;

namespace {

PackageData ViewPackage(int objects) {
    PackageData p;
    p.name = p.id = "Bench";
    ItemData image;
    image.type = PackageItemType::Image;
    image.id = image.name = "img";
    image.width = 32;
    image.height = 32;
    p.items.push_back(image);
    ItemData view;
    view.type = PackageItemType::Component;
    view.id = view.name = "View";
    view.component = std::make_shared<ComponentData>();
    view.component->width = 1920;
    view.component->height = 1080;
    for (int i = 0; i < objects; ++i) {
        ObjectData o;
        o.type = i % 2 == 0 ? ObjectType::Image : ObjectType::Graph;
        if (o.type == ObjectType::Image) o.src = "img";
        o.id = "n" + std::to_string(i);
        o.name = "child" + std::to_string(i);
        o.x = (i % 40) * 48;
        o.y = (i / 40) * 48;
        o.width = o.height = 40;
        view.component->children.push_back(std::move(o));
    }
    p.items.push_back(std::move(view));
    return p;
}

void BM_CreateView500(benchmark::State& state) {
    UIPackage::RemoveAllPackages();
    auto bytes = EncodePackage(ViewPackage(500));
    UIPackage::AddPackage(bytes, "bench/", nullptr);
    for (auto _ : state) {
        auto view = UIPackage::CreateObject("Bench", "View");
        benchmark::DoNotOptimize(view.get());
        view->Dispose();
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    UIPackage::RemoveAllPackages();
}
BENCHMARK(BM_CreateView500);

void BM_CopyPackageBytes_Floor(benchmark::State& state) {
    const auto bytes = EncodePackage(ViewPackage(500));
    std::vector<uint8_t> copy;
    for (auto _ : state) {
        copy.assign(bytes.begin(), bytes.end());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyPackageBytes_Floor);

struct HitFixture {
    std::shared_ptr<Container> root = std::make_shared<Container>();
    std::vector<Rect> rects;
    HitFixture() {
        root->SetSize(1920, 1080);
        for (int i = 0; i < 1000; ++i) {
            auto c = std::make_shared<Container>();
            const float x = static_cast<float>((i % 40) * 48), y = static_cast<float>((i / 40) * 40);
            c->SetXY(x, y);
            c->SetSize(40, 36);
            c->opaque = true;
            root->AddChild(c);
            rects.push_back(Rect{x, y, 40, 36});
        }
    }
};

// The point hits the first child, which the top-down test reaches last.
constexpr Vector2 kPoint{5, 5};

void BM_HitTest1000(benchmark::State& state) {
    HitFixture f;
    for (auto _ : state) {
        Vector2 p = kPoint;
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(f.root->HitTest(p));
    }
}
BENCHMARK(BM_HitTest1000);

void BM_FlatRectLoop1000_Reference(benchmark::State& state) {
    HitFixture f;
    for (auto _ : state) {
        Vector2 p = kPoint;
        benchmark::DoNotOptimize(p);
        int hit = -1;
        for (int i = static_cast<int>(f.rects.size()) - 1; i >= 0; --i) {
            const Rect& r = f.rects[static_cast<size_t>(i)];
            if (p.x >= r.x && p.y >= r.y && p.x <= r.x + r.width && p.y <= r.y + r.height) {
                hit = i;
                break;
            }
        }
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_FlatRectLoop1000_Reference);

void BM_BubbleClick10(benchmark::State& state) {
    std::vector<std::shared_ptr<Container>> chain;
    long long calls = 0;
    for (int i = 0; i < 10; ++i) {
        auto c = std::make_shared<Container>();
        if (!chain.empty()) chain.back()->AddChild(c);
        c->AddEventListener("onClick", [&calls](EventContext&) { ++calls; });
        chain.push_back(c);
    }
    for (auto _ : state) chain.back()->BubbleEvent("onClick");
    benchmark::DoNotOptimize(calls);
    state.counters["listeners"] = 10;
}
BENCHMARK(BM_BubbleClick10);

void BM_DirectCall10_Reference(benchmark::State& state) {
    long long calls = 0;
    std::vector<EventCallback1> listeners;
    for (int i = 0; i < 10; ++i) listeners.push_back([&calls](EventContext&) { ++calls; });
    for (auto _ : state) {
        EventContext context;
        context.type = "onClick";
        for (auto& l : listeners) l(context);
        benchmark::DoNotOptimize(context);
    }
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_DirectCall10_Reference);

}  // namespace

BENCHMARK_MAIN();
