// The UI toolkit's hot paths against references doing the same work in the same run:
//   - building a 500-object view from a loaded package, against copying the package's bytes;
//   - building views of 2 000 and 20 000 objects, against allocating the same objects and linking
//     them into the same tree in plain vectors (BM_CreateView/<n> : BM_CreateViewFloor/<n>), and
//     the growth exponent of the build time over 2 000, 6 000 and 20 000 objects;
//   - a hit test over 1 000 and 100 000 objects (BM_HitTest/<n>), against a flat loop over the same
//     rectangles (BM_FlatRectLoop/<n>);
//   - a click bubbling through 10 levels, against calling the same 10 listeners directly.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/display/Container.h"
#include "platform/ui/events/EventTypes.h"
#include "platform/ui/package/PackageCodec.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/elements/GGraph.h"
#include "platform/ui/widgets/elements/GImage.h"

using namespace stalwyn;
using namespace stalwyn::ui;

namespace {

// Builds a package with the image at index 0 and the view at index 1. BM_CreateViewFloor picks the
// view by that index, so the order of the two items must hold.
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
        // Even indices become images and odd ones graphs, so each view is an equal mix; only the
        // images need a source, the id of the item above.
        o.type = i % 2 == 0 ? ObjectType::Image : ObjectType::Graph;
        if (o.type == ObjectType::Image) o.src = "img";
        o.id = "n" + std::to_string(i);
        o.name = "child" + std::to_string(i);
        // Lays the objects out in rows of 40 with a 48-pixel step: i = 85 lands in column 5 of row
        // 2, at x = 240, y = 96.
        o.x = (i % 40) * 48;
        o.y = (i / 40) * 48;
        o.width = o.height = 40;
        view.component->children.push_back(std::move(o));
    }
    p.items.push_back(std::move(view));
    return p;
}

// Disposal is inside the timing here, unlike in BM_CreateView, so the two results for a view are
// not directly comparable.
void BM_CreateView500(benchmark::State& state) {
    // Several benchmarks register a package named "Bench" with different object counts, so each
    // starts from an empty registry to be sure CreateObject finds its own.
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
        // After the first iteration the vector already has the capacity, so this measures the copy
        // and not an allocation.
        copy.assign(bytes.begin(), bytes.end());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyPackageBytes_Floor);

void BM_CreateView(benchmark::State& state) {
    UIPackage::RemoveAllPackages();
    UIPackage::AddPackage(EncodePackage(ViewPackage(static_cast<int>(state.range(0)))), "bench/", nullptr);
    for (auto _ : state) {
        auto view = UIPackage::CreateObject("Bench", "View");
        benchmark::DoNotOptimize(view.get());
        // Only construction is timed. Both the disposal and the release of the last local
        // reference happen while the clock is stopped, and the floor frees its trees in the same
        // way.
        state.PauseTiming();
        view->Dispose();
        view.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    UIPackage::RemoveAllPackages();
}
BENCHMARK(BM_CreateView)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The floor's objects: as large as the toolkit's image and graph objects with their display
// objects, each allocated on its own and linked to its parent in plain vectors.
struct FloorObject {
    std::string id, name;
    float x = 0, y = 0, width = 0, height = 0;
    // Children are owned from above through shared pointers, while the link upwards is a raw
    // pointer. That avoids ownership cycles, so resetting the root frees the whole tree.
    FloorObject* parent = nullptr;
    std::vector<std::shared_ptr<FloorObject>> children;
    // Follows the size of GImage so that the allocations grow with it. The condition guards the
    // unsigned subtraction, which would wrap to a huge length for a smaller GImage, and keeps the
    // array at one element or more. std::make_shared value-initialises the object, so the padding
    // is zeroed too and its memory is really touched.
    char padding[sizeof(GImage) > 160 ? sizeof(GImage) - 160 : 1];
};
struct FloorDisplay {
    FloorDisplay* parent = nullptr;
    std::vector<std::shared_ptr<FloorDisplay>> children;
    char padding[sizeof(Container)];
};

void BM_CreateViewFloor(benchmark::State& state) {
    // Copies the component because the package is a temporary that is gone after this statement.
    // Index 1 is the view; index 0 is the image.
    const ComponentData data = *ViewPackage(static_cast<int>(state.range(0))).items[1].component;
    for (auto _ : state) {
        auto root = std::make_shared<FloorObject>();
        auto rootDisplay = std::make_shared<FloorDisplay>();
        // Reserving the exact count means neither child vector regrows during the build, which
        // keeps the floor low.
        root->children.reserve(data.children.size());
        rootDisplay->children.reserve(data.children.size());
        for (const ObjectData& o : data.children) {
            auto child = std::make_shared<FloorObject>();
            child->id = o.id;
            child->name = o.name;
            child->x = o.x;
            child->y = o.y;
            child->width = o.width;
            child->height = o.height;
            child->parent = root.get();
            root->children.push_back(std::move(child));
            auto display = std::make_shared<FloorDisplay>();
            display->parent = rootDisplay.get();
            rootDisplay->children.push_back(std::move(display));
        }
        benchmark::DoNotOptimize(root.get());
        benchmark::DoNotOptimize(rootDisplay.get());
        state.PauseTiming();
        root.reset();
        rootDisplay.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateViewFloor)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The least-squares exponent of build time against the object count over 2 000, 6 000, 20 000.
void BM_CreateViewGrowth(benchmark::State& state) {
    // The means further down add exactly three points, so a change in the number of sizes has to
    // be carried there as well.
    constexpr int kSizes[] = {2000, 6000, 20000};
    double exponent = 0.0;
    for (auto _ : state) {
        std::vector<double> x, y;
        for (int n : kSizes) {
            UIPackage::RemoveAllPackages();
            UIPackage::AddPackage(EncodePackage(ViewPackage(n)), "bench/", nullptr);
            // The fastest of five builds is kept, since interruptions can only make a run slower.
            // The start value is far above a real duration, so the first run replaces it.
            double best = 1e30;
            for (int run = 0; run < 5; ++run) {
                const auto start = std::chrono::steady_clock::now();
                auto view = UIPackage::CreateObject("Bench", "View");
                // The clock is read before the disposal, and the package was encoded and added
                // before the start, so the sample covers creation only.
                best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
                view->Dispose();
            }
            // With time = c * n^k, log(time) is a straight line in log(n) whose slope is k. Ten
            // times the objects in ten times the time gives a slope of 1; in a hundred times the
            // time, 2.
            x.push_back(std::log(double(n)));
            y.push_back(std::log(best));
        }
        const double mx = (x[0] + x[1] + x[2]) / 3.0, my = (y[0] + y[1] + y[2]) / 3.0;
        double sxy = 0.0, sxx = 0.0;
        for (size_t i = 0; i < x.size(); ++i) {
            sxy += (x[i] - mx) * (y[i] - my);
            sxx += (x[i] - mx) * (x[i] - mx);
        }
        // The least-squares slope: covariance over variance, with the common divisor left out. The
        // sizes differ, so sxx is not zero.
        exponent = sxy / sxx;
    }
    state.counters["exponent"] = exponent;
    UIPackage::RemoveAllPackages();
}
// One iteration is enough because the body repeats and times its own builds. The result to read is
// the exponent counter; the reported time also includes encoding and loading the packages.
BENCHMARK(BM_CreateViewGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

// Holds the same rectangles twice, as child containers and as a flat list in the same order, so
// both kinds of hit test work on identical geometry. The cells are 48 by 40 and the rectangles 40
// by 36, so none overlap and a point lies in one at most.
struct HitFixture {
    std::shared_ptr<Container> root = std::make_shared<Container>();
    std::vector<Rect> rects;
    explicit HitFixture(int count) {
        root->SetSize(1920, 1080);
        for (int i = 0; i < count; ++i) {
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

void HitTestOver(benchmark::State& state, int count) {
    HitFixture f(count);
    for (auto _ : state) {
        Vector2 p = kPoint;
        // Makes the point unknown to the optimizer; otherwise the constant could let it work out
        // the answer ahead of the loop.
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(f.root->HitTest(p));
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void FlatRectLoopOver(benchmark::State& state, int count) {
    HitFixture f(count);
    for (auto _ : state) {
        Vector2 p = kPoint;
        benchmark::DoNotOptimize(p);
        int hit = -1;
        // Goes from last to first, like the top-down test, and finds the hit at index 0 only after
        // checking all the others. The index is signed so that the loop can end below zero.
        for (int i = static_cast<int>(f.rects.size()) - 1; i >= 0; --i) {
            const Rect& r = f.rects[static_cast<size_t>(i)];
            if (p.x >= r.x && p.y >= r.y && p.x <= r.x + r.width && p.y <= r.y + r.height) {
                hit = i;
                break;
            }
        }
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_HitTest1000(benchmark::State& state) { HitTestOver(state, 1000); }
BENCHMARK(BM_HitTest1000);
void BM_FlatRectLoop1000_Reference(benchmark::State& state) { FlatRectLoopOver(state, 1000); }
BENCHMARK(BM_FlatRectLoop1000_Reference);

void BM_HitTest(benchmark::State& state) { HitTestOver(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_HitTest)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
void BM_FlatRectLoop(benchmark::State& state) { FlatRectLoopOver(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_FlatRectLoop)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_BubbleClick10(benchmark::State& state) {
    std::vector<std::shared_ptr<Container>> chain;
    long long calls = 0;
    // Each container is added to the previous one, so the front of the chain is the outermost and
    // the back the innermost. A click raised at the back passes all ten, and calls grows by 10 per
    // iteration.
    for (int i = 0; i < 10; ++i) {
        auto c = std::make_shared<Container>();
        if (!chain.empty()) chain.back()->AddChild(c);
        c->AddEventListener(events::kClick, [&calls](EventContext&) { ++calls; });
        chain.push_back(c);
    }
    // The stage raises clicks by their interned type.
    for (auto _ : state) chain.back()->BubbleEvent(events::kClick);
    benchmark::DoNotOptimize(calls);
    state.counters["listeners"] = 10;
}
BENCHMARK(BM_BubbleClick10);

void BM_DirectCall10_Reference(benchmark::State& state) {
    long long calls = 0;
    std::vector<EventCallback1> listeners;
    for (int i = 0; i < 10; ++i) listeners.push_back([&calls](EventContext&) { ++calls; });
    for (auto _ : state) {
        // A fresh context per iteration puts its construction into the reference's cost; the ten
        // listeners then share it, as they would along one bubbling path.
        EventContext context;
        context.type = events::kClick;
        for (auto& l : listeners) l(context);
        benchmark::DoNotOptimize(context);
    }
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_DirectCall10_Reference);

}  // namespace

BENCHMARK_MAIN();
