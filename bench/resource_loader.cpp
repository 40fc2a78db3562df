// Many small synchronous loads through the resource facade (package "Main", offline, assets kept
// loaded between loads as the scripts' module loader sees them) against reading the same files
// straight from disk with std::ifstream.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "assets/package/AssetPackageManager.h"
#include "assets/package/ResourceLoader.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"
#include "platform/pkg/PackageBuilder.h"
#include "platform/pkg/PackageSystem.h"
#include "platform/pkg/TextAsset.h"

namespace {

namespace fs = std::filesystem;
using namespace stalwyn;

constexpr int kFiles = 256;

struct Fixture {
    fs::path root =
        fs::temp_directory_path() / ("stalwyn-bench-loader-" + std::to_string(::getpid()));
    std::vector<std::string> locations;
    std::vector<fs::path> files;
    std::shared_ptr<engine::Node> node;

    Fixture() {
        fs::remove_all(root);
        const fs::path source = root / "source";
        fs::create_directories(source / "assets/res/luacode/m");
        std::ofstream(source / "pack.json")
            << R"({"package": "Main", "bundles": [{"name": "lua", "include": ["assets/res/luacode/"]}]})";
        for (int i = 0; i < kFiles; ++i) {
            const auto file =
                source / "assets/res/luacode/m" / ("mod" + std::to_string(i) + ".lua");
            std::ofstream(file) << "return { id = " << i << ", text = '" << std::string(200, 'x')
                                << "' }\n";
            files.push_back(file);
            locations.push_back("assets/res/luacode/m/mod" + std::to_string(i));
        }
        engine::Application::SetPersistentDataPath((root / "persistent").string());
        engine::Application::SetStreamingAssetsPath((root / "streaming").string());
        pkg::PackageBuilder::Write(pkg::PackageBuilder::Build(source, "v1"),
                                   root / "streaming/packages/Main");
        node = engine::Node::Create("Launch");
        engine::SceneManager::DontDestroyOnLoad(node);
        auto manager = node->AddComponent<AssetPackageManager>();
        auto init = manager->InitSetDefaultPackage("Main", 1)->InitializeAsync(
            pkg::InitializeParameters::Offline());
        while (!init->isDone()) engine::Engine::Get().Step(1.0f / 60.0f);
        ResourceLoader::Start();
    }
    ~Fixture() { fs::remove_all(root); }
};

Fixture& F() {
    static Fixture f;
    return f;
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

void BM_ReferenceIfstreamRead(benchmark::State& state) {
    auto& f = F();
    size_t i = 0;
    int64_t bytes = 0;
    for (auto _ : state) {
        std::ifstream in(f.files[i++ % kFiles], std::ios::binary);
        std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), {});
        benchmark::DoNotOptimize(data.data());
        bytes += static_cast<int64_t>(data.size());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ReferenceIfstreamRead);

}  // namespace

BENCHMARK_MAIN();
