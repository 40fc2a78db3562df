// GetChild's miss path (the lookups, then one error line with the script traceback) against its
// hit path, with a logger open so the line is written, and the bare traceback for reference.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/log/ILogger.h"
#include "core/log/Log.h"
#include "lua/LuaManager.h"
#include "lua/libs/transform/TransformStaticFunctions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

using namespace stalwyn;

namespace {

/// Formats every line, as a file logger would, and keeps only its length.
class CountingLogger : public ILogger {
public:
    void LogErrorFormat(const text::DateTime&, std::string_view, std::string_view format,
                        std::span<const text::FormatArg> args) override {
        bytes += text::Format(format, args).size();
    }
    size_t bytes = 0;
};

struct Scene {
    Scene() {
        engine::Engine::Reset();
        root = engine::Node::Create("model");
        auto body = engine::Node::Create("Body", root);
        for (int i = 0; i < 16; ++i) engine::Node::Create("Part" + std::to_string(i), body);
        engine::Node::Create("Head", body);
        logger = Log::OpenLogger<CountingLogger>();
    }
    ~Scene() {
        Log::CloseAll();
        root.reset();
        engine::Engine::Reset();
    }
    std::shared_ptr<engine::Node> root;
    std::shared_ptr<CountingLogger> logger;
};

void BM_GetChildHit(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) benchmark::DoNotOptimize(TransformStaticFunctions::GetChild(scene.root, "Body/Head"));
}
BENCHMARK(BM_GetChildHit);

void BM_GetChildMiss(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) benchmark::DoNotOptimize(TransformStaticFunctions::GetChild(scene.root, "Body/Gone"));
    benchmark::DoNotOptimize(scene.logger->bytes);
}
BENCHMARK(BM_GetChildMiss);

void BM_GetChildMissExcluded(benchmark::State& state) {
    Scene scene;
    for (auto _ : state)
        benchmark::DoNotOptimize(TransformStaticFunctions::GetChild(scene.root, "Root/S_EMotion"));
}
BENCHMARK(BM_GetChildMissExcluded);

void BM_TracebackAlone(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) benchmark::DoNotOptimize(LuaManager::GetLuaStack());
}
BENCHMARK(BM_TracebackAlone);

}  // namespace

BENCHMARK_MAIN();
