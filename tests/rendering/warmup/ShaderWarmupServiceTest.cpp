// The shader warm-up: collections packed as package content, the holder template's three lists,
// stage 1 with its progress, the background stages, skip mode and every failed initialisation.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "assets/AssetsTestSupport.h"
#include "platform/engine/Time.h"
#include "platform/reflect/ContentError.h"
#include "platform/render/ShaderVariantCollection.h"
#include "rendering/warmup/SVCCollectionBehaviour.h"
#include "rendering/warmup/ShaderWarmupService.h"

namespace stalwyn::test {
namespace {

using Render::ShaderWarmupService;
using render::ShaderVariantCollection;
using Report = std::pair<int64_t, int64_t>;

constexpr const char* kPack = R"({
  "package": "Main",
  "bundles": [
    {"name": "ui", "tags": ["BuildIn"], "include": ["assets/res/ui/"]},
    {"name": "atlas", "tags": ["BuildIn"], "include": ["assets/res/atlas/"]},
    {"name": "lua", "tags": ["BuildIn"], "include": ["assets/res/luacode/"]},
    {"name": "scenes", "tags": ["Remote"], "kind": "scene", "include": ["assets/arts/scenes/"]},
    {"name": "extra", "include": ["assets/res/extra/"]},
    {"name": "svc", "tags": ["BuildIn"], "include": ["assets/ta/"]}
  ],
  "dependencies": {"assets/res/ui/main": ["assets/res/atlas/icons"]}
})";

/// A collection document of `count` variants of one shader.
std::string Collection(const std::string& name, int count) {
    std::string variants;
    for (int i = 0; i < count; ++i)
        variants += std::string(i ? "," : "") + R"({"shader": ")" + name + R"(", "pass": "Forward", "keywords": ["K)" +
                    std::to_string(i) + R"("]})";
    return R"({"variants": [)" + variants + "]}";
}

std::string Locations(const std::vector<std::string>& names) {
    std::string out = "[";
    for (size_t i = 0; i < names.size(); ++i)
        out += std::string(i ? ", " : "") + R"({"asset": "assets/ta/shaders/svc/)" + names[i] + R"("})";
    return out + "]";
}

std::string Holder(const std::vector<std::string>& s1, const std::vector<std::string>& s2,
                   const std::vector<std::string>& s3) {
    return R"({"nodes": [{"name": "SvcCollection", "components": [{"type": "SVCCollectionBehaviour", "fields": {)"
           R"("_stage1SvcList": )" + Locations(s1) + R"(, "_stage2SvcList": )" + Locations(s2) +
           R"(, "_stage3SvcList": )" + Locations(s3) + "}}]}]}";
}

/// Runs the awaiting routines, as the start-up state's entry component does.
class RoutineHost final : public engine::Component {
public:
    RoutineHost() : Component("RoutineHost") {}
};

class ShaderWarmupServiceTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        Render::RegisterWarmupTypes();
        ShaderWarmupService::Reset();
        ShaderVariantCollection::ClearProgramCache();
        host_ = engine::Node::Create("Host")->AddComponent<RoutineHost>();
    }
    void TearDown() override {
        ShaderWarmupService::Reset();
        ShaderVariantCollection::ClearProgramCache();
        if (host_) engine::Object::DestroyImmediate(host_->nodeShared());
        AssetsTest::TearDown();
    }
    /// Packs the holder (when given) and collections a, b (7 variants each), c (3) and empty (0)
    /// into package "Main".
    void Content(const std::string& holder) {
        InitOffline("v1", [&](const std::filesystem::path& source) {
            WriteFile(source / "pack.json", kPack);
            const auto dir = source / "assets/ta/shaders/svc";
            if (!holder.empty()) WriteFile(dir / "SvcCollection.json", holder);
            WriteFile(dir / "a.shadervariants", Collection("A", 7));
            WriteFile(dir / "b.shadervariants", Collection("B", 7));
            WriteFile(dir / "c.shadervariants", Collection("C", 3));
            WriteFile(dir / "empty.shadervariants", Collection("E", 0));
        });
    }
    /// What a stage-1 routine reports; the routine owns it with the test, so a routine that
    /// outlives a failed wait never writes into a finished test.
    struct Stage1Run {
        std::vector<Report> reports;
        std::vector<int64_t> frames;
        bool done = false;
    };
    /// Awaits stage 1 as the start-up state does, keeping what it reports in `run`. A function of
    /// its own, not a lambda: its by-value parameters live in the routine's frame.
    static engine::Routine AwaitStage1(std::shared_ptr<Stage1Run> run, std::shared_ptr<std::exception_ptr> failure) {
        ShaderWarmupService::Progress progress = [run](int64_t c, int64_t t) {
            run->reports.emplace_back(c, t);
            run->frames.push_back(engine::Time::frameCount());
        };
        co_await ShaderWarmupService::RunStage1BlockingAsync(std::move(progress), failure);
        run->done = true;
    }
    /// Runs stage 1 on the host until it is done (the holder's load takes as long as the disk
    /// does: a real-time deadline bounds the wait); returns the reports and counts the frames.
    std::vector<Report> RunStage1(int* frames = nullptr, std::shared_ptr<std::exception_ptr> failure = nullptr) {
        auto run = std::make_shared<Stage1Run>();
        if (!failure) failure = std::make_shared<std::exception_ptr>();
        host_->StartCoroutine(AwaitStage1(run, failure));
        const int64_t first = engine::Time::frameCount();
        EXPECT_TRUE(StepUntil([run] { return run->done; }));
        if (frames) *frames = static_cast<int>(engine::Time::frameCount() - first);
        reportFrames_ = run->frames;
        return run->reports;
    }
    bool Logged(const std::string& text) const { return log->Count(text) > 0; }
    std::string InfoLine(const std::string& text) const { return "Info ShaderWarmupService: " + text; }
    std::string ErrorLine(const std::string& text) const { return "Erro ShaderWarmupService: " + text; }

    std::shared_ptr<engine::Component> host_;
    std::vector<int64_t> reportFrames_;
};

TEST_F(ShaderWarmupServiceTest, Stage1ReportsProgressBelowTheTotalUntilTheLastCollectionIsWarm) {
    Content(Holder({"a", "c"}, {"b"}, {"empty"}));
    int frames = 0;
    const auto reports = RunStage1(&frames);
    ASSERT_FALSE(reports.empty());
    const int64_t total = 10;
    EXPECT_EQ(reports.front(), Report(0, total));
    EXPECT_EQ(reports.back(), Report(total, total));
    // Only the end of the last collection and the final report reach the total.
    const auto firstFull = std::find(reports.begin(), reports.end(), Report(total, total));
    EXPECT_EQ(reports.end() - firstFull, 2);
    for (auto it = reports.begin(); it != firstFull; ++it) EXPECT_LT(it->first, total);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    // 5 variants per collection per frame: a takes 2 frames, c 1, so the reports span one frame
    // boundary (the holder's load before them takes as long as the disk does).
    EXPECT_EQ(reportFrames_.back() - reportFrames_.front(), 1);
    EXPECT_GE(frames, 2);
    EXPECT_TRUE(ShaderVariantCollection::IsVariantWarm("A", "Forward", {"K6"}));
    EXPECT_FALSE(ShaderVariantCollection::IsVariantWarm("B", "Forward", {"K0"}));
    EXPECT_TRUE(Logged(InfoLine("完成stage1预热，SVC：a")));
    EXPECT_TRUE(Logged(InfoLine("SVC转储结果：阶段1 2，阶段2 1，阶段3 1")));
    EXPECT_TRUE(Logged(InfoLine("阶段1预热完成")));
    // Stage 3's list holds only a collection without variants: not empty, so not completed.
    EXPECT_FALSE(ShaderWarmupService::IsStage3Completed());
    // A second run reuses the initialisation and runs the stage again.
    RunStage1();
    EXPECT_TRUE(Logged(InfoLine("预热服务已初始化，直接复用")));
}

TEST_F(ShaderWarmupServiceTest, EmptyListsFallBackToStage3) {
    Content(Holder({}, {}, {"b", "c"}));
    const auto reports = RunStage1();
    EXPECT_EQ(reports.back(), Report(10, 10));
    EXPECT_TRUE(Logged(InfoLine("完成stage1预热，SVC：b")));
    // Stage 2's own list is empty but it falls back to stage 3's: not completed at initialisation.
    EXPECT_FALSE(ShaderWarmupService::IsStage2Completed());
    ShaderVariantCollection::ClearProgramCache();
    ShaderWarmupService::StartStage2IfNeeded();
    ShaderWarmupService::StartStage2IfNeeded();
    EXPECT_EQ(log->Count(InfoLine("开始后台执行阶段2预热")), 1u);
    EXPECT_TRUE(Logged(InfoLine("跳过阶段2预热启动，已启动或已完成")));
    ASSERT_TRUE(StepUntil([] { return ShaderWarmupService::IsStage2Completed(); }));
    EXPECT_TRUE(Logged(InfoLine("阶段2预热完成")));
    EXPECT_TRUE(ShaderWarmupService::stage2Started());
    ShaderWarmupService::StartStage2IfNeeded();
    EXPECT_EQ(log->Count(InfoLine("跳过阶段2预热启动，已启动或已完成")), 2u);
}

TEST_F(ShaderWarmupServiceTest, CollectionsWithoutVariantsReportOneOfOne) {
    Content(Holder({"empty"}, {}, {}));
    EXPECT_EQ(RunStage1(), (std::vector<Report>{{1, 1}}));
    // Stages 2 and 3 fall back to the empty stage-3 list: done at initialisation.
    EXPECT_TRUE(ShaderWarmupService::IsStage2Completed());
    EXPECT_TRUE(Logged(InfoLine("阶段2的SVC列表为空，直接标记完成")));
    EXPECT_TRUE(Logged(InfoLine("阶段3的SVC列表为空，直接标记完成")));
}

TEST_F(ShaderWarmupServiceTest, SkipModeReportsOnceInTheSameFrameAndLoadsNothing) {
    Content(Holder({"a"}, {"b"}, {"c"}));
    ShaderWarmupService::SetSkipWarmupEnabled(true);
    EXPECT_TRUE(Logged(InfoLine("预热跳过开关：开启")));
    auto run = std::make_shared<Stage1Run>();
    host_->StartCoroutine(AwaitStage1(run, nullptr));
    // Done within the frame it first runs in.
    if (!run->done) Step();
    EXPECT_TRUE(run->done);
    EXPECT_EQ(run->reports, (std::vector<Report>{{1, 1}}));
    EXPECT_TRUE(ShaderWarmupService::IsStage2Completed());
    EXPECT_TRUE(ShaderWarmupService::IsStage3Completed());
    EXPECT_FALSE(ShaderWarmupService::initialized());
    EXPECT_EQ(ShaderVariantCollection::warmProgramCount(), 0u);
}

struct FailedHolder {
    const char* what;
    const char* holder;
    const char* error;
};

class FailedInitialisationTest : public ShaderWarmupServiceTest,
                                 public ::testing::WithParamInterface<FailedHolder> {};

TEST_P(FailedInitialisationTest, EndsTheWaitAndCompletesStages2And3) {
    Content(GetParam().holder);
    EXPECT_EQ(RunStage1(), (std::vector<Report>{{1, 1}}));
    EXPECT_TRUE(Logged(ErrorLine(GetParam().error)));
    EXPECT_TRUE(ShaderWarmupService::IsStage2Completed());
    EXPECT_TRUE(ShaderWarmupService::IsStage3Completed());
    EXPECT_TRUE(ShaderWarmupService::initialized());
}

INSTANTIATE_TEST_SUITE_P(
    Holders, FailedInitialisationTest,
    ::testing::Values(FailedHolder{"NoHolder", "", "SVC集合加载失败"},
                      FailedHolder{"NoComponent", R"({"nodes": [{"name": "SvcCollection"}]})",
                                   "预热服务初始化失败，所有阶段标记为已完成"},
                      FailedHolder{"NoNodeTree", R"({"nodes": 3})", "SVC集合加载失败"}),
    [](const auto& info) { return std::string(info.param.what); });

engine::Routine AwaitFailingStage1(std::shared_ptr<std::exception_ptr> failure, std::shared_ptr<bool> done) {
    co_await ShaderWarmupService::RunStage1BlockingAsync(
        [](int64_t current, int64_t) {
            if (current > 0) throw std::runtime_error("progress view gone");
        },
        failure);
    *done = true;
}

TEST_F(ShaderWarmupServiceTest, AFailureInStage1GoesToTheAwaiter) {
    Content(Holder({"a"}, {}, {}));
    auto failure = std::make_shared<std::exception_ptr>();
    auto done = std::make_shared<bool>(false);
    host_->StartCoroutine(AwaitFailingStage1(failure, done));
    ASSERT_TRUE(StepUntil([done] { return *done; }));
    ASSERT_TRUE(*failure);
    EXPECT_THROW(std::rethrow_exception(*failure), std::runtime_error);
    EXPECT_FALSE(Logged(InfoLine("阶段1预热完成")));
}

TEST_F(ShaderWarmupServiceTest, CollectionDocumentsAreCheckedAndBounded) {
    const struct {
        const char* what;
        std::string text;
    } bad[] = {
        {"not an object", "[]"},
        {"unknown key", R"({"variants": [], "extra": 1})"},
        {"variant without a shader", R"({"variants": [{"pass": "p"}]})"},
        {"keywords not strings", R"({"variants": [{"shader": "s", "keywords": [1]}]})"},
        {"control character", "{\"variants\": [{\"shader\": \"s\\u0001\"}]}"},
        {"too many keywords", R"({"variants": [{"shader": "s", "keywords": [)" + [] {
             std::string k;
             for (int i = 0; i < 65; ++i) k += std::string(i ? "," : "") + "\"k" + std::to_string(i) + "\"";
             return k;
         }() + "]}]}"},
        {"too many variants", [] {
             std::string v;
             for (size_t i = 0; i <= ShaderVariantCollection::MaxVariants; ++i) v += std::string(i ? "," : "") + R"({"shader": "s"})";
             return R"({"variants": [)" + v + "]}";
         }()},
        {"too large", R"({"variants": [])" + std::string(ShaderVariantCollection::MaxBytes, ' ') + "}"},
    };
    for (const auto& c : bad) EXPECT_THROW(ShaderVariantCollection::Parse(c.text, "svc/x"), reflect::ContentError) << c.what;
    auto ok = ShaderVariantCollection::Parse(R"({"name": "Main", "variants": [{"shader": "s", "keywords": ["B", "A", "A"]}]})",
                                             "svc/x");
    EXPECT_EQ(ok->name(), "Main");
    EXPECT_EQ(ok->variants()[0].keywords, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(ok->WarmUpProgressively(5));
    EXPECT_TRUE(ShaderVariantCollection::IsVariantWarm("s", "", {"B", "A"}));
}

}  // namespace
}  // namespace stalwyn::test
