#pragma once
// Text materials from custom data: a text object whose custom data has "mat=<asset path>" draws
// with a copy of that material asset. The copy and the asset handle behind it belong to a
// WidgetTextMaterialLifecycle on the text's scene node; the latest request on a text wins
// whatever order the loads finish in, and destroying the node frees both. Main thread only;
// failures go to the engine log and reach the callback as false.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"

namespace stalwyn::ui {
class GTextField;
class MeshGraphics;
}  // namespace stalwyn::ui
namespace stalwyn::pkg {
class AssetHandle;
}

namespace stalwyn {

class WidgetTextMaterialLifecycle : public engine::Component {
public:
    using Callback = std::function<void(bool success)>;

    /// Loads the material at `assetPath` and shows a copy of it on `text` when this is still the
    /// latest request once the load ends.
    void SetTextMaterialAsync(const std::shared_ptr<ui::GTextField>& text, const std::string& assetPath, Callback callback);
    /// Drops a pending request and frees the copy and its handle; `restoreDefault` also gives the
    /// text its default material back.
    void ClearTextMaterial(bool restoreDefault);
    /// The text's graphics when `text` is still this component's text at `requestVersion`.
    bool TryGetCurrentGraphics(const std::shared_ptr<ui::GTextField>& text, int32_t requestVersion,
                               ui::MeshGraphics*& graphics) const;
    /// Deferred destroy of a material that is still alive.
    static void DestroyMaterial(const std::shared_ptr<engine::Object>& material);

    int32_t version() const { return _version; }
    const std::shared_ptr<engine::Object>& material() const { return _material; }
    const std::shared_ptr<pkg::AssetHandle>& handle() const { return _handle; }

protected:
    void OnDestroy() override { ClearTextMaterial(false); }

private:
    std::weak_ptr<ui::GTextField> _text;
    int32_t _version = 0;
    std::shared_ptr<pkg::AssetHandle> _handle;
    std::shared_ptr<engine::Object> _material;
};

class WidgetTextMaterialHelper {
public:
    using Callback = WidgetTextMaterialLifecycle::Callback;
    static constexpr const char* MaterialDataKey = "mat";

    /// Applies the material at `assetPath` to `text`; an empty path clears it (and succeeds).
    static void SetTextMaterialAsync(const std::shared_ptr<ui::GTextField>& text, const std::string& assetPath,
                                     Callback callback);
    /// The text's default material again; its copy and handle are freed.
    static void ClearTextMaterial(const std::shared_ptr<ui::GTextField>& text);
    /// Starts a request for the text's "mat" value; false when it has none.
    static bool ApplyTextMaterialFromData(const std::shared_ptr<ui::GTextField>& text);
    static std::optional<std::string> GetTextMaterialPath(const std::shared_ptr<ui::GTextField>& text);

    /// The graphics of a text that is there (not disposed, with its display object).
    static bool TryGetTextGraphics(ui::GTextField* text, ui::MeshGraphics*& graphics);
    static void SafeInvokeCallback(const Callback& callback, bool success);
    static std::shared_ptr<WidgetTextMaterialLifecycle> GetOrAddLifecycle(const std::shared_ptr<ui::GTextField>& text);
    static std::shared_ptr<WidgetTextMaterialLifecycle> GetLifecycle(const std::shared_ptr<ui::GTextField>& text);
};

}  // namespace stalwyn
