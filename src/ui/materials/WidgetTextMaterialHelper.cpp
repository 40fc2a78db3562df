/*
 * Loads a material asset for a text field and draws the text with a private copy of it. The static
 * helper checks the text and finds or adds a lifecycle component on its scene node; the component
 * starts the load, waits for it in a frame task and then swaps the copy in. Each set or clear on
 * the component raises its version, and a finished load is used only if it still carries the
 * current one. Copy and asset handle are kept as a pair until the next swap, clear or destroy.
 */
#include "ui/materials/WidgetTextMaterialHelper.h"

#include <exception>
#include <stdexcept>

#include "assets/package/AssetPackageManager.h"
#include "assets/package/FrameTask.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/pkg/handles/AssetHandle.h"
#include "platform/pkg/handles/TextAsset.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialJson.h"
#include "platform/ui/display/DisplayObject.h"
#include "platform/ui/text/MeshGraphics.h"
#include "platform/ui/widgets/textfields/GTextField.h"
#include "ui/WidgetManager.h"
#include "ui/packages/AssetLocation.h"

namespace stalwyn {

namespace {

using engine::Console;
constexpr const char* kPrefix = "[WidgetTextMaterialHelper] ";

/// The scene node of the text's display object (created on first use); null without one.
std::shared_ptr<engine::Node> LifecycleNode(const std::shared_ptr<ui::GTextField>& text) {
    if (!text || text->isDisposed()) return nullptr;
    const auto& display = text->displayObject();
    if (!display || display->isDisposed()) return nullptr;
    // This call can create the node, so it is used only when a component is about to be added.
    // GetLifecycle looks without creating.
    return display->node();
}

/// The loaded asset as a material: a material object, or a material document in a text asset.
std::shared_ptr<render::Material> AsMaterial(const pkg::AssetHandle& handle, const std::string& path) {
    auto asset = handle.AssetObject();
    if (auto material = std::dynamic_pointer_cast<render::Material>(asset)) return material;
    if (auto text = std::dynamic_pointer_cast<pkg::TextAsset>(asset)) {
        try {
            return render::MaterialJson::Parse(text->text(), path);
        } catch (const std::exception& e) {
            // A document that fails to parse is logged here and falls through to null, so the
            // caller ends the request as it does for an asset of the wrong kind.
            Console::LogError(std::string(kPrefix) + e.what());
        }
    }
    return nullptr;
}

void Release(const std::shared_ptr<pkg::AssetHandle>& handle) {
    // Null is normal here: the first material on a text has no earlier handle to release.
    if (handle) handle->Release();
}

}  // namespace

// --- lifecycle ------------------------------------------------------------------------------------

void WidgetTextMaterialLifecycle::SetTextMaterialAsync(const std::shared_ptr<ui::GTextField>& text,
                                                       const std::string& assetPath, Callback callback) {
    _text = text;
    // Raised before the load starts, so even a request that fails at once supersedes the one
    // pending before it.
    const int32_t version = ++_version;
    AssetPackageManager* manager = AssetPackageManager::Instance();
    std::shared_ptr<pkg::AssetHandle> handle = manager ? manager->LoadAssetAsync(AssetLocationOf(assetPath)) : nullptr;
    // A missing manager and a load that gives no handle end the same way. The material shown until
    // now stays in place.
    if (!handle) {
        Console::LogError(std::string(kPrefix) + "Load text material failed: " + assetPath + ", no such asset");
        WidgetTextMaterialHelper::SafeInvokeCallback(callback, false);
        return;
    }
    // The wait holds the component and the text weakly, so it does not prolong their lives. The
    // handle is held strongly, and each way out below either releases it or stores it.
    std::weak_ptr<WidgetTextMaterialLifecycle> self = sharedAs<WidgetTextMaterialLifecycle>();
    std::weak_ptr<ui::GTextField> weakText = text;
    // An invalid handle ends the wait too; otherwise one that never reports done would be polled
    // without end.
    FrameTask::WaitUntil([handle] { return handle->IsDone() || !handle->IsValid(); },
                         [self, weakText, version, handle, assetPath, callback = std::move(callback)] {
        auto lifecycle = self.lock();
        auto current = weakText.lock();
        ui::MeshGraphics* graphics = nullptr;
        // The target is checked before the load result, so a stale request reports false without
        // logging an error. For example, request 1 finishing after request 2 was made fails on 1
        // != 2 and releases its handle.
        if (!engine::IsAlive(lifecycle) || !lifecycle->TryGetCurrentGraphics(current, version, graphics)) {
            Release(handle);
            WidgetTextMaterialHelper::SafeInvokeCallback(callback, false);
            return;
        }
        if (!handle->IsValid() || handle->Status() != pkg::OperationStatus::Succeed) {
            Console::LogError(std::string(kPrefix) + "Load text material failed: " + assetPath + ", " + handle->LastError());
            Release(handle);
            WidgetTextMaterialHelper::SafeInvokeCallback(callback, false);
            return;
        }
        auto source = AsMaterial(*handle, assetPath);
        if (!source) {
            Console::LogError(std::string(kPrefix) + "Asset is not Material: " + assetPath);
            Release(handle);
            WidgetTextMaterialHelper::SafeInvokeCallback(callback, false);
            return;
        }
        // A copy is made so that it can be destroyed later without destroying the loaded asset
        // itself.
        auto clone = render::Material::Copy(*source);
        clone->setName(source->name() + "_WidgetText");
        // The old pair is set aside and freed only after the graphics have the new copy, so the
        // text does not draw with a destroyed material in between.
        auto oldMaterial = std::move(lifecycle->_material);
        auto oldHandle = std::move(lifecycle->_handle);
        lifecycle->_handle = handle;
        lifecycle->_material = clone;
        graphics->SetOwnedMaterial(clone);
        DestroyMaterial(oldMaterial);
        Release(oldHandle);
        // Called last, when the fields already describe the new material, so a callback may itself
        // set or clear the material on this text.
        WidgetTextMaterialHelper::SafeInvokeCallback(callback, true);
    });
}

void WidgetTextMaterialLifecycle::ClearTextMaterial(bool restoreDefault) {
    // A load still pending now fails its version check and releases its own handle when it ends.
    ++_version;
    ui::MeshGraphics* graphics = nullptr;
    auto text = _text.lock();
    // The default goes back before the copy is destroyed. OnDestroy passes false, which leaves the
    // graphics untouched.
    if (restoreDefault && WidgetTextMaterialHelper::TryGetTextGraphics(text.get(), graphics)) graphics->SetMaterial(nullptr);
    DestroyMaterial(_material);
    Release(_handle);
    _text.reset();
    _handle.reset();
    _material.reset();
}

bool WidgetTextMaterialLifecycle::TryGetCurrentGraphics(const std::shared_ptr<ui::GTextField>& text,
                                                        int32_t requestVersion, ui::MeshGraphics*& graphics) const {
    graphics = nullptr;
    // Refuses a text that is gone, a text other than the one last set, and an outdated request. A
    // clear fails this check twice over, since it raises the version and resets _text.
    if (!text || _text.lock() != text || requestVersion != _version) return false;
    return WidgetTextMaterialHelper::TryGetTextGraphics(text.get(), graphics);
}

void WidgetTextMaterialLifecycle::DestroyMaterial(const std::shared_ptr<engine::Object>& material) {
    // Skips a material whose destroy is already under way, so it is not requested twice.
    if (!engine::IsAlive(material) || material->IsDestroyPending()) return;
    engine::Object::Destroy(material);
}

// --- helper ---------------------------------------------------------------------------------------

void WidgetTextMaterialHelper::SetTextMaterialAsync(const std::shared_ptr<ui::GTextField>& text,
                                                    const std::string& assetPath, Callback callback) {
    // An empty path is a request to clear, not an error, and reports true even if the text is
    // null.
    if (assetPath.empty()) {
        ClearTextMaterial(text);
        SafeInvokeCallback(callback, true);
        return;
    }
    ui::MeshGraphics* graphics = nullptr;
    if (!TryGetTextGraphics(text.get(), graphics)) {
        Console::LogError(std::string(kPrefix) + "SetTextMaterialAsync failed, text is null or disposed.");
        SafeInvokeCallback(callback, false);
        return;
    }
    auto lifecycle = GetOrAddLifecycle(text);
    if (!lifecycle) {
        Console::LogError(std::string(kPrefix) + "SetTextMaterialAsync failed, lifecycle target is null.");
        SafeInvokeCallback(callback, false);
        return;
    }
    // From here the component answers the callback; the branches above answer it themselves.
    lifecycle->SetTextMaterialAsync(text, assetPath, std::move(callback));
}

void WidgetTextMaterialHelper::ClearTextMaterial(const std::shared_ptr<ui::GTextField>& text) {
    if (!text) return;
    if (auto lifecycle = GetLifecycle(text)) {
        lifecycle->ClearTextMaterial(true);
        return;
    }
    // With no component there is no copy or handle to free, so only the graphics are reset.
    ui::MeshGraphics* graphics = nullptr;
    if (TryGetTextGraphics(text.get(), graphics)) graphics->SetMaterial(nullptr);
}

bool WidgetTextMaterialHelper::ApplyTextMaterialFromData(const std::shared_ptr<ui::GTextField>& text) {
    if (!text) return false;
    const auto path = GetTextMaterialPath(text);
    if (!path || path->empty()) return false;
    // Passes no callback, so true means only that a request was made. A failed load shows up in
    // the log alone.
    SetTextMaterialAsync(text, *path, nullptr);
    return true;
}

std::optional<std::string> WidgetTextMaterialHelper::GetTextMaterialPath(const std::shared_ptr<ui::GTextField>& text) {
    return WidgetManager::GetCustomData(text.get(), MaterialDataKey);
}

bool WidgetTextMaterialHelper::TryGetTextGraphics(ui::GTextField* text, ui::MeshGraphics*& graphics) {
    graphics = nullptr;
    if (!text || text->isDisposed()) return false;
    const auto& display = text->displayObject();
    if (!display || display->isDisposed()) return false;
    // The pointer leads into the text's own layout and is not owned by the caller. That is why it
    // is fetched again after a load instead of being kept across frames.
    graphics = &text->textLayout().graphics();
    return true;
}

void WidgetTextMaterialHelper::SafeInvokeCallback(const Callback& callback, bool success) {
    if (!callback) return;
    // Nothing thrown by a callback gets past this point, so it cannot break off the frame task or
    // the caller that reports the result.
    try {
        callback(success);
    } catch (const std::exception& e) {
        Console::LogException(e);
    } catch (...) {
        Console::LogException(std::runtime_error("unknown exception"));
    }
}

std::shared_ptr<WidgetTextMaterialLifecycle> WidgetTextMaterialHelper::GetOrAddLifecycle(
    const std::shared_ptr<ui::GTextField>& text) {
    auto node = LifecycleNode(text);
    if (!node) return nullptr;
    // Reusing the component keeps one version count per text; with a second one, two requests
    // could each take themselves for the latest.
    if (auto existing = node->GetComponent<WidgetTextMaterialLifecycle>()) return existing;
    return node->AddComponent<WidgetTextMaterialLifecycle>();
}

std::shared_ptr<WidgetTextMaterialLifecycle> WidgetTextMaterialHelper::GetLifecycle(
    const std::shared_ptr<ui::GTextField>& text) {
    // The hasNode test comes first because nodeIfAny is dereferenced right after.
    if (!text || text->isDisposed() || !text->displayObject() || !text->displayObject()->hasNode()) return nullptr;
    return text->displayObject()->nodeIfAny()->GetComponent<WidgetTextMaterialLifecycle>();
}

}  // namespace stalwyn
