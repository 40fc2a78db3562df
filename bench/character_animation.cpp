// Character animation per frame: 1 000 characters, each with 4 layers of 10 clips, their graphs
// advanced and their fades stepped every frame (with a cross-fade started on one layer of every
// character each few frames), reported against the 16.6 ms frame budget with the heap
// allocations per frame counted. The reference does the same work over plain arrays: per clip a
// time advanced by the frame time times the speeds above it, and per clip and layer a weight
// fade with the same pausing and fade-out rules.
//
// And clip-cache hits (a reference taken and given back by path) against a bare
// unordered_map<string, ...> lookup handing out the same shared clip.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/AssetsModule.h"
#include "assets/package/AssetPackageManager.h"
#include "assets/package/ResourceLoader.h"
#include "character/animation/AnimPlayable.h"
#include "character/animation/TavroAnimationClipCache.h"
#include "core/module/Module.h"
#include "platform/anim/AnimationClip.h"
#include "platform/device/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"
#include "platform/pkg/manifest/PackageBuilder.h"
#include "support/CountAllocations.h"


namespace {

namespace fs = std::filesystem;
using namespace stalwyn;
using TavroAnim::AnimPlayable;

// Each frame covers 1000 * 4 * 10 = 40 000 clip slots, the item count both per-frame benchmarks
// report. A clip's flat index is layer * kClips + clip, so layer 2, clip 3 is entry 23 of the name
// and clip lists.
constexpr int kCharacters = 1000;
constexpr int kLayers = 4;
constexpr int kClips = 10;
constexpr float kFrame = 1.0f / 60.0f;
// The test (frame + i) % 8 == 0 spreads the fades out: 125 of the 1000 characters start one on
// each frame, so the load stays even from frame to frame.
constexpr int kFadeEvery = 8;  // frames between cross-fades on a character

// nodes and graphs share the character index. Members are destroyed in reverse order, so the
// graphs go before the nodes whose animators they were created with; keep nodes declared first.
struct Characters {
    std::vector<std::shared_ptr<engine::Node>> nodes;
    std::vector<std::unique_ptr<AnimPlayable>> graphs;
    std::vector<std::string> names;
    int frame = 0;

    Characters() {
        for (int l = 0; l < kLayers; ++l)
            for (int c = 0; c < kClips; ++c) names.push_back("L" + std::to_string(l) + "C" + std::to_string(c));
        // One set of 40 clips is shared by all characters; every graph adds the same shared
        // pointers.
        std::vector<std::shared_ptr<engine::AnimationClip>> clips;
        for (const auto& name : names) {
            auto clip = std::make_shared<engine::AnimationClip>(name);
            // Lengths run from 1.0 to 2.5 s in steps of 0.25, taken from the list size before the
            // push: clip 8 gets 1 + (8 % 7) * 0.25 = 1.25 s. Clips of different length do not all
            // wrap on the same frame.
            clip->length = 1.0f + static_cast<float>(clips.size() % 7) * 0.25f;
            clip->wrapMode = engine::WrapMode::Loop;
            clip->isLooping = true;
            clips.push_back(clip);
        }
        for (int i = 0; i < kCharacters; ++i) {
            nodes.push_back(engine::Node::Create("C" + std::to_string(i)));
            auto animator = nodes.back()->AddComponent<engine::Animator>();
            graphs.push_back(std::make_unique<AnimPlayable>());
            AnimPlayable& g = *graphs.back();
            // The graph receives a raw pointer and the local shared_ptr ends with this iteration,
            // so the node has to stay in nodes for as long as the graph is used.
            g.Create(animator.get());
            for (size_t k = 0; k < names.size(); ++k)
                g.AddClip(names[k], clips[k], "", static_cast<int>(k) / kClips, false);
            // Every clip of every layer gets a slot: play each once, ending on clip 0.
            for (int l = 0; l < kLayers; ++l)
                for (int c = kClips - 1; c >= 0; --c) g.Play(names[static_cast<size_t>(l * kClips + c)], 0.1f, 0.0f);
            g.PlayGraph();
        }
    }

    // Fades are started first, then the graph is evaluated, then the fades are stepped, so a new
    // cross-fade already moves on the frame that starts it. PlainCharacters::Frame keeps the same
    // order to stay comparable.
    void Frame() {
        ++frame;
        for (int i = 0; i < kCharacters; ++i) {
            AnimPlayable& g = *graphs[static_cast<size_t>(i)];
            if ((frame + i) % kFadeEvery == 0) {
                // frame / kFadeEvery grows by one between two turns of a character, so its fades
                // walk through the layers. Frame 15, character 1: layer (1 + 1) % 4 = 2, clip 1,
                // index 21. A layer comes up every fourth turn with a clip number four further on,
                // so consecutive fades on it pick different clips.
                const int layer = (frame / kFadeEvery + i) % kLayers;
                const int clip = (frame / kFadeEvery) % kClips;
                g.Play(names[static_cast<size_t>(layer * kClips + clip)], 0.1f, 0.0f);
            }
            g.graph()->Evaluate(kFrame);
            g.Update(kFrame);
        }
    }
};

void BM_CharacterGraphsPerFrame(benchmark::State& state) {
    engine::Engine::Reset();
    auto characters = std::make_unique<Characters>();
    // 120 frames give every character 15 cross-fades before anything is counted.
    for (int i = 0; i < 120; ++i) characters->Frame();  // warm-up: every slot and scratch list grown
    int64_t allocations = 0;
    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The counter is read on both sides of Frame() alone, so allocations of the benchmark loop
        // itself are left out. The clock, in contrast, runs across the whole loop.
        const int64_t before = bench::AllocationCount();
        characters->Frame();
        allocations += bench::AllocationCount() - before;
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // The share of a 60 Hz frame (16.6 ms) one frame of all characters takes.
    state.counters["share_of_16.6ms"] = seconds / static_cast<double>(frames) / 0.0166;
    state.SetItemsProcessed(state.iterations() * kCharacters * kLayers * kClips);
    // The graphs and nodes must be gone before the engine is reset; left to the end of the
    // function, they would outlive the Reset below.
    characters.reset();
    engine::Engine::Reset();
}
BENCHMARK(BM_CharacterGraphsPerFrame)->Unit(benchmark::kMillisecond);

// The same playables as plain arrays: per character a root speed, per layer a mixer (weight,
// fade, quitting), per clip a time, speed, play flag, weight and fade.
struct PlainCharacters {
    struct Clip {
        double time = 0, speed = 1;
        bool playing = true, done = false;
        // Weights start at 0 with no fade running, so on the first frame every clip but the
        // layer's current one is stopped after a single time step.
        float weight = 0, fadeSpeed = 0, fadeTarget = 0;
        bool fading = false;
    };
    struct Layer {
        float weight = 1, fadeSpeed = 0, fadeTarget = 0;
        bool fading = false, connected = true;
        int current = 0;
        Clip clips[kClips];
    };
    struct Character {
        double speed = 1;
        Layer layers[kLayers];
    };
    // Layers and clips are fixed arrays inside each element, so all state sits in one block and a
    // frame allocates nothing.
    std::vector<Character> characters = std::vector<Character>(kCharacters);
    int frame = 0;

    // Moves w linearly towards target; speed is a magnitude and the sign comes from the
    // comparison. At speed 10 and dt 1/60 the step is about 0.167, so a fade from 0 goes 0.167,
    // 0.333 and on until the rest is no larger than a step and w is set to target exactly.
    static void Fade(float& w, float& speed, float& target, bool& fading, float dt) {
        if (!fading) return;
        const float step = speed * dt;
        if (std::fabs(target - w) > step) w += target >= w ? step : -step;
        else w = target;
        // The tolerance is relative, so it cannot end a fade to 0: there the bound shrinks with w,
        // and at w = 0 the test reads 0 < 0. The exact comparison below covers that case.
        if (std::fabs(w - target) < 1e-6f * std::max(std::fabs(w), std::fabs(target))) fading = false;
        if (w == target) fading = false;
    }

    // Retargets every clip of the layer, the chosen one to 1 and the rest to 0. Weights and times
    // are kept, so an interrupted fade goes on from where it stands and a stopped clip resumes at
    // its old time.
    void Play(Layer& layer, int clip) {
        // The layer is at full weight at once and any layer fade is dropped; only the clip weights
        // blend.
        layer.weight = 1;
        layer.fading = false;
        layer.current = clip;
        for (int c = 0; c < kClips; ++c) {
            Clip& k = layer.clips[c];
            // 10 per second covers a full weight change in 0.1 s, the fade time Characters passes
            // to AnimPlayable::Play.
            k.fadeSpeed = 10.0f;
            k.fadeTarget = c == clip ? 1.0f : 0.0f;
            k.fading = true;
            // Clearing done lets the clip be stopped again after a later fade-out. The comma puts
            // both assignments under the if.
            if (c == clip) k.playing = true, k.done = false;
        }
    }

    void Frame() {
        ++frame;
        for (int i = 0; i < kCharacters; ++i) {
            Character& ch = characters[static_cast<size_t>(i)];
            if ((frame + i) % kFadeEvery == 0)
                Play(ch.layers[(frame / kFadeEvery + i) % kLayers], (frame / kFadeEvery) % kClips);
            // All times advance before any weight changes, so a clip that fades out on this frame
            // still gets its last time step.
            for (Layer& layer : ch.layers) {
                for (Clip& k : layer.clips)
                    if (k.playing) k.time += kFrame * ch.speed * k.speed;
            }
            for (Layer& layer : ch.layers) {
                if (!layer.connected) continue;
                Fade(layer.weight, layer.fadeSpeed, layer.fadeTarget, layer.fading, kFrame);
                for (int c = 0; c < kClips; ++c) {
                    Clip& k = layer.clips[c];
                    Fade(k.weight, k.fadeSpeed, k.fadeTarget, k.fading, kFrame);
                    // Fade lands exactly on 0, so the tiny bound serves as a zero test. The
                    // current clip is exempt because before the first Play it has weight 0 and
                    // must keep running; done makes the stop happen once per fade-out.
                    if (c != layer.current && !k.done && std::fabs(k.weight) < 1e-30f) k.playing = false, k.done = true;
                }
            }
        }
        // Letting the pointer escape makes the writes observable, so the compiler cannot drop the
        // loop.
        benchmark::DoNotOptimize(characters.data());
    }
};

void BM_PlainArraysPerFrame(benchmark::State& state) {
    PlainCharacters plain;
    // The same 120 frames as the graph benchmark, so both start timing at the same point of the
    // fade schedule.
    for (int i = 0; i < 120; ++i) plain.Frame();
    for (auto _ : state) plain.Frame();
    state.SetItemsProcessed(state.iterations() * kCharacters * kLayers * kClips);
}
BENCHMARK(BM_PlainArraysPerFrame)->Unit(benchmark::kMillisecond);

// --- clip cache ------------------------------------------------------------------------------

constexpr int kPaths = 64;

struct CacheFixture {
    // The process id keeps runs at the same time apart; the constructor still clears the directory
    // in case an id comes round again.
    fs::path root = fs::temp_directory_path() / ("stalwyn-bench-anim-" + std::to_string(::getpid()));
    std::vector<std::string> paths;
    std::unordered_map<std::string, std::shared_ptr<engine::AnimationClip>> reference;
    std::shared_ptr<engine::Node> node;

    CacheFixture() {
        fs::remove_all(root);
        const fs::path source = root / "source";
        fs::create_directories(source / "assets/arts/anim");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before PackageBuilder::Build reads the folder. The clip files below rely on the same.
        std::ofstream(source / "pack.json")
            << R"({"package": "Main", "bundles": [{"name": "anim", "include": ["assets/arts/anim/"]}]})";
        for (int i = 0; i < kPaths; ++i) {
            std::ofstream(source / "assets/arts/anim" / ("clip" + std::to_string(i) + ".anim"))
                << R"({"format":"stalwyn-animclip","version":1,"length":1,"wrapMode":"Loop","loop":true})";
            // Clips are requested without the .anim extension their files carry.
            paths.push_back("assets/arts/anim/clip" + std::to_string(i));
        }
        engine::AnimationClip::Register();
        engine::Application::SetPersistentDataPath((root / "persistent").string());
        engine::Application::SetStreamingAssetsPath((root / "streaming").string());
        // The target lies under the streaming path set just above, and its last part matches the
        // package name initialised below.
        pkg::PackageBuilder::Write(pkg::PackageBuilder::Build(source, "v1"), root / "streaming/packages/Main");
        // This static finishes construction before the fixture in Cache() does, so it is destroyed
        // after it.
        static const ModuleFrameWork frame(ModuleOrder({&AssetsModule()}));
        node = engine::Node::Create("Launch");
        engine::SceneManager::DontDestroyOnLoad(node);
        auto manager = node->AddComponent<AssetPackageManager>();
        auto package = manager->InitSetDefaultPackage("Main", 1);
        // Initialisation is asynchronous; the loop steps the engine until it reports done, and
        // only then is the loader started and a clip requested.
        auto init = package->InitializeAsync(pkg::InitializeParameters::Offline());
        while (!init->isDone()) engine::Engine::Get().Step(1.0f / 60.0f);
        ResourceLoader::Start();
        for (const auto& path : paths) {
            // This reference is not given back, so each path keeps at least one holder. The
            // release in BM_ClipCacheHit therefore never drops the last one, and every timed
            // GetClip finds the clip cached.
            auto clip = TavroAnim::TavroAnimationClipCache::GetClip(path);
            if (!clip) std::abort();
            reference.emplace(path, clip);
        }
    }
    ~CacheFixture() { fs::remove_all(root); }
};

// Built on first use, so runs filtered to other benchmarks skip the package work. By default
// benchmarks run in registration order, which puts the engine resets of BM_CharacterGraphsPerFrame
// before this; a later benchmark that resets the engine would do so under the fixture's live node.
CacheFixture& Cache() {
    static CacheFixture f;
    return f;
}

void BM_ClipCacheHit(benchmark::State& state) {
    auto& f = Cache();
    size_t i = 0;
    for (auto _ : state) {
        const std::string& path = f.paths[i++ % kPaths];
        auto clip = TavroAnim::TavroAnimationClipCache::GetClip(path);
        benchmark::DoNotOptimize(clip.get());
        // Each GetClip needs this matching release, or the count would grow with every iteration.
        TavroAnim::TavroAnimationClipCache::ReleaseClipRefByPath(path);
    }
}
BENCHMARK(BM_ClipCacheHit);

void BM_UnorderedMapLookup(benchmark::State& state) {
    auto& f = Cache();
    size_t i = 0;
    for (auto _ : state) {
        const auto it = f.reference.find(f.paths[i++ % kPaths]);
        // Copying the shared_ptr is deliberate: the lookup then pays for the reference count as a
        // handed-out clip does. The iterator needs no check since the fixture stored every path.
        std::shared_ptr<engine::AnimationClip> clip = it->second;
        benchmark::DoNotOptimize(clip.get());
    }
}
BENCHMARK(BM_UnorderedMapLookup);

}  // namespace

// Expands to main(), so this file must be linked as a program of its own.
BENCHMARK_MAIN();
