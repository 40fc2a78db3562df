/*
 * Loads the holder template, resolves its location lists into live collections and warms them a
 * few variants per frame from coroutines. Unless skipped, a stage first awaits Initialise, which
 * loads once and makes callers that arrive meanwhile wait, and then passes its list to Warm or
 * WarmWithProgress. Flags, lists, handles and the host node sit in one State made on demand and
 * reached through S(). Exceptions from warming travel in a shared exception_ptr, and stages 2 and
 * 3 are marked completed after a failure too, so that code polling them is not held up.
 */
#include "rendering/warmup/ShaderWarmupService.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "assets/package/ResourceLoader.h"
#include "core/log/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/pkg/handles/AssetHandle.h"
#include "platform/pkg/handles/TemplateAsset.h"
#include "platform/render/ShaderVariantCollection.h"
#include "rendering/warmup/SVCCollectionBehaviour.h"

namespace stalwyn::Render {

namespace {

constexpr const char* kTag = "ShaderWarmupService";

/// Runs the background stages; lives on the service's own node, kept across scene loads.
class WarmupHost final : public engine::Component {
public:
    WarmupHost() : Component("ShaderWarmupHost") {}
};

/// Everything the service holds, in one object: made on first use, dropped by Reset (the
/// shader-warmup module's shutdown).
struct State {
    bool initialized = false;
    bool initializing = false;
    // Started keeps a second call from launching the stage again. Completed is what callers poll,
    // and it is also set when the stage failed, was skipped or had nothing to warm.
    bool stage2Started = false;
    bool stage2Completed = false;
    bool stage3Started = false;
    bool stage3Completed = false;
    bool enableLog = true;
    bool skipWarmup = false;
    ShaderWarmupService::Collections stage1, stage2, stage3;
    /// The holder's handle and the collections' handles: the collections stay loaded for the
    /// rest of the run.
    std::vector<ResourceLoader::AssetHandlePtr> handles;
    std::shared_ptr<engine::Node> hostNode;
    std::weak_ptr<WarmupHost> host;
    std::shared_ptr<engine::Node> collectionTemplate;
};

std::unique_ptr<State>& Slot() {
    static std::unique_ptr<State> state;
    return state;
}

// A reference taken here is good only until Reset, so a coroutine must call S() again after a
// co_await instead of keeping the old one.
State& S() {
    auto& state = Slot();
    if (!state) state = std::make_unique<State>();
    return *state;
}

// The log switch silences these messages only; errors and warnings are written regardless.
void Info(const std::string& message) {
    if (S().enableLog) Log::LogInfo(kTag, message);
}
void Error(const std::string& message) { Log::LogError(kTag, message); }

// Needs a non-null pointer, because rethrowing a null exception_ptr is undefined; callers test it
// first.
std::string ErrorText(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

bool Live(const std::shared_ptr<render::ShaderVariantCollection>& c) { return c && c->IsAlive(); }

std::string Seconds(std::chrono::steady_clock::time_point since) {
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", s);
    return text;
}

WarmupHost* Host() {
    State& held = S();
    // The pointer can still lock after the engine object was destroyed, so IsAlive is asked as
    // well; a dead host is replaced by a new node.
    if (auto host = held.host.lock(); host && host->IsAlive()) return host.get();
    held.hostNode = engine::Node::Create("ShaderWarmupService");
    engine::SceneManager::DontDestroyOnLoad(held.hostNode);
    auto host = held.hostNode->AddComponent<WarmupHost>();
    held.host = host;
    return host.get();
}

/// Loads the collections a holder list names; a location that loads no collection is an empty
/// reference and is dropped.
ShaderWarmupService::Collections Resolve(const std::vector<std::string>& locations) {
    // Order and duplicates are kept, but the result can be shorter than the input: three locations
    // of which one is empty and one fails to load give one collection.
    ShaderWarmupService::Collections out;
    for (const auto& location : locations) {
        if (location.empty()) continue;
        ResourceLoader::AssetHandlePtr handle;
        try {
            handle = ResourceLoader::LoadAssetSync(location);
        } catch (const std::exception& e) {
            Log::LogWarning(kTag, location + ": " + e.what());
            continue;
        }
        if (!handle) continue;
        auto collection = handle->GetAssetObject<render::ShaderVariantCollection>();
        if (!Live(collection)) {
            // Given back at once, since Reset releases only the handles stored in the state.
            handle->Release();
            continue;
        }
        S().handles.push_back(std::move(handle));
        out.push_back(std::move(collection));
    }
    return out;
}

}  // namespace

void ShaderWarmupService::SetLogEnabled(bool enable) {
    S().enableLog = enable;
}

void ShaderWarmupService::SetSkipWarmupEnabled(bool enable) {
    S().skipWarmup = enable;
    Info(std::string("预热跳过开关：") + (enable ? "开启" : "关闭"));
}

// The switch is asked first, so a skipped run reports completion even if the stage was never
// started.
bool ShaderWarmupService::IsStage2Completed() { return S().skipWarmup || S().stage2Completed; }
bool ShaderWarmupService::IsStage3Completed() { return S().skipWarmup || S().stage3Completed; }

const ShaderWarmupService::Collections& ShaderWarmupService::stageCache(int stage) {
    const State& held = S();
    return stage == 1 ? held.stage1 : stage == 2 ? held.stage2 : held.stage3;
}

const ShaderWarmupService::Collections& ShaderWarmupService::StageList(int stage) {
    const State& held = S();
    // Unlike stageCache, an empty stage 1 or 2 falls back to the stage 3 list: with stage 2 empty
    // and four collections in stage 3, StageList(2) gives those four.
    if (stage == 1 && !held.stage1.empty()) return held.stage1;
    if (stage == 2 && !held.stage2.empty()) return held.stage2;
    return held.stage3;
}

void ShaderWarmupService::CopyLists(const SVCCollectionBehaviour& holder) {
    State& held = S();
    held.stage1 = Resolve(holder.Stage1SvcList());
    held.stage2 = Resolve(holder.Stage2SvcList());
    held.stage3 = Resolve(holder.Stage3SvcList());
}

engine::Routine ShaderWarmupService::Initialise() {
    // initialized stays false on this path, so a call made after the switch is turned off still
    // loads the holder.
    if (S().skipWarmup) {
        S().stage2Completed = true;
        S().stage3Completed = true;
        Info("当前为跳过预热模式，不加载SVC模板");
        co_return;
    }
    if (S().initialized) {
        Info("预热服务已初始化，直接复用");
        co_return;
    }
    if (S().initializing) {
        // A second caller waits for the first one's load instead of loading the holder again.
        while (S().initializing) co_await engine::NextFrame{};
        co_return;
    }
    // Set before the first co_await, so that a caller arriving during the load waits instead of
    // starting its own.
    S().initializing = true;
    Info(std::string("开始异步加载SVC集合：") + SvcCollectionPath);
    ResourceLoader::AssetHandlePtr handle;
    try {
        handle = ResourceLoader::LoadAssetAsync<pkg::TemplateAsset>(SvcCollectionPath, nullptr);
    } catch (const std::exception& e) {
        // The handle stays null after a throw, so the wait below is passed over and the failure
        // branch runs.
        Error(std::string("SVC集合加载失败：") + e.what());
    }
    // The wait ends on the handle, whatever the load's callback does: a load that fails or
    // whose handle goes invalid ends it too.
    while (handle && handle->IsValid() && !handle->IsDone()) co_await engine::NextFrame{};
    // Taken after the wait: a reset while it waited made a new state.
    State& held = S();
    std::shared_ptr<pkg::TemplateAsset> holderTemplate =
        handle && handle->IsValid() ? handle->GetAssetObject<pkg::TemplateAsset>() : nullptr;
    std::shared_ptr<SVCCollectionBehaviour> holder;
    try {
        if (holderTemplate) {
            Info("SVC集合加载成功");
            // Stored before the template is instantiated, so that Reset can still release the
            // handle if instantiating throws.
            held.handles.push_back(handle);
            held.collectionTemplate = holderTemplate->InstantiateRoot();
        } else {
            Error("SVC集合加载失败");
            if (handle) handle->Release();
        }
        if (held.collectionTemplate) holder = held.collectionTemplate->GetComponent<SVCCollectionBehaviour>();
        // Set even when no holder was found: a failed load is not tried again until Reset drops
        // the state.
        S().initialized = true;
        if (!holder) {
            Error("预热服务初始化失败，所有阶段标记为已完成");
            S().stage2Completed = true;
            S().stage3Completed = true;
        } else {
            CopyLists(*holder);
        }
    } catch (const std::exception& e) {
        S().initialized = true;
        holder.reset();
        Error(std::string("预热服务初始化失败，所有阶段标记为已完成：") + e.what());
        S().stage2Completed = true;
        S().stage3Completed = true;
    }
    // The instance is needed only for reading the lists, so it goes on success and failure alike.
    // The holder pointer still keeps the component object, which the tests below rely on.
    if (held.collectionTemplate) {
        engine::Object::DestroyImmediate(held.collectionTemplate);
        held.collectionTemplate.reset();
        if (holder) Info("SVC集合实例已释放");
    }
    // Cleared only once the lists are filled, because this lets the waiting callers go on to read
    // them.
    S().initializing = false;
    if (!holder) co_return;
    Info("预热服务初始化完成");
    Info("SVC转储结果：阶段1 " + std::to_string(held.stage1.size()) + "，阶段2 " + std::to_string(held.stage2.size()) +
         "，阶段3 " + std::to_string(held.stage3.size()));
    // Asks through StageList, so stage 2 is marked completed here only if the stage 3 list is
    // empty too.
    if (StageList(2).empty()) {
        S().stage2Completed = true;
        Info("阶段2的SVC列表为空，直接标记完成");
    }
    if (StageList(3).empty()) {
        S().stage3Completed = true;
        Info("阶段3的SVC列表为空，直接标记完成");
    }
}

// Takes the list by value: the coroutine spans many frames, and its own copy stays valid if the
// state is reset in between.
engine::Routine ShaderWarmupService::Warm(Collections list, const char* stageName,
                                          std::shared_ptr<std::exception_ptr> failure) {
    if (list.empty()) co_return;
    const auto started = std::chrono::steady_clock::now();
    try {
        for (const auto& collection : list) {
            if (!Live(collection)) continue;
            // False means there is more to warm. At 5 variants a frame, a collection of 12 takes
            // at least three calls.
            while (!collection->WarmUpProgressively(VariantsPerFrame)) {
                co_await engine::NextFrame{};
                // The collection may have been destroyed during the frame, so it is checked before
                // the loop condition calls it again.
                if (!Live(collection)) break;
            }
            if (Live(collection)) Info(std::string("完成") + stageName + "预热，SVC：" + collection->name());
        }
    } catch (...) {
        *failure = std::current_exception();
        co_return;
    }
    Info(std::string(stageName) + "预热耗时：" + Seconds(started) + "秒");
}

engine::Routine ShaderWarmupService::WarmWithProgress(Collections list, const char* stageName, Progress onProgress,
                                                      std::shared_ptr<std::exception_ptr> failure) {
    try {
        int64_t total = 0;
        for (const auto& c : list)
            if (Live(c)) total += c->variantCount();
        // With nothing to warm it reports 1 of 1, so that a caller dividing the two numbers gets a
        // finished bar and not 0 / 0.
        if (list.empty() || total < 1) {
            onProgress(1, 1);
            co_return;
        }
        int64_t completed = 0;
        onProgress(0, total);
        const auto started = std::chrono::steady_clock::now();
        for (const auto& collection : list) {
            if (!Live(collection)) continue;
            // Variants warmed before this run are not counted as its progress: a collection of 10
            // that starts with 4 warmed adds 6.
            const int64_t before = collection->warmedVariantCount();
            while (!collection->WarmUpProgressively(VariantsPerFrame)) {
                const int64_t warmed = collection->warmedVariantCount() - before;
                // Held one below the total while a collection is unfinished: with 12 completed, 8
                // warmed and a total of 20, it reports 19.
                onProgress(std::min(completed + warmed, total - 1), total);
                co_await engine::NextFrame{};
                if (!Live(collection)) break;
            }
            if (!Live(collection)) continue;
            completed = std::min(total, completed + (collection->warmedVariantCount() - before));
            onProgress(completed, total);
            Info(std::string("完成") + stageName + "预热，SVC：" + collection->name());
        }
        Info(std::string(stageName) + "预热耗时：" + Seconds(started) + "秒");
        // Collections that died or were partly warmed beforehand leave the count short of the
        // total, so the end is reported explicitly.
        onProgress(total, total);
    } catch (...) {
        *failure = std::current_exception();
    }
}

engine::Routine ShaderWarmupService::RunStage1BlockingAsync(Progress onProgress,
                                                            std::shared_ptr<std::exception_ptr> failure) {
    // Remembered before the pointer is filled in below, as it decides whether a failure is left to
    // the awaiter or logged here.
    const bool awaited = failure != nullptr;
    if (!failure) failure = std::make_shared<std::exception_ptr>();
    if (S().skipWarmup) {
        Info("跳过阶段1预热");
        if (onProgress) {
            try {
                onProgress(1, 1);
            } catch (...) {
                *failure = std::current_exception();
            }
        }
    } else {
        Info("开始执行阶段1预热");
        co_await Initialise();
        // StageList is read only after Initialise has finished, since the lists are empty before
        // that.
        if (onProgress)
            co_await WarmWithProgress(StageList(1), "stage1", std::move(onProgress), failure);
        else
            co_await Warm(StageList(1), "stage1", failure);
        if (!*failure) Info("阶段1预热完成");
    }
    if (*failure && !awaited) Error("阶段1预热失败：" + ErrorText(*failure));
}

void ShaderWarmupService::StartStage1(Progress onProgress) {
    Host()->StartCoroutine(RunStage1BlockingAsync(std::move(onProgress)));
}

engine::Routine ShaderWarmupService::Background(int stage) {
    auto failure = std::make_shared<std::exception_ptr>();
    co_await Initialise();
    co_await Warm(StageList(stage), stage == 2 ? "stage2" : "stage3", failure);
    (stage == 2 ? S().stage2Completed : S().stage3Completed) = true;
    if (*failure)
        Error((stage == 2 ? "阶段2预热失败：" : "阶段3预热失败：") + ErrorText(*failure));
    else
        Info(stage == 2 ? "阶段2预热完成" : "阶段3预热完成");
}

void ShaderWarmupService::StartStage2IfNeeded() {
    if (S().skipWarmup) {
        S().stage2Completed = true;
        Info("跳过阶段2预热");
        return;
    }
    if (S().stage2Started || S().stage2Completed) {
        Info("跳过阶段2预热启动，已启动或已完成");
        return;
    }
    // Set before the coroutine starts, so a repeated call returns early while the stage is still
    // running.
    S().stage2Started = true;
    Info("开始后台执行阶段2预热");
    Host()->StartCoroutine(Background(2));
}

void ShaderWarmupService::StartStage3IfNeeded() {
    if (S().skipWarmup) {
        S().stage3Completed = true;
        Info("跳过阶段3预热");
        return;
    }
    if (S().stage3Started || S().stage3Completed) {
        Info("跳过阶段3预热启动，已启动或已完成");
        return;
    }
    S().stage3Started = true;
    Info("开始执行阶段3预热");
    // Does not wait for stage 2; the two can overlap, and they share one load through Initialise.
    Host()->StartCoroutine(Background(3));
}

void ShaderWarmupService::Reset() {
    State& held = S();
    // The host goes first, which stops its coroutines before the collections they warm are
    // released. The slot is emptied last because held refers into it.
    if (held.hostNode) engine::Object::DestroyImmediate(held.hostNode);
    if (held.collectionTemplate) engine::Object::DestroyImmediate(held.collectionTemplate);
    for (auto& handle : held.handles)
        if (handle) handle->Release();
    Slot().reset();
}

// Asking creates the state if there is none, and a new state answers false.
bool ShaderWarmupService::initialized() { return S().initialized; }
bool ShaderWarmupService::stage2Started() { return S().stage2Started; }
bool ShaderWarmupService::stage3Started() { return S().stage3Started; }

}  // namespace stalwyn::Render
