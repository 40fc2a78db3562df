// Many small synchronous loads through the resource facade (package "Main", offline, assets kept
// loaded between loads as the scripts' module loader sees them, so every load is a cache hit)
// against the same work done plainly: a hash-map lookup of the location in a cache of loaded
// texts, handing out and dropping a counted reference to the bytes.
//
// And a pooled template instance taken from its pool and given back, against the floor of a
// hand-written free list of the same nodes (activated when taken, deactivated and put under the
// pool root when given back), and against instancing the template and destroying the instance.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unordered_map>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetsModule.h"
#include "core/module/Module.h"
#include "assets/package/AssetPackageManager.h"
#include "assets/package/ResourceLoader.h"
#include "assets/pools/SceneNodePoolManager.h"
#include "assets/templates/TemplateLoader.h"
#include "assets/templates/TemplateTypes.h"
#include "platform/device/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"
#include "platform/pkg/manifest/PackageBuilder.h"
#include "platform/pkg/PackageSystem.h"
#include "platform/pkg/handles/TextAsset.h"

namespace {

namespace fs = std::filesystem;
using namespace stalwyn;

constexpr int kFiles = 256;
constexpr const char* kTemplate = "assets/res/ui/fx";

struct Fixture {
    fs::path root =
        fs::temp_directory_path() / ("stalwyn-bench-loader-" + std::to_string(::getpid()));
    std::vector<std::string> locations;
    std::vector<fs::path> files;
    std::unordered_map<std::string, std::shared_ptr<const std::vector<uint8_t>>> texts;
    std::shared_ptr<engine::Node> node;

    Fixture() {
        fs::remove_all(root);
        const fs::path source = root / "source";
        fs::create_directories(source / "assets/res/luacode/m");
        std::ofstream(source / "pack.json")
            << R"({"package": "Main", "bundles": [{"name": "lua", "include": ["assets/res/luacode/"]},)"
               R"( {"name": "ui", "include": ["assets/res/ui/"]}]})";
        // The pooled template: a small effect, a root with three children.
        fs::create_directories(source / "assets/res/ui");
        std::ofstream(source / "assets/res/ui/fx.json")
            << R"({"nodes": [{"name": "Fx", "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]}]})";
        for (int i = 0; i < kFiles; ++i) {
            const auto file =
                source / "assets/res/luacode/m" / ("mod" + std::to_string(i) + ".lua");
            std::ofstream(file) << "return { id = " << i << ", text = '" << std::string(200, 'x')
                                << "' }\n";
            files.push_back(file);
            std::ifstream in(file, std::ios::binary);
            texts.emplace("assets/res/luacode/m/mod" + std::to_string(i),
                          std::make_shared<const std::vector<uint8_t>>(
                              std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
            locations.push_back("assets/res/luacode/m/mod" + std::to_string(i));
        }
        RegisterTemplateTypes();
        engine::Application::SetPersistentDataPath((root / "persistent").string());
        engine::Application::SetStreamingAssetsPath((root / "streaming").string());
        pkg::PackageBuilder::Write(pkg::PackageBuilder::Build(source, "v1"),
                                   root / "streaming/packages/Main");
        // The asset module's ticks (the package system's and the frame tasks'), as the client
        // context runs them.
        static const ModuleFrameWork frame(ModuleOrder({&AssetsModule()}));
        node = engine::Node::Create("Launch");
        engine::SceneManager::DontDestroyOnLoad(node);
        auto manager = node->AddComponent<AssetPackageManager>();
        auto init = manager->InitSetDefaultPackage("Main", 1)->InitializeAsync(
            pkg::InitializeParameters::Offline());
        while (!init->isDone()) engine::Engine::Get().Step(1.0f / 60.0f);
        ResourceLoader::Start();
    }
    ~Fixture() {
        // The client's shutdown order: pools, loader, then the nodes, while the engine lives.
        SceneNodePoolManager::Shutdown();
        ResourceLoader::Shutdown();
        engine::Object::DestroyImmediate(node);
        node.reset();
        pkg::PackageSystem::Destroy();
        engine::Engine::Reset();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

// Made on first use and torn down by main before the process exits: a fixture in a static would
// hold its nodes past the engine's own statics.
std::unique_ptr<Fixture> gFixture;

Fixture& F() {
    if (!gFixture) gFixture = std::make_unique<Fixture>();
    return *gFixture;
}

void BM_ResourceLoaderLoadAssetSync(benchmark::State& state) {
    auto& f = F();
    size_t i = 0;
    int64_t bytes = 0;
    for (auto _ : state) {
        auto handle = ResourceLoader::LoadAssetSync(f.locations[i++ % kFiles]);
        auto text = handle->GetAssetObject<pkg::TextAsset>();
        benchmark::DoNotOptimize(text->bytes().data());
        bytes += static_cast<int64_t>(text->bytes().size());
        handle->Release();
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ResourceLoaderLoadAssetSync);

void BM_ReferenceCacheLookup(benchmark::State& state) {
    auto& f = F();
    size_t i = 0;
    int64_t bytes = 0;
    for (auto _ : state) {
        const auto it = f.texts.find(f.locations[i++ % kFiles]);
        std::shared_ptr<const std::vector<uint8_t>> text = it->second;
        benchmark::DoNotOptimize(text->data());
        bytes += static_cast<int64_t>(text->size());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ReferenceCacheLookup);

void BM_PoolTakeAndGiveBack(benchmark::State& state) {
    F();
    // One idle instance in the pool, so every take is served from it.
    auto first = SceneNodePoolManager::Get(kTemplate, SceneNodeType::Generic);
    if (!first) {
        state.SkipWithError("the template did not load");
        return;
    }
    SceneNodePoolManager::Release(first);
    first.reset();
    for (auto _ : state) {
        auto node = SceneNodePoolManager::Get(kTemplate, SceneNodeType::Generic);
        benchmark::DoNotOptimize(node.get());
        SceneNodePoolManager::Release(node);
    }
    SceneNodePoolManager::ClearAll();
}
BENCHMARK(BM_PoolTakeAndGiveBack);

// The floor of pooling the same nodes: a hand-written free list of instances of the template,
// taking one activates it, giving it back deactivates it and puts it under the same pool root.
void BM_FreeListReference(benchmark::State& state) {
    F();
    const auto root = SceneNodePoolManager::GetRoot(SceneNodeType::Generic);
    std::vector<std::shared_ptr<engine::Node>> free;
    free.push_back(TemplateLoader::LoadAndInstantiateTemplate(kTemplate, nullptr, false));
    if (!free.back()) {
        state.SkipWithError("the template did not load");
        return;
    }
    free.back()->SetActive(false);
    free.back()->SetParent(root, true);
    for (auto _ : state) {
        auto node = std::move(free.back());
        free.pop_back();
        node->SetActive(true);
        benchmark::DoNotOptimize(node.get());
        node->SetActive(false);
        node->SetParent(root, true);
        free.push_back(std::move(node));
    }
    for (auto& node : free) engine::Object::DestroyImmediate(node);
}
BENCHMARK(BM_FreeListReference);

void BM_InstantiateAndDestroy(benchmark::State& state) {
    F();
    for (auto _ : state) {
        auto node = TemplateLoader::LoadAndInstantiateTemplate(kTemplate, nullptr, false);
        benchmark::DoNotOptimize(node.get());
        engine::Object::DestroyImmediate(node);
    }
}
BENCHMARK(BM_InstantiateAndDestroy);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gFixture.reset();
    return 0;
}
