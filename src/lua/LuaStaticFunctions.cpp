#include "lua/LuaStaticFunctions.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "core/buffer/Base64.h"
#include "core/log/Log.h"
#include "lua/libs/physics/PhsicScript.h"
#include "lua/libs/racing/GameRacingBehaviours.h"
#include "assets/package/ResourceLoader.h"
#include "platform/device/Application.h"
#include "platform/device/Clipboard.h"
#include "platform/device/Console.h"
#include "platform/math/LayerMask.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/device/Screen.h"
#include "platform/engine/Time.h"
#include "platform/eventsystem/LayoutSizeFitter.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/DynamicBone.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/engine/Texture2D.h"
#include "platform/ui/package/NTexture.h"
#include "platform/ui/text/MeshGraphics.h"
#include "platform/ui/widgets/elements/GImage.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/TrailRenderer.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/vcam/Brain.h"
#include "platform/vcam/FramingTransposer.h"
#include "platform/vcam/VirtualCamera.h"
#include "assets/pools/ObjectRenderCacheInfo.h"

namespace stalwyn {

namespace {

using NodePtr = LuaStaticFunctions::NodePtr;
using MaterialPtr = std::shared_ptr<render::Material>;

void RequireNode(const NodePtr& node, const char* operation) {
    if (!engine::IsAlive(node))
        throw std::invalid_argument(std::string(operation) + ": node is null or destroyed");
}

/// The renderers' own material instances below the node (active parts), each once.
std::vector<MaterialPtr> OwnMaterials(const engine::Node& node) {
    std::vector<MaterialPtr> out;
    for (const auto& renderer : node.GetComponentsInChildren<render::Renderer>(false))
        for (const auto& material : renderer->materials())
            if (material && std::find(out.begin(), out.end(), material) == out.end())
                out.push_back(material);
    return out;
}

struct Blend {
    int src, dst, blendMode, queue, zWrite;
};
constexpr Blend kOpaque{1, 0, 0, 2000, 1};
constexpr Blend kFade{5, 10, 1, 3000, 0};

/// Switches one material's blend values; false for a material that has no blend to switch.
bool ApplyBlend(render::Material& material, const Blend& blend) {
    if (!material.HasProperty("_SrcBlend") || !material.HasProperty("_DstBlend")) return false;
    material.SetInt("_SrcBlend", blend.src);
    material.SetInt("_DstBlend", blend.dst);
    material.SetInt("_BlendMode", blend.blendMode);
    material.renderQueue = blend.queue;
    if (material.HasProperty("_SrcBlendAlpha") && material.HasProperty("_DstBlendAlpha")) {
        material.SetInt("_SrcBlendAlpha", blend.src);
        material.SetInt("_DstBlendAlpha", blend.dst);
    }
    return true;
}

constexpr const char* kPannerSpeeds[] = {"_MainTex_PannerSpeedU", "_MainTex_PannerSpeedV",
                                         "_MaskTex_PannerSpeedU", "_MaskTex_PannerSpeedV"};

// --- UTF-8 <-> UTF-16 units, lone surrogates kept (as their 3-byte form) ----------------------

std::vector<uint16_t> ToUnits(const std::string& text) {
    std::vector<uint16_t> units;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        uint32_t c = p[i];
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = len != 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) ok = (p[i + k] & 0xC0) == 0x80;
        if (!ok) {  // a stray byte stands for itself, as the replacement a decoder would give
            units.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (len == 2) c = ((c & 0x1F) << 6) | (p[i + 1] & 0x3F);
        if (len == 3) c = ((c & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F);
        if (len == 4)
            c = ((c & 0x07) << 18) | ((p[i + 1] & 0x3F) << 12) | ((p[i + 2] & 0x3F) << 6) |
                (p[i + 3] & 0x3F);
        i += len;
        if (c >= 0x10000) {
            c -= 0x10000;
            units.push_back(static_cast<uint16_t>(0xD800 + (c >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            units.push_back(static_cast<uint16_t>(c));
        }
    }
    return units;
}

void AppendCodePoint(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string FromUnits(const std::vector<uint16_t>& units) {
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        const uint32_t u = units[i];
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            AppendCodePoint(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendCodePoint(out, u);
        }
    }
    return out;
}

void CollectActive(const engine::Node& root, const std::function<void(const engine::Node&)>& fn) {
    root.VisitSubtree([&fn](const engine::Node& node) {
        if (!node.activeInHierarchy()) return engine::Node::Visit::Skip;
        fn(node);
        return engine::Node::Visit::Into;
    });
}

Vector3 ScreenDepthPoint(const engine::Camera& camera, float x, float y, Vector3 world) {
    return Vector3(x, y, camera.WorldToScreenPoint(world).z);
}

std::shared_ptr<engine::Camera> RequireCamera(const std::shared_ptr<engine::Camera>& camera,
                                              const char* operation) {
    if (!engine::IsAlive(camera))
        throw std::invalid_argument(std::string(operation) + ": camera is null or destroyed");
    return camera;
}

}  // namespace

// --- materials --------------------------------------------------------------------------------

void LuaStaticFunctions::OpaqueMaterial(const NodePtr& node) {
    RequireNode(node, "OpaqueMaterial");
    for (const auto& material : OwnMaterials(*node)) {
        if (!ApplyBlend(*material, kOpaque)) continue;
        if (material->HasProperty("_ZWrite")) material->SetInt("_ZWrite", kOpaque.zWrite);
        if (material->HasProperty("_Tint")) {
            Color tint = material->GetColor("_Tint");
            tint.a = 1.0f;
            material->SetColor("_Tint", tint);
        }
    }
}

void LuaStaticFunctions::FadeMaterial(const NodePtr& node, float fadeTime) {
    RequireNode(node, "FadeMaterial");
    for (const auto& material : OwnMaterials(*node)) {
        if (!ApplyBlend(*material, kFade)) continue;
        if (material->HasProperty("_ZWrite"))
            material->SetInt("_ZWrite", kFade.zWrite);
        else
            engine::Console::LogWarning(node->name() + " material " + material->name() +
                                        " no zwrite property, not compatiable with alpha blend");
        if (material->HasProperty("_Tint")) tween::DOFadeColor(material, "_Tint", 0.0f, fadeTime);
    }
}

void LuaStaticFunctions::SetGlobalSoftParticleHeight(float height) {
    render::Shader::SetGlobalFloat("_GlobalSoftParticleHeight", height);
}

// --- layers, tags, nodes ----------------------------------------------------------------------

void LuaStaticFunctions::SetSceneNodeLayer(const NodePtr& node, int layer) {
    ObjectRenderCacheInfo::SetSceneNodeLayer(node, layer, kTag);
}

void LuaStaticFunctions::SetSceneNodeTag(const NodePtr& node, const std::string& tag) {
    RequireNode(node, "SetSceneNodeTag");
    node->VisitSubtree([&tag](const engine::Node& n) {
        const_cast<engine::Node&>(n).setTag(tag);
        return engine::Node::Visit::Into;
    });
}

int LuaStaticFunctions::GetLayerID(const std::string& name) { return engine::LayerMask::NameToLayer(name); }

void LuaStaticFunctions::SetChildrensLayerValue(const NodePtr& node, int layer) {
    RequireNode(node, "SetChildrensLayerValue");
    node->VisitSubtree([&node, layer](const engine::Node& n) {
        if (&n != node.get() && !n.activeInHierarchy()) return engine::Node::Visit::Skip;
        if (n.layer() != layer) const_cast<engine::Node&>(n).setLayer(layer);
        return engine::Node::Visit::Into;
    });
}

void LuaStaticFunctions::Destroy(const NodePtr& node) {
    if (engine::IsAlive(node)) engine::Object::Destroy(node);
}

void LuaStaticFunctions::SafeDestroySceneNode(const NodePtr& node) { Destroy(node); }

std::string LuaStaticFunctions::PrintObjectName() {
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        const engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
        if (!scene || !scene->isLoaded()) continue;
        for (const auto& root : scene->rootNodes())
            CollectActive(*root, [](const engine::Node& n) {
                engine::Console::Log("rootSceneNode ===============" + n.name());
            });
    }
    std::string listing;
    if (const engine::Scene* active = engine::SceneManager::GetActiveScene()) {
        for (const auto& root : active->rootNodes()) {
            if (root->children().empty()) listing += root->name() + ";";
            for (const auto& child : root->children())
                listing += root->name() + "/" + child->name() + ";";
        }
    }
    engine::Console::Log("PrintObjectName ===============" + listing);
    return listing;
}

// --- particles and trails ---------------------------------------------------------------------

void LuaStaticFunctions::SetParticleSystemSpeed(const NodePtr& node, float speed) {
    RequireNode(node, "SetParticleSystemSpeed");
    for (const auto& particles : node->GetComponentsInChildren<engine::ParticleSystem>(false))
        particles->simulationSpeed = speed;
    for (const auto& renderer : node->GetComponentsInChildren<render::Renderer>(false)) {
        if (renderer->sharedMaterials.empty()) continue;
        auto material = renderer->material();
        if (!material) continue;
        for (const char* name : kPannerSpeeds)
            if (material->HasProperty(name))
                material->SetFloat(name, material->GetFloat(name) * speed);
    }
    for (const auto& trail : node->GetComponentsInChildren<render::TrailRenderer>(false))
        trail->time /= speed;
}

void LuaStaticFunctions::PlayParticleSystem(const NodePtr& node, bool) {
    RequireNode(node, "PlayParticleSystem");
    if (auto particles = node->GetComponent<engine::ParticleSystem>()) particles->Play(true);
}

void LuaStaticFunctions::StopParticleSystem(const NodePtr& node, bool) {
    RequireNode(node, "StopParticleSystem");
    if (auto particles = node->GetComponent<engine::ParticleSystem>()) particles->Stop(true);
}

void LuaStaticFunctions::PlayChildsParticleSystem(const NodePtr& node, bool) {
    RequireNode(node, "PlayChildsParticleSystem");
    for (const auto& particles : node->GetComponents<engine::ParticleSystem>()) particles->Play(true);
}

void LuaStaticFunctions::StopChildsParticleSystem(const NodePtr& node, bool) {
    RequireNode(node, "StopChildsParticleSystem");
    for (const auto& particles : node->GetComponents<engine::ParticleSystem>()) particles->Stop(true);
}

void LuaStaticFunctions::ClearTrailRendererTrack(const NodePtr& node) {
    RequireNode(node, "ClearTrailRendererTrack");
    for (const auto& trail : node->GetComponentsInChildren<render::TrailRenderer>(false))
        trail->Clear();
}

// --- components -------------------------------------------------------------------------------

void LuaStaticFunctions::EnabledCollider(const NodePtr& node, bool enabled) {
    RequireNode(node, "EnabledCollider");
    if (auto collider = node->GetComponent<physics::Collider>()) collider->setEnabled(enabled);
}

std::shared_ptr<physics::Collider> LuaStaticFunctions::AddSphereCollider(const NodePtr& node,
                                                                         float radius,
                                                                         bool isTrigger) {
    RequireNode(node, "AddSphereCollider");
    std::shared_ptr<physics::Collider> collider = node->GetComponent<physics::Collider>();
    if (!collider) {
        auto sphere = node->AddComponent<physics::SphereCollider>();
        sphere->radius = radius;
        collider = sphere;
    }
    collider->isTrigger = isTrigger;
    collider->setEnabled(true);
    return collider;
}

std::shared_ptr<nav::NavMeshObstacle> LuaStaticFunctions::AddNavMeshObstacleComp(const NodePtr& node) {
    RequireNode(node, "AddNavMeshObstacleComp");
    auto obstacle = node->GetComponent<nav::NavMeshObstacle>();
    if (!obstacle) obstacle = node->AddComponent<nav::NavMeshObstacle>();
    // Carving is switched off and on again so that a carve already made takes the new size.
    obstacle->setCarving(false);
    obstacle->size = Vector3(1.2f, 2.0f, 1.2f);
    obstacle->setCarving(true);
    obstacle->setEnabled(true);
    return obstacle;
}

void LuaStaticFunctions::AddDropItemComponent(const NodePtr& node, int itemKey) {
    RequireNode(node, "AddDropItemComponent");
    auto item = node->GetComponent<GameDropItem>();
    if (!item) item = node->AddComponent<GameDropItem>();
    item->setItemKey(itemKey);
}

std::shared_ptr<ObjectRenderCacheInfo> LuaStaticFunctions::AddObjectCacheInfo(const NodePtr& node) {
    RequireNode(node, "AddObjectCacheInfo");
    auto cache = node->GetComponent<ObjectRenderCacheInfo>();
    if (!cache) cache = node->AddComponent<ObjectRenderCacheInfo>();
    cache->Init();
    return cache;
}

std::shared_ptr<eventsystem::CanvasGroup> LuaStaticFunctions::GetCanvasGroup(const NodePtr& node) {
    if (!engine::IsAlive(node)) return nullptr;
    return node->GetComponent<eventsystem::CanvasGroup>();
}

std::shared_ptr<media::AudioListener> LuaStaticFunctions::GetAudioListener(const NodePtr& node) {
    if (!engine::IsAlive(node)) return nullptr;
    return node->GetComponent<media::AudioListener>();
}

void LuaStaticFunctions::SetAudioListenerEnabled(const NodePtr& node, bool enabled) {
    if (!engine::IsAlive(node)) return;
    auto listener = node->GetComponent<media::AudioListener>();
    if (!listener)
        throw std::invalid_argument("SetAudioListenerEnabled: the node has no audio listener");
    listener->setEnabled(enabled);
}

void LuaStaticFunctions::AddRigidbody(const NodePtr& node, bool isKinematic) {
    RequireNode(node, "AddRigidbody");
    auto body = node->GetComponent<physics::Rigidbody>();
    if (!body) body = node->AddComponent<physics::Rigidbody>();
    body->isKinematic = isKinematic;
}

namespace {

constexpr const char* kScreenSpaceMaskShader = "Drelm/UI/ScreenSpaceMask";

void PutOnDisplayObject(ui::GObject& uiObject, const MaterialPtr& material) {
    const auto& display = uiObject.displayObject();
    if (display && display->graphics) display->graphics->SetMaterial(material);
}

}  // namespace

MaterialPtr LuaStaticFunctions::SetScreenSpaceMaskShader(
    const std::shared_ptr<ui::GObject>& uiObject, const std::optional<std::string>& imagePath) {
    if (!uiObject) {
        Log::LogError(kTag, "SetScreenSpaceMaskShader: gObject is null");
        return nullptr;
    }
    if (!imagePath || imagePath->empty()) {
        Log::LogError(kTag, "SetScreenSpaceMaskShader: imagePath is null or empty");
        return nullptr;
    }
    if (!render::Shader::Find(kScreenSpaceMaskShader)) {
        Log::LogError(kTag, "SetScreenSpaceMaskShader: Shader 'Drelm/UI/ScreenSpaceMask' not found!");
        return nullptr;
    }
    auto material = std::make_shared<render::Material>(kScreenSpaceMaskShader, kScreenSpaceMaskShader);
    material->SetVector("_ScaleAndPosition", Vector4(1.0f, 1.0f, 0.01f, 0.01f));
    PutOnDisplayObject(*uiObject, material);

    // The load keeps neither the UI object nor the material alive: either may be gone by then.
    std::weak_ptr<ui::GObject> weakObject = uiObject;
    std::weak_ptr<render::Material> weakMaterial = material;
    const std::string path = *imagePath;
    ResourceLoader::LoadAssetAsync<engine::Texture2D>(
        path, [weakObject, weakMaterial, path](std::shared_ptr<engine::Texture2D> texture,
                                               ResourceLoader::AssetHandlePtr handle) {
            auto object = weakObject.lock();
            if (!object || object->isDisposed()) {
                handle->Release();
                return;
            }
            auto material = weakMaterial.lock();
            if (!texture || !material || !engine::IsAlive(material)) {
                handle->Release();
                Log::LogError(kTag, "SetScreenSpaceMaskShader: Failed to load texture at path: " + path);
                return;
            }
            auto wrapper = std::make_shared<ui::NTexture>(texture);
            wrapper->AddReleaseListener([handle](ui::NTexture*) { handle->Release(); });
            if (auto image = std::dynamic_pointer_cast<ui::GImage>(object)) image->texture = wrapper;
            material->SetTexture("_MaskTex", texture);
            PutOnDisplayObject(*object, material);
        });
    return material;
}

void LuaStaticFunctions::UpdateScreenSpaceMaskParams(
    const std::shared_ptr<render::Material>& material, float scaleX, float scaleY, float posX,
    float posY) {
    if (material) material->SetVector("_ScaleAndPosition", Vector4(scaleX, scaleY, posX, posY));
}

std::vector<std::shared_ptr<engine::Component>> LuaStaticFunctions::GetDynamicBones(const NodePtr& node) {
    RequireNode(node, "GetDynamicBones");
    std::vector<std::shared_ptr<engine::Component>> bones;
    for (auto& bone : node->GetComponentsInChildren<physics::DynamicBone>(false)) bones.push_back(std::move(bone));
    return bones;
}

void LuaStaticFunctions::CloseGoBaseCamera(const NodePtr& node) {
    RequireNode(node, "CloseGoBaseCamera");
    for (const auto& camera : node->GetComponentsInChildren<engine::Camera>(false))
        if (camera->node()) camera->node()->SetActive(false);
}

std::shared_ptr<vcam::CameraRigVirtualCamera> LuaStaticFunctions::GetCameraRigVirtualCamera(
    const NodePtr& node) {
    if (!engine::IsAlive(node)) return nullptr;
    return node->GetComponent<vcam::CameraRigVirtualCamera>();
}

std::shared_ptr<vcam::CameraRigBrain> LuaStaticFunctions::GetCameraRigBrain(const NodePtr& node) {
    if (!engine::IsAlive(node)) return nullptr;
    return node->GetComponent<vcam::CameraRigBrain>();
}

void LuaStaticFunctions::SetXDamping(
    const std::shared_ptr<vcam::CameraRigVirtualCamera>& virtualCamera, float x) {
    if (!engine::IsAlive(virtualCamera)) return;
    auto body = virtualCamera->GetStage<vcam::CameraRigFramingTransposer>();
    if (!body) throw std::invalid_argument("SetXDamping: the virtual camera has no framing body");
    body->m_XDamping = x;
}

void LuaStaticFunctions::SetCameraClearFlags(const NodePtr& node, int flags) {
    if (!engine::IsAlive(node)) return;
    auto camera = node->GetComponent<engine::Camera>();
    if (!camera) throw std::invalid_argument("SetCameraClearFlags: the node has no camera");
    using Flags = engine::Camera::ClearFlags;
    if (flags < static_cast<int>(Flags::Skybox) || flags > static_cast<int>(Flags::Nothing))
        throw std::invalid_argument("SetCameraClearFlags: " + std::to_string(flags) +
                                    " is not a clear-flags value");
    camera->clearFlags = static_cast<Flags>(flags);
}

void LuaStaticFunctions::SetContentSizeFitterEnabled(const NodePtr& node, bool enabled) {
    if (!engine::IsAlive(node)) return;
    auto fitter = node->GetComponent<eventsystem::LayoutSizeFitter>();
    if (!fitter)
        throw std::invalid_argument("SetContentSizeFitterEnabled: the node has no size fitter");
    fitter->setEnabled(enabled);
}

void LuaStaticFunctions::SetPhsicScript(bool on) { PhsicScript::TrigglePhsic = on; }

void LuaStaticFunctions::PhysicsSimulateOnce() { PhsicScript::SimulateOnce(); }

void LuaStaticFunctions::DestroySplash() {
    if (destroySplash) destroySplash();
}

void LuaStaticFunctions::SetAnimatorEnabled(const std::shared_ptr<engine::Animator>& animator,
                                            bool enabled) {
    if (engine::IsAlive(animator)) animator->setEnabled(enabled);
}

int LuaStaticFunctions::GetAnimationClipsLength(const std::shared_ptr<engine::Animator>& animator) {
    if (!engine::IsAlive(animator) || !animator->hasController()) return 0;
    clips_ = animator->runtimeAnimatorController->states;
    return static_cast<int>(clips_.size());
}

float LuaStaticFunctions::PlayAnimator(const std::shared_ptr<engine::Animator>& animator,
                                       int index) {
    if (!engine::IsAlive(animator) || !animator->hasController())
        throw std::invalid_argument("PlayAnimator: animator is null or has no controller");
    clips_ = animator->runtimeAnimatorController->states;
    if (index < 0 || index >= static_cast<int>(clips_.size()))
        throw std::out_of_range("PlayAnimator: no clip " + std::to_string(index));
    const auto& clip = clips_[static_cast<size_t>(index)];
    animator->PlayInFixedTime(clip.name, 0.0f);
    return clip.length;
}

// --- screen and world -------------------------------------------------------------------------

Vector3 LuaStaticFunctions::UIToWorldPoint(const std::shared_ptr<engine::Camera>& camera, float x,
                                           float y, float wx, float wy, float wz) {
    const auto& cam = *RequireCamera(camera, "UIToWorldPoint");
    return cam.ScreenToWorldPoint(ScreenDepthPoint(cam, x, y, Vector3(wx, wy, wz)));
}

Vector3 LuaStaticFunctions::WidgetUIToWorldPoint1(const std::shared_ptr<engine::Camera>& camera,
                                                  float x, float y, float wx, float wy,
                                                  float wz) {
    const auto& cam = *RequireCamera(camera, "WidgetUIToWorldPoint1");
    const float flipped = static_cast<float>(engine::Screen::height()) - y;
    return cam.ScreenToWorldPoint(ScreenDepthPoint(cam, x, flipped, Vector3(wx, wy, wz)));
}

Vector3 LuaStaticFunctions::WidgetUIToWorldPoint(const std::shared_ptr<engine::Camera>& camera,
                                                 float x, float y, float wx, float wy, float wz) {
    const auto& cam = *RequireCamera(camera, "WidgetUIToWorldPoint");
    const auto main = RequireCamera(engine::Camera::main(), "WidgetUIToWorldPoint (main camera)");
    const float flipped = static_cast<float>(engine::Screen::height()) - y;
    return main->ScreenToWorldPoint(ScreenDepthPoint(cam, x, flipped, Vector3(wx, wy, wz)));
}

// --- engine values ----------------------------------------------------------------------------

void LuaStaticFunctions::SetGameSpeed(float speed) { engine::Time::setTimeScale(speed); }
std::string LuaStaticFunctions::GetDataPath() { return engine::Application::dataPath(); }
std::string LuaStaticFunctions::GetStreamingAssetsPath() {
    return engine::Application::streamingAssetsPath();
}
std::string LuaStaticFunctions::GetPersistentDataPath() {
    return engine::Application::persistentDataPath();
}

std::string LuaStaticFunctions::GetClipboard() { return engine::Clipboard::text(); }

bool LuaStaticFunctions::IsDebug() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

// --- texts ------------------------------------------------------------------------------------

std::string LuaStaticFunctions::xor_(const std::string& key, const std::string& input) {
    const auto keyUnits = ToUnits(key);
    if (keyUnits.empty()) throw std::invalid_argument("xor: the key is empty");
    auto units = ToUnits(input);
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<uint16_t>(units[i] ^ keyUnits[i % keyUnits.size()]);
    return FromUnits(units);
}

void LuaStaticFunctions::PrintLuaMessage(const std::string& kind, const std::string& tag,
                                         const std::string& message) {
    if (kind == LogKind)
        Log::LogInfo(tag, message);
    else if (kind == WarKind)
        Log::LogWarning(tag, message);
    else
        Log::LogError(tag, message);
}

std::vector<std::string> LuaStaticFunctions::GetCharArray(const std::string& text) {
    std::vector<std::string> out;
    const auto units = ToUnits(text);
    for (size_t i = 0; i < units.size(); ++i) {
        const bool pair = units[i] >= 0xD800 && units[i] < 0xDC00 && i + 1 < units.size() &&
                          units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000;
        out.push_back(FromUnits(pair ? std::vector<uint16_t>{units[i], units[i + 1]}
                                     : std::vector<uint16_t>{units[i]}));
        if (pair) ++i;
    }
    return out;
}

std::string LuaStaticFunctions::EncodeBase64(const std::string& text) { return Base64::Encode(text); }

std::string LuaStaticFunctions::DecodeBase64(const std::string& text) {
    auto bytes = Base64::Decode(text);
    if (!bytes) throw std::invalid_argument("DecodeBase64: the text is not Base64");
    return std::string(bytes->begin(), bytes->end());
}

void LuaStaticFunctions::Reset() {
    itemImage_ = nullptr;
    skillImage_ = nullptr;
    clips_.clear();
}

}  // namespace stalwyn
