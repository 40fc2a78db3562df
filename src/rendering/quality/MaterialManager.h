#pragma once
// The material instance cache: each renderer gets its own material instances once, and every
// later write through this library reuses them, so writes never reach the shared materials of
// other renderers and never make a new set per write. A locked renderer refuses writes with a
// warning. Entries of destroyed renderers are dropped at most once per clean interval (300 s of
// game time), inside the first lookup after it. Entries are keyed by the renderer's instance id,
// which is never reused, so a new renderer never inherits a dead one's entry. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"
#include "rendering/quality/IdTable.h"

namespace stalwyn::rendering {

class MaterialManager : public engine::Component {
public:
    struct MaterialInfo {
        bool isLocked = false;
        std::vector<std::shared_ptr<render::Material>> materials;
    };
    using RendererPtr = std::shared_ptr<render::Renderer>;
    using MaterialPtr = std::shared_ptr<render::Material>;
    using TweenPtr = std::shared_ptr<tween::Tweener>;

    MaterialManager() : Component("MaterialManager") {}

    static constexpr float cleanTime = 300.0f;
    static constexpr const char* kNodeName = "Material Manager";

    /// Creates the persistent node "Material Manager" with the component on first use.
    static MaterialManager& Instance();

    /// The renderer's cached instances, made (and cached) on first use; empty for no renderer.
    /// The hit path (a live cache, no clean due, a cached renderer) stays inline.
    static const std::vector<MaterialPtr>& GetMaterials(const RendererPtr& renderer) {
        if (live_ && renderer && renderer->IsAlive() && engine::Time::time() <= live_->nextClean_)
            if (Entry* entry = live_->materialCaches.find(renderer->GetInstanceID())) return entry->info.materials;
        return GetMaterialsSlow(renderer);
    }
    /// Back to the shared materials; the entry goes.
    static void RevertMaterials(const RendererPtr& renderer);
    static void LockMaterials(const RendererPtr& renderer);
    static void UnLockMaterials(const RendererPtr& renderer);
    static bool IsLocked(const RendererPtr& renderer);
    static int MaterialsCount(const RendererPtr& renderer);

    // Writes: every slot, or the slot `index` when it lies in the list.
    static void SetShader(const RendererPtr& r, const std::string& shader);
    static void SetShader(const RendererPtr& r, const std::string& shader, int index);
    static void SetColor(const RendererPtr& r, const std::string& name, Color value);
    static void SetColor(const RendererPtr& r, const std::string& name, Color value, int index);
    static void SetFloat(const RendererPtr& r, const std::string& name, float value);
    static void SetFloat(const RendererPtr& r, const std::string& name, float value, int index);
    static void SetInt(const RendererPtr& r, const std::string& name, int value);
    static void SetInt(const RendererPtr& r, const std::string& name, int value, int index);
    static void SetVector(const RendererPtr& r, const std::string& name, Vector4 value);
    static void SetVector(const RendererPtr& r, const std::string& name, Vector4 value, int index);
    static void SetTexture(const RendererPtr& r, const std::string& name, std::shared_ptr<engine::Object> value);
    static void SetTexture(const RendererPtr& r, const std::string& name, std::shared_ptr<engine::Object> value, int index);
    static void SetRenderQueue(const RendererPtr& r, int queue);
    static void SetRenderQueue(const RendererPtr& r, int queue, int index);
    static void EnableKeyword(const RendererPtr& r, const std::string& keyword);
    static void EnableKeyword(const RendererPtr& r, const std::string& keyword, int index);
    static void DisableKeyword(const RendererPtr& r, const std::string& keyword);
    static void DisableKeyword(const RendererPtr& r, const std::string& keyword, int index);

    /// Tweens of one slot's property. Locked: an empty 0 to 0 tween over 0 s; a slot outside the
    /// list: null.
    static TweenPtr DoColor(const RendererPtr& r, const std::string& name, Color value, int index, float duration);
    static TweenPtr DoFloat(const RendererPtr& r, const std::string& name, float value, int index, float duration);
    static TweenPtr DoVector(const RendererPtr& r, const std::string& name, Vector4 value, int index, float duration);

    // Reads from the cached instances, else from the shared materials (nothing is made). A slot
    // outside the list reads as the default value.
    static std::string GetShader(const RendererPtr& r, int index);
    static Color GetColor(const RendererPtr& r, const std::string& name, int index);
    static float GetFloat(const RendererPtr& r, const std::string& name, int index);
    static int GetInt(const RendererPtr& r, const std::string& name, int index);
    static Vector4 GetVector(const RendererPtr& r, const std::string& name, int index);
    static std::shared_ptr<engine::Object> GetTexture(const RendererPtr& r, const std::string& name, int index);
    static int GetRenderQueue(const RendererPtr& r, int index);

    /// Cached entries (live or not yet cleaned).
    static size_t CacheSize();
    static double lastCleanTime();
    /// Drops the component and its entries (client shutdown).
    static void Reset();

protected:
    void OnDestroy() override;

private:
    static const std::vector<MaterialPtr>& GetMaterialsSlow(const RendererPtr& renderer);
    /// The live component, for the inline hit path (cleared when it is destroyed).
    static inline MaterialManager* live_ = nullptr;

    struct Entry {
        std::weak_ptr<render::Renderer> renderer;
        MaterialInfo info;
        /// The shared materials before the instances took their slots (what a revert restores).
        std::vector<MaterialPtr> shared;
    };
    /// The entry of a live renderer, or null.
    Entry* Find(const render::Renderer& renderer);
    void CleanIfDue();
    template <class Fn>
    static void Write(const RendererPtr& r, int index, Fn&& fn);
    static const MaterialPtr* ReadSlot(const RendererPtr& r, int index);
    Entry& Add(const RendererPtr& renderer, bool locked);

    IdTable<Entry> materialCaches;
    double nextClean_ = 0.0;  // lastCleanTime + cleanTime
};

void RegisterMaterialManagerType();

}  // namespace stalwyn::rendering
