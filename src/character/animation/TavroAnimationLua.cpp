/*
 * Gives scripts their entry points for loading clips into a TavroAnimation component, playing them
 * and reading or setting their state. Loads go through the clip cache, and each clip obtained
 * carries one reference that must end up with the component, stay in the pool or be given back by
 * path. SetLoad gathers a whole set and adds it in one go, falling back on the per-tag backup
 * table when a clip fails; RunAddClipAsync handles single clips. The playback calls translate an
 * entry name into the clip's own name before they reach the graph. Backup tables are the only
 * state kept here.
 */
#include "character/animation/TavroAnimationLua.h"

#include <exception>
#include <stdexcept>
#include <unordered_map>

#include "assets/package/AssetPackageManager.h"
#include "character/animation/TavroAnimHelper.h"
#include "character/animation/TavroAnimationClipCache.h"
#include "platform/anim/Animator.h"

namespace stalwyn::TavroAnim {

namespace {

using Cache = TavroAnimationClipCache;
using ClipPtr = Cache::ClipPtr;

// Null until SetBackupClipConfig first runs and again after Shutdown, so readers have to check it.
std::unique_ptr<std::unordered_map<int, std::map<std::string, std::string>>>& NoFindConfigDic() {
    static std::unique_ptr<std::unordered_map<int, std::map<std::string, std::string>>> table;
    return table;
}

// A shared pointer can outlast the engine object behind it, so a non-null pointer alone is not
// enough.
bool Alive(const TavroAnimationLua::ComPtr& c) { return c && c->IsAlive(); }
bool Alive(const TavroAnimationLua::NodePtr& n) { return n && n->IsAlive(); }

// The graph's own refusal of a negative layer, raised before anything is loaded or changed.
void CheckLayer(int layer) {
    // Layer 0 passes, -1 throws.
    if (layer < 0) throw std::out_of_range("Layer must be greater than zero.");
}

// Adds the entry, giving the caller's reference on `path` back when nothing took it, also when
// the graph refuses the entry with an error (which then goes on to the caller).
void AddWrapperOrRelease(TavroAnimation& com, const std::string& name, const ClipPtr& clip, const std::string& path,
                         int layer, engine::WrapMode mode) {
    bool added = false;
    try {
        added = com.AddWrapper(name, clip, path, layer, mode);
    } catch (...) {
        Cache::ReleaseClipRefByPath(path);
        throw;
    }
    if (!added) Cache::ReleaseClipRefByPath(path);
}

// `loadedPath` starts as the requested path and changes to the backup's path when that clip is
// used instead. It has to name the path the reference was taken on, because references are given
// back by path.
struct SetResult {
    std::string name;
    ClipPtr clip;
    std::string loadedPath;
};

// One clip-set load: its tasks run in parallel and the last one to finish completes the set.
struct SetLoad {
    std::weak_ptr<TavroAnimation> component;
    TavroAnimationLua::Config config;
    int tag = 0;
    TavroAnimationLua::ComCallback onComplete;
    std::vector<SetResult> results;
    int pending = 1;  // the starting loop holds one until every task has started

    void Finished() {
        if (--pending == 0) Complete();
    }

    // Results without a clip hold no reference and are skipped.
    void ReleaseFrom(size_t first) {
        for (size_t i = first; i < results.size(); ++i)
            if (results[i].clip) Cache::ReleaseClipRefByPath(results[i].loadedPath);
    }

    // Runs once, when `pending` reaches zero. If the component died while the clips were loading,
    // every reference goes back and onComplete is not called.
    void Complete() {
        auto com = component.lock();
        if (!com || !com->IsAlive()) {
            ReleaseFrom(0);
            return;
        }
        size_t added = 0;
        bool called = false;
        try {
            // `added` lives outside the try block so the handler knows how far the loop got. If
            // AddWrapper throws at index 2 of 5, entries 0 and 1 are already settled, and the
            // handler gives back the references of 2, 3 and 4.
            for (; added < results.size(); ++added) {
                const SetResult& r = results[added];
                if (r.clip && !com->AddWrapper(r.name, r.clip, r.loadedPath, 0, engine::WrapMode::Default))
                    Cache::ReleaseClipRefByPath(r.loadedPath);
            }
            com->AnimTag = tag;
            // Set before the callback, so an exception thrown by onComplete itself neither
            // releases clips the component now holds nor calls onComplete a second time with null.
            called = true;
            if (onComplete) onComplete(com);
        } catch (const std::exception& e) {
            TavroAnimHelper::Error(std::string("TavroAnimation.LoadAnimationClipsParallel: Exception ") + e.what());
            if (!called) {
                ReleaseFrom(added);
                if (onComplete) onComplete(nullptr);
            }
        }
    }

    const std::string* PathOf(const std::string& name) const {
        for (const auto& [n, p] : config)
            if (n == name) return &p;
        return nullptr;
    }

    // Each task calls Finished exactly once on every path through its callbacks; a missed call
    // would leave the set incomplete for good, and an extra one would complete it early. The
    // captured `self` keeps the load alive until then. `results` must not grow once tasks have
    // started, as the callback holds a reference into it.
    static void LoadClipTask(const std::shared_ptr<SetLoad>& self, size_t index) {
        // A copy, because the callbacks can run inside GetClipAsync and overwrite `loadedPath`
        // while the cache is still using the path it was given.
        const std::string path = self->results[index].loadedPath;
        Cache::GetClipAsync(path, [self, index](const ClipPtr& clip) {
            SetResult& r = self->results[index];
            if (clip) {
                r.clip = clip;
                self->Finished();
                return;
            }
            // The backup table maps a name to another name of the same set, not to a path. With
            // run = a/run, idle = a/idle and a backup of run = idle, a failed a/run is replaced by
            // a/idle, still under the name run. That path then carries two references, one for
            // each result. No entry or "ignore" leaves the result without a clip.
            auto key = TavroAnimationLua::GetBackupClipPath(self->tag, r.name);
            if (!key || *key == "ignore") {
                self->Finished();
                return;
            }
            const std::string* backup = self->PathOf(*key);
            if (!backup) {
                TavroAnimHelper::Error("TavroAnimation.LoadAnimationClipsParallel: Backup key " + *key +
                                       " not found in configData.");
                self->Finished();
                return;
            }
            const std::string backupPath = *backup;
            // There is one fallback step only: if the backup fails as well, the result stays empty
            // and Complete passes over it.
            Cache::GetClipAsync(backupPath, [self, index, backupPath](const ClipPtr& fallback) {
                if (fallback) {
                    self->results[index].clip = fallback;
                    self->results[index].loadedPath = backupPath;
                }
                self->Finished();
            });
        });
    }
};

}  // namespace

TavroAnimationLua::ComPtr TavroAnimationLua::GetAnimation(const NodePtr& node) {
    if (!Alive(node)) {
        TavroAnimHelper::Error("TavroAnimation.Get: Cannot get TavroAnimation component. " +
                               (node ? node->name() : std::string()));
        return nullptr;
    }
    auto com = node->GetComponent<TavroAnimation>();
    if (!com) TavroAnimHelper::Error("TavroAnimation.Get: TavroAnimation component not found on " + node->name() + ".");
    return com;
}

TavroAnimationLua::ComPtr TavroAnimationLua::GetTavroAnimationCom(const NodePtr& node, bool isAdd) {
    if (!Alive(node)) {
        TavroAnimHelper::Error("TavroAnimation.AddTavroAnimation: SceneNode is null.");
        return nullptr;
    }
    // The Animator is added even when `isAdd` is false; the flag governs only the TavroAnimation
    // component.
    if (!node->GetComponent<engine::Animator>()) node->AddComponent<engine::Animator>();
    if (auto com = node->GetComponent<TavroAnimation>()) return com;
    return isAdd ? node->AddComponent<TavroAnimation>() : nullptr;
}

void TavroAnimationLua::LoadAnimationClipsAsync(const ComPtr& component, const Config& configData, int tag,
                                                ComCallback onComplete) {
    if (!Alive(component) || configData.empty()) {
        TavroAnimHelper::Error("TavroAnimation.LoadAnimationClipsParallel: Invalid parameters.");
        return;
    }
    // Compares the tag and the number of entries, not names or paths, so a different set of the
    // same size needs a different tag to be loaded.
    if (component->AnimTag == tag && component->AnimationCount() == static_cast<int>(configData.size())) {
        if (onComplete) onComplete(component);
        return;
    }
    // The old entries go before loading starts, while AnimTag keeps its old value until the new
    // set completes.
    component->ClearWrappers();
    auto load = std::make_shared<SetLoad>();
    load->component = component;
    load->config = configData;
    load->tag = tag;
    load->onComplete = std::move(onComplete);
    for (const auto& [name, path] : configData) {
        if (name.empty() || path.empty()) {
            TavroAnimHelper::Error("TavroAnimation.LoadAnimationClipsParallel: Invalid key-value pair: " + name +
                                   " = " + path);
            continue;
        }
        load->results.push_back({name, nullptr, path});
    }
    // The full count is in place before the first task, since cached clips finish inside the loop.
    // With three cached clips `pending` goes from 4 to 1 there, and the last Finished completes
    // the set. If every pair was skipped, it goes from 1 to 0 and onComplete still runs.
    load->pending += static_cast<int>(load->results.size());
    for (size_t i = 0; i < load->results.size(); ++i) SetLoad::LoadClipTask(load, i);
    load->Finished();
}

// Holds the component weakly, so a pending load does not keep it alive. onCompleted is called only
// with a live component: a failed load or a dead component ends without it. An exception from
// adding the clip or from onCompleted is logged here, because the callback may be running inside
// the cache's own loop over waiters.
void TavroAnimationLua::RunAddClipAsync(const ComPtr& component, const std::string& name,
                                        const std::string& clipPath, int layer, engine::WrapMode mode,
                                        ComCallback onCompleted) {
    std::weak_ptr<TavroAnimation> weak = component;
    Cache::GetClipAsync(clipPath, [weak, name, clipPath, layer, mode,
                                   onCompleted = std::move(onCompleted)](const ClipPtr& clip) {
        try {
            if (!clip) {
                TavroAnimHelper::Error("TavroAnimation.AddClip: Failed to load AnimationClip at path: " + clipPath);
                return;
            }
            auto com = weak.lock();
            if (!com || !com->IsAlive()) {
                Cache::ReleaseClipRefByPath(clipPath);
                return;
            }
            AddWrapperOrRelease(*com, name, clip, clipPath, layer, mode);
            // Reached also when AddWrapper returned false; the extra reference has been given back
            // by then.
            if (onCompleted) onCompleted(com);
        } catch (const std::exception& e) {
            TavroAnimHelper::Error(std::string("TavroAnimation.AddClip: Exception ") + e.what());
        }
    });
}

// The layer is not checked up front as in AddClip; an exception raised when the clip is added is
// logged in the callback and does not reach the caller.
void TavroAnimationLua::AddClipAsync(const ComPtr& component, const std::string& name,
                                     const std::string& clipPath, int layer, ComCallback onCompleted) {
    if (!Alive(component) || clipPath.empty()) {
        TavroAnimHelper::Error("TavroAnimation.AddClip: Invalid parameters.");
        return;
    }
    RunAddClipAsync(component, name, clipPath, layer, engine::WrapMode::Default, std::move(onCompleted));
}

void TavroAnimationLua::AddClip(const ComPtr& component, const std::string& name, const std::string& clipPath,
                                int layer, int mode) {
    if (!Alive(component) || clipPath.empty()) return;
    // Comes before GetClip, so a throw here leaves no reference behind.
    CheckLayer(layer);
    // Scripts pass a plain integer; a value that is no wrap mode becomes Default instead of being
    // cast to an undefined enumerator.
    const auto wrap = engine::IsWrapMode(mode) ? static_cast<engine::WrapMode>(mode) : engine::WrapMode::Default;
    ClipPtr clip = Cache::GetClip(clipPath);
    if (!clip) {
        TavroAnimHelper::Error("TavroAnimation.AddClip: Failed to load AnimationClip at path: " + clipPath);
        return;
    }
    AddWrapperOrRelease(*component, name, clip, clipPath, layer, wrap);
}

void TavroAnimationLua::OncePlayClip(const NodePtr& node, const std::string& clipName, const std::string& clipPath,
                                     float fadeLength, float fixedTime, ComCallback onCompleted) {
    if (!Alive(node)) {
        TavroAnimHelper::Error("TavroAnimation.AddTavroAnimation: SceneNode is null.");
        return;
    }
    ComPtr component = GetTavroAnimationCom(node, true);
    if (!component) return;
    // Playing has to wait for the callback, as the entry may not exist before the clip is loaded.
    // `com` needs no check there, because RunAddClipAsync passes only a live component.
    RunAddClipAsync(component, clipName, clipPath, 0, engine::WrapMode::Default,
                    [clipName, fadeLength, fixedTime, onCompleted = std::move(onCompleted)](const ComPtr& com) {
                        com->PlayWrapper(clipName, fadeLength, fixedTime);
                        if (onCompleted) onCompleted(com);
                    });
}

// Takes one reference per valid pair whose clip loads, so a path listed under two names is counted
// twice. onCompleted runs after the last request has ended, whether or not all clips loaded.
void TavroAnimationLua::LoadAnimationClipsToPool(const Config& configData, Callback onCompleted) {
    if (configData.empty()) {
        TavroAnimHelper::Error("TavroAnimation.LoadAnimationClipsToPool: Invalid parameters.");
        return;
    }
    struct Prefetch {
        int pending = 1;
        Callback done;
        void Finished() {
            if (--pending > 0) return;
            try {
                if (done) done();
            } catch (const std::exception& e) {
                TavroAnimHelper::Error(std::string("TavroAnimation.LoadAnimationClipsToPool: Exception ") + e.what());
            }
        }
    };
    auto prefetch = std::make_shared<Prefetch>();
    prefetch->done = std::move(onCompleted);
    std::vector<std::string> paths;
    for (const auto& [name, path] : configData) {
        if (name.empty() || path.empty()) {
            TavroAnimHelper::Error("TavroAnimation.LoadAnimationClipsToPool: Invalid key-value pair: " + name + " = " +
                                   path);
            continue;
        }
        paths.push_back(path);
    }
    // Uses the same extra count as SetLoad, so `done` cannot run before the loop below has made
    // every request.
    prefetch->pending += static_cast<int>(paths.size());
    // Each clip loaded keeps its reference in the cache until the scripts release it.
    for (const auto& path : paths) Cache::GetClipAsync(path, [prefetch](const ClipPtr&) { prefetch->Finished(); });
    prefetch->Finished();
}

void TavroAnimationLua::LoadAnimationClipsToPoolSync(const Config& configData, Callback onCompleted) {
    if (configData.empty()) {
        TavroAnimHelper::Error("TavroAnimation.LoadAnimationClipsToPoolSync: Invalid parameters.");
        return;
    }
    try {
        for (const auto& [name, path] : configData) {
            if (name.empty() || path.empty()) {
                TavroAnimHelper::Error("TavroAnimation.LoadAnimationClipsToPoolSync: Invalid key-value pair: " + name +
                                       " = " + path);
                continue;
            }
            // The returned pointer is dropped on purpose: the reference counted in the cache is
            // what keeps the clip pooled.
            Cache::GetClip(path);
        }
    } catch (const std::exception& e) {
        TavroAnimHelper::Error(std::string("TavroAnimation.LoadAnimationClipsToPoolSync: Exception ") + e.what());
    }
    // Runs even if an exception cut the loop short, and outside the try block, so an exception
    // from the callback itself reaches the caller.
    if (onCompleted) onCompleted();
}

// Gives back one reference per valid pair, mirroring the two pool loaders; call it with the same
// config. A path whose clip never loaded has nothing to give back and only draws the cache's
// warning.
void TavroAnimationLua::UnloadAnimationClipsFromPool(const Config& configData) {
    if (configData.empty()) {
        TavroAnimHelper::Error("TavroAnimation.ReleaseAnimationClipsFromPool: Invalid parameters.");
        return;
    }
    for (const auto& [name, path] : configData) {
        if (name.empty() || path.empty()) {
            TavroAnimHelper::Error("TavroAnimation.ReleaseAnimationClipsFromPool: Invalid key-value pair: " + name +
                                   " = " + path);
            continue;
        }
        Cache::ReleaseClipRefByPath(path);
    }
}

void TavroAnimationLua::ClearUnusedClips() {
    // The cache gives up its handles before the manager is asked to unload, so that the assets
    // just dropped can count as unused.
    Cache::ClearUnused();
    if (AssetPackageManager* manager = AssetPackageManager::Instance()) manager->UnloadUnusedAssetsAsync();
}

void TavroAnimationLua::Play(const ComPtr& component, const std::string& name, float fadeLength, float fixedTime) {
    if (!Alive(component)) {
        TavroAnimHelper::Error("TavroAnimation.Play: TavroAnimation is null.");
        return;
    }
    component->PlayWrapper(name, fadeLength, fixedTime);
}

void TavroAnimationLua::Stop(const ComPtr& component, const std::string& name) {
    if (!Alive(component)) {
        TavroAnimHelper::Error("TavroAnimation.Play: TavroAnimation is null.");
        return;
    }
    component->StopWrapper(name);
}

void TavroAnimationLua::Sample(const ComPtr& component, const std::string& name, float fixedTime) {
    if (!Alive(component)) {
        TavroAnimHelper::Error("TavroAnimation.Play: TavroAnimation is null.");
        return;
    }
    const auto* entry = component->GetWrapper(name);
    if (!entry) return;
    AnimPlayable* graph = component->animPlayable();
    if (!graph) return;
    // The graph is addressed by the clip's own name, not by the entry name the script passed. Zero
    // fade length starts the clip without a blend.
    if (entry->Clip && graph->IsContains(entry->Clip->name())) graph->Play(entry->Clip->name(), 0.0f, fixedTime);
    // A zero time step applies the pose without moving the time on.
    graph->Update(0.0f);
}

void TavroAnimationLua::SetLayer(const ComPtr& component, const std::string& name, int layer) {
    if (!Alive(component)) {
        TavroAnimHelper::Error("TavroAnimation.SetLayer: TavroAnimation is null.");
        return;
    }
    // Throws to the caller for a negative layer, unlike a missing component, which is only logged.
    CheckLayer(layer);
    component->SetWrapperLayer(name, layer);
}

void TavroAnimationLua::StopAutoUpdate(const ComPtr& component, bool isStop) {
    if (Alive(component)) component->setStopAutoUpdate(isStop);
}

void TavroAnimationLua::UpdateAnimation(const ComPtr& component, float deltaTime) {
    if (Alive(component)) component->Evaluate(deltaTime);
}

namespace {
// Goes from entry name to entry, to the clip's name, to the graph's node, and returns null if any
// link is missing. The setters below then do nothing and the getters return zero or an empty
// string. The pointer belongs to the graph, so it is used within the call and not kept.
AnimClip* NodeOf(const TavroAnimationLua::ComPtr& component, const std::string& name) {
    if (!Alive(component)) return nullptr;
    const auto* entry = component->GetWrapper(name);
    if (!entry || !entry->Clip || !component->animPlayable()) return nullptr;
    return component->animPlayable()->GetAnimClip(entry->Clip->name());
}
}  // namespace

bool TavroAnimationLua::IsPlaying(const ComPtr& component, const std::string& name) {
    if (!Alive(component)) return false;
    const auto* entry = component->GetWrapper(name);
    // IsPlaying on the component takes the clip's name, whereas IsContainsWrapper below takes the
    // entry name.
    return entry && entry->Clip && component->IsPlaying(entry->Clip->name());
}

bool TavroAnimationLua::IsContains(const ComPtr& component, const std::string& name) {
    return Alive(component) && component->IsContainsWrapper(name);
}

void TavroAnimationLua::SetNormalizedTime(const ComPtr& component, const std::string& name, float value) {
    if (AnimClip* node = NodeOf(component, name)) node->setNormalizedTime(value);
}

float TavroAnimationLua::GetNormalizedTime(const ComPtr& component, const std::string& name) {
    AnimClip* node = NodeOf(component, name);
    // Zero is also a real position, so a script that must tell a missing clip from one at its
    // start has to ask IsContains.
    return node ? node->NormalizedTime() : 0.0f;
}

void TavroAnimationLua::SetTime(const ComPtr& component, const std::string& name, float time) {
    if (AnimClip* node = NodeOf(component, name)) node->setTime(time);
}

float TavroAnimationLua::GetTime(const ComPtr& component, const std::string& name) {
    AnimClip* node = NodeOf(component, name);
    return node ? node->Time() : 0.0f;
}

float TavroAnimationLua::GetClipLength(const ComPtr& component, const std::string& name) {
    AnimClip* node = NodeOf(component, name);
    return node ? node->ClipLength() : 0.0f;
}

void TavroAnimationLua::SetSpeed(const ComPtr& component, float speed) {
    if (Alive(component)) component->SetSpeed(speed);
}

// A missing component reports normal speed, not zero.
float TavroAnimationLua::GetSpeed(const ComPtr& component) { return Alive(component) ? component->GetSpeed() : 1.0f; }

std::string TavroAnimationLua::GetName(const ComPtr& component, const std::string& name) {
    if (!Alive(component)) return {};
    const auto* entry = component->GetWrapper(name);
    return entry ? entry->name : std::string();
}

std::string TavroAnimationLua::GetClipName(const ComPtr& component, const std::string& name) {
    AnimClip* node = NodeOf(component, name);
    return node ? node->Name : std::string();
}

void TavroAnimationLua::SetRootMotion(const ComPtr& component, bool enable) {
    if (Alive(component)) component->setApplyRootMotion(enable);
}

// Replaces the whole table of this tag and does not merge. Loads consult it at the moment a clip
// fails, so a table set while a set is loading still applies.
void TavroAnimationLua::SetBackupClipConfig(int tag, const std::map<std::string, std::string>& table) {
    auto& dic = NoFindConfigDic();
    // The 10 is an initial bucket count, not a limit on tags.
    if (!dic) dic = std::make_unique<std::unordered_map<int, std::map<std::string, std::string>>>(10);
    (*dic)[tag] = table;
}

// Returns a copy, so the result stays valid if the table is replaced. LoadClipTask reads it as a
// name in the set's config or as the word "ignore".
std::optional<std::string> TavroAnimationLua::GetBackupClipPath(int tag, const std::string& name) {
    const auto& dic = NoFindConfigDic();
    if (!dic) return std::nullopt;
    auto t = dic->find(tag);
    if (t == dic->end()) return std::nullopt;
    auto it = t->second.find(name);
    if (it == t->second.end()) return std::nullopt;
    return it->second;
}

// Drops the backup tables only; cached clips and open loads belong to the cache's own Shutdown.
void TavroAnimationLua::Shutdown() { NoFindConfigDic().reset(); }

}  // namespace stalwyn::TavroAnim
