/*
 * Keeps one cache entry per renderer, holding the shared materials it had, the materials to write
 * to and a lock flag. The first write, tween or LockMaterials makes the entry; reads use it when
 * it exists and otherwise look at the renderer's shared list without making one. A locked entry
 * turns writes and new tweens away with a warning, while reads still work. RevertMaterials puts
 * the shared list back and drops the entry. The manager sits on a node kept across scene loads,
 * and Instance makes it when there is none.
 */
#include "rendering/quality/MaterialManager.h"

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/tween/TweenShortcuts.h"

namespace stalwyn::rendering {

namespace {

// These strong references keep the objects in memory even after the engine has destroyed them,
// which is why Instance asks IsAlive and not only for null.
struct Holder {
    std::shared_ptr<engine::Node> node;
    std::shared_ptr<MaterialManager> manager;
    double lastCleanTime = 0.0;
};

Holder& H() {
    static Holder holder;  // emptied at shutdown (Reset)
    return holder;
}

const std::vector<MaterialManager::MaterialPtr>& NoMaterials() {
    static const std::vector<MaterialManager::MaterialPtr> none;
    return none;
}

void WarnLocked(const render::Renderer& renderer) {
    // A renderer is named by its node, as the scene shows it.
    const std::string& name = renderer.node() ? renderer.node()->name() : renderer.name();
    engine::Console::LogWarning("Renderer " + name + " is locked. Can't change it now.");
}

}  // namespace

MaterialManager& MaterialManager::Instance() {
    auto& h = H();
    // A manager that was destroyed is replaced by one with an empty cache and a fresh clean clock.
    if (h.manager && h.manager->IsAlive()) return *h.manager;
    h.node = engine::Node::Create(kNodeName);
    auto manager = h.node->AddComponent<MaterialManager>();
    engine::SceneManager::DontDestroyOnLoad(h.node);
    h.manager = manager;
    live_ = manager.get();
    h.lastCleanTime = engine::Time::time();
    manager->nextClean_ = h.lastCleanTime + cleanTime;
    return *manager;
}

MaterialManager::Entry* MaterialManager::Find(const render::Renderer& renderer) {
    Entry* entry = materialCaches.find(renderer.GetInstanceID());
    if (!entry) return nullptr;
    // Instance ids are never reused, so the entry under a live renderer's id is its own; a
    // destroyed renderer's leftover entry can only be found through the dead renderer itself.
    if (!renderer.IsAlive()) return nullptr;
    return entry;
}

void MaterialManager::CleanIfDue() {
    double now = engine::Time::time();
    if (now <= nextClean_) return;
    auto& h = H();
    materialCaches.erase_if([](const Entry& e) { return !engine::IsAlive(e.renderer.lock()); });
    h.lastCleanTime = now;
    nextClean_ = now + cleanTime;
}

void MaterialManager::OnDestroy() {
    // A newer manager may already have taken live_, so an old one clears it only while it is still
    // its own.
    if (live_ == this) live_ = nullptr;
}

const std::vector<MaterialManager::MaterialPtr>& MaterialManager::GetMaterialsSlow(const RendererPtr& renderer) {
    if (!renderer || !renderer->IsAlive()) return NoMaterials();
    auto& self = Instance();
    self.CleanIfDue();
    if (auto* entry = self.Find(*renderer)) return entry->info.materials;
    return self.Add(renderer, false).info.materials;
}

MaterialManager::Entry& MaterialManager::Add(const RendererPtr& renderer, bool locked) {
    auto& entry = materialCaches[renderer->GetInstanceID()];
    entry.renderer = renderer;
    // Taken before materials() is called, so it holds the list as it stood then; RevertMaterials
    // writes it back.
    entry.shared = renderer->sharedMaterials;
    entry.info = MaterialInfo{locked, renderer->materials()};
    return entry;
}

void MaterialManager::RevertMaterials(const RendererPtr& renderer) {
    if (!renderer) return;
    auto& self = Instance();
    auto* entry = self.Find(*renderer);
    if (!entry) return;
    // Written back before the erase, which destroys the entry holding the list. The lock flag goes
    // with the entry, so the renderer counts as unlocked afterwards, and references to the entry's
    // material list end here too.
    renderer->sharedMaterials = entry->shared;
    self.materialCaches.erase(renderer->GetInstanceID());
}

void MaterialManager::LockMaterials(const RendererPtr& renderer) {
    if (!renderer) return;
    auto& self = Instance();
    if (auto* entry = self.Find(*renderer)) {
        entry->info.isLocked = true;
        return;
    }
    // A lock needs an entry to live in, so one is made even when nothing has been written yet.
    self.Add(renderer, true);
}

void MaterialManager::UnLockMaterials(const RendererPtr& renderer) {
    if (!renderer) return;
    if (auto* entry = Instance().Find(*renderer)) entry->info.isLocked = false;
}

bool MaterialManager::IsLocked(const RendererPtr& renderer) {
    if (!renderer) return false;
    auto* entry = Instance().Find(*renderer);
    return entry && entry->info.isLocked;
}

int MaterialManager::MaterialsCount(const RendererPtr& renderer) {
    return renderer ? static_cast<int>(renderer->sharedMaterials.size()) : 0;
}

// Runs fn on one slot, or on every slot for a negative index. Empty slots and an index past the
// end are skipped silently. A locked renderer gets one warning however many slots were meant, and
// fn is not run.
template <class Fn>
void MaterialManager::Write(const RendererPtr& r, int index, Fn&& fn) {
    if (!r) return;
    const auto& materials = GetMaterials(r);
    if (IsLocked(r)) {
        WarnLocked(*r);
        return;
    }
    if (index < 0) {
        for (const auto& m : materials)
            if (m) fn(*m);
    } else if (index < static_cast<int>(materials.size()) && materials[index]) {
        fn(*materials[index]);
    }
}

// -1 stands for "every slot" inside; a script's negative index is outside the list.
#define STALWYN_WRITE_PAIR(Name, Params, Args, Body)                                        \
    void MaterialManager::Name(const RendererPtr& r, Params) {                              \
        Write(r, -1, [&](render::Material& m) { Body; });                                   \
    }                                                                                       \
    void MaterialManager::Name(const RendererPtr& r, Params, int index) {                   \
        if (index < 0) { GetMaterials(r); if (r && IsLocked(r)) WarnLocked(*r); return; }   \
        Write(r, index, [&](render::Material& m) { Body; });                                \
    }

// Wraps a parameter list so that its commas do not split it into several macro arguments.
#define P(...) __VA_ARGS__
// Each use makes two overloads. Without an index the write goes to every filled slot; with index 1
// only the second slot is written. A negative index writes nothing, though it still fetches the
// materials and warns about a lock.
STALWYN_WRITE_PAIR(SetShader, P(const std::string& shader), , m.setShader(shader))
STALWYN_WRITE_PAIR(SetColor, P(const std::string& name, Color value), , m.SetColor(name, value))
STALWYN_WRITE_PAIR(SetFloat, P(const std::string& name, float value), , m.SetFloat(name, value))
STALWYN_WRITE_PAIR(SetInt, P(const std::string& name, int value), , m.SetInt(name, value))
STALWYN_WRITE_PAIR(SetVector, P(const std::string& name, Vector4 value), , m.SetVector(name, value))
STALWYN_WRITE_PAIR(SetTexture, P(const std::string& name, std::shared_ptr<engine::Object> value), , m.SetTexture(name, value))
STALWYN_WRITE_PAIR(SetRenderQueue, P(int queue), , m.renderQueue = queue)
STALWYN_WRITE_PAIR(EnableKeyword, P(const std::string& keyword), , m.EnableKeyword(keyword))
STALWYN_WRITE_PAIR(DisableKeyword, P(const std::string& keyword), , m.DisableKeyword(keyword))
#undef P
#undef STALWYN_WRITE_PAIR

namespace {

/// A tween that does nothing, for callers that chain on the result of a refused write.
MaterialManager::TweenPtr EmptyTween() {
    return tween::To([] { return 0.0f; }, [](float) {}, 0.0f, 0.0f);
}

// t is not clamped: from 2 to 10, 0.25 gives 4 and 1.5 gives 14.
float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
Vector4 LerpValue(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
Color LerpValue(Color a, Color b, float t) {
    return {LerpValue(a.r, b.r, t), LerpValue(a.g, b.g, t), LerpValue(a.b, b.b, t), LerpValue(a.a, b.a, t)};
}

template <class T, class Get, class Set>
MaterialManager::TweenPtr SlotTween(const MaterialManager::MaterialPtr& material, T end, float duration, Get get, Set set) {
    auto start = std::make_shared<T>();
    std::weak_ptr<render::Material> weak = material;
    return tween::Tweener::Create(
        duration, [weak, start, get] { if (auto m = weak.lock()) *start = get(*m); },
        [weak, start, end, set](float t, int) {
            // The tween holds the material weakly and so does not keep it alive; once it is gone
            // the step reports false and writes nothing.
            auto m = weak.lock();
            if (!m) return false;
            set(*m, LerpValue(*start, end, t));
            return true;
        });
}

}  // namespace

// A refusal by lock returns a tween that does nothing, but a null renderer, an index outside the
// list or an empty slot returns null, so callers that chain must check. The lock is tested before
// the index and only at creation; the steps then write to the material directly. The property name
// is captured by copy because the lambdas outlive the call.
#define STALWYN_TWEEN(Name, T, Getter, Setter)                                                            \
    MaterialManager::TweenPtr MaterialManager::Name(const RendererPtr& r, const std::string& name, T value, \
                                                    int index, float duration) {                          \
        if (!r) return nullptr;                                                                           \
        const auto& materials = GetMaterials(r);                                                          \
        if (IsLocked(r)) {                                                                                \
            WarnLocked(*r);                                                                               \
            return EmptyTween();                                                                          \
        }                                                                                                 \
        if (index < 0 || index >= static_cast<int>(materials.size()) || !materials[index]) return nullptr; \
        return SlotTween<T>(                                                                              \
            materials[index], value, duration, [name](const render::Material& m) { return m.Getter(name); }, \
            [name](render::Material& m, T v) { m.Setter(name, v); });                                     \
    }

STALWYN_TWEEN(DoColor, Color, GetColor, SetColor)
STALWYN_TWEEN(DoFloat, float, GetFloat, SetFloat)
STALWYN_TWEEN(DoVector, Vector4, GetVector, SetVector)
#undef STALWYN_TWEEN

const MaterialManager::MaterialPtr* MaterialManager::ReadSlot(const RendererPtr& r, int index) {
    if (!r || index < 0) return nullptr;
    const std::vector<MaterialPtr>* list = &r->sharedMaterials;
    // The cached list is preferred because it is the one writes go to; without an entry the shared
    // list is read and nothing is cached. The result points into that list, so it must be used
    // before the list changes.
    if (auto* entry = Instance().Find(*r)) list = &entry->info.materials;
    if (index >= static_cast<int>(list->size()) || !(*list)[index]) return nullptr;
    return &(*list)[index];
}

// This getter and those below return a fixed fallback when the slot is missing, such as 0 for a
// float, which a caller cannot tell from a stored 0.
std::string MaterialManager::GetShader(const RendererPtr& r, int index) {
    auto* m = ReadSlot(r, index);
    return m ? (*m)->shader() : std::string();
}
Color MaterialManager::GetColor(const RendererPtr& r, const std::string& name, int index) {
    auto* m = ReadSlot(r, index);
    return m ? (*m)->GetColor(name) : Color{0, 0, 0, 0};
}
float MaterialManager::GetFloat(const RendererPtr& r, const std::string& name, int index) {
    auto* m = ReadSlot(r, index);
    return m ? (*m)->GetFloat(name) : 0.0f;
}
int MaterialManager::GetInt(const RendererPtr& r, const std::string& name, int index) {
    auto* m = ReadSlot(r, index);
    return m ? (*m)->GetInt(name) : 0;
}
Vector4 MaterialManager::GetVector(const RendererPtr& r, const std::string& name, int index) {
    auto* m = ReadSlot(r, index);
    return m ? (*m)->GetVector(name) : Vector4(0.0f);
}
std::shared_ptr<engine::Object> MaterialManager::GetTexture(const RendererPtr& r, const std::string& name, int index) {
    auto* m = ReadSlot(r, index);
    return m ? (*m)->GetTexture(name) : nullptr;
}
int MaterialManager::GetRenderQueue(const RendererPtr& r, int index) {
    auto* m = ReadSlot(r, index);
    return m ? (*m)->renderQueue : -1;
}

size_t MaterialManager::CacheSize() {
    // Asks the holder rather than Instance, so reading the size does not create a manager.
    // Destroyed renderers count until they are swept.
    const auto& live = H().manager;
    return live ? live->materialCaches.size() : 0;
}

double MaterialManager::lastCleanTime() { return H().lastCleanTime; }

// The node is destroyed before the holder is emptied, since the holder keeps its pointer. Shared
// materials are not put back on the renderers, and the next Instance call builds a new manager.
void MaterialManager::Reset() {
    auto& h = H();
    if (h.manager) h.manager->materialCaches.clear();
    if (h.node) engine::Node::Destroy(h.node);
    live_ = nullptr;
    h = Holder{};
}

void RegisterMaterialManagerType() {
    static const bool registered = [] {
        reflect::EnsureRegistered();
        reflect::Class<MaterialManager>("MaterialManager").Base<engine::Component>();
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::rendering
