#pragma once
// The scripts' grab-bag library of node operations that have no library of their own: material
// blend switching, layers and tags, particles and trails, colliders, animator clips, camera
// helpers, screen-to-world conversions, texts (XOR, Base64), log forwarding and a scene listing.
// Every operation runs on the main thread and takes what it acts on first; where a null node is
// not mentioned it is an error that reaches the calling script.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/math/MathTypes.h"
#include "platform/engine/Node.h"
#include "platform/eventsystem/CanvasGroup.h"
#include "platform/media/AudioSource.h"
#include "platform/render/Material.h"
#include "platform/physics/Collider.h"

namespace stalwyn {

namespace nav {
class NavMeshObstacle;
}  // namespace nav

namespace physics {
class Rigidbody;
}  // namespace physics

namespace ui {
class GObject;
}  // namespace ui

namespace vcam {
class CameraRigBrain;
class CameraRigVirtualCamera;
}  // namespace vcam

class ObjectRenderCacheInfo;

class LuaStaticFunctions {
public:
    using NodePtr = std::shared_ptr<engine::Node>;
    static constexpr const char* kTag = "LuaStaticFunctions";
    static constexpr const char* LogKind = "log";
    static constexpr const char* WarKind = "war";
    /// Image providers the scripts store and read back; nothing in the client calls them.
    using GetItemImage = std::function<std::string(int)>;
    using GetSkillImage = std::function<std::string(int)>;

    // --- materials --------------------------------------------------------------------------
    /// Every blendable material below the node (active parts) draws opaque again.
    static void OpaqueMaterial(const NodePtr& node);
    /// Every blendable material switches to alpha blending and its tint fades out over
    /// `fadeTime` seconds.
    static void FadeMaterial(const NodePtr& node, float fadeTime);
    static void SetGlobalSoftParticleHeight(float height);

    // --- layers, tags, nodes ------------------------------------------------------------------
    /// Sets the layer of the node and of what renders for it: the render cache's list when the
    /// node has one; else every renderer below it, with a warning, since walking the tree is what
    /// the cache exists to avoid. An "IndependentRendering" node without a cache changes alone.
    static void SetSceneNodeLayer(const NodePtr& node, int layer);
    /// The node and every descendant, inactive ones too.
    static void SetSceneNodeTag(const NodePtr& node, const std::string& tag);
    /// -1 for a name that is not defined.
    static int GetLayerID(const std::string& name);
    static void SetChildrensLayerValue(const NodePtr& node, int layer);
    static void Destroy(const NodePtr& node);
    static void SafeDestroySceneNode(const NodePtr& node);
    /// Logs and returns the paths of the active scene's roots and their children.
    static std::string PrintObjectName();

    // --- particles and trails -----------------------------------------------------------------
    /// Particle speed is set; material panner speeds are multiplied and trail times divided by
    /// `speed`, so those two compound over calls.
    static void SetParticleSystemSpeed(const NodePtr& node, float speed);
    static void PlayParticleSystem(const NodePtr& node, bool unused);
    static void StopParticleSystem(const NodePtr& node, bool unused);
    static void PlayChildsParticleSystem(const NodePtr& node, bool unused);
    static void StopChildsParticleSystem(const NodePtr& node, bool unused);
    static void ClearTrailRendererTrack(const NodePtr& node);

    // --- components ---------------------------------------------------------------------------
    static void EnabledCollider(const NodePtr& node, bool enabled);
    /// An existing collider of any shape takes the flag and is enabled; else a sphere is added.
    static std::shared_ptr<physics::Collider> AddSphereCollider(const NodePtr& node, float radius,
                                                                bool isTrigger);
    static std::shared_ptr<ObjectRenderCacheInfo> AddObjectCacheInfo(const NodePtr& node);
    /// The node's navigation obstacle (the existing one or a new one), carving, enabled and of
    /// size (1.2, 2, 1.2).
    static std::shared_ptr<nav::NavMeshObstacle> AddNavMeshObstacleComp(const NodePtr& node);
    /// The node's drop item (the existing one or a new one) takes the item key.
    static void AddDropItemComponent(const NodePtr& node, int itemKey);
    static std::shared_ptr<eventsystem::CanvasGroup> GetCanvasGroup(const NodePtr& node);
    static std::shared_ptr<media::AudioListener> GetAudioListener(const NodePtr& node);
    /// Nothing for a null node; a node without a listener is an error.
    static void SetAudioListenerEnabled(const NodePtr& node, bool enabled);
    /// The node's rigid body (the existing one or a new one) takes the kinematic flag.
    static void AddRigidbody(const NodePtr& node, bool isKinematic);
    /// The spring bones of the node and of its active descendants, in tree order.
    static std::vector<std::shared_ptr<engine::Component>> GetDynamicBones(const NodePtr& node);
    /// A screen-space mask material ("Drelm/UI/ScreenSpaceMask", "_ScaleAndPosition" (1, 1, 0.01,
    /// 0.01)) put on the UI object's drawing, returned at once; the mask picture at `imagePath`
    /// arrives later as its "_MaskTex" (and as the picture of an image object). Null, with an
    /// error line, for a null object, an empty path or a missing shader.
    static std::shared_ptr<render::Material> SetScreenSpaceMaskShader(
        const std::shared_ptr<ui::GObject>& uiObject, const std::optional<std::string>& imagePath);
    /// "_ScaleAndPosition" := (scaleX, scaleY, posX, posY) on an existing material.
    static void UpdateScreenSpaceMaskParams(const std::shared_ptr<render::Material>& material,
                                            float scaleX, float scaleY, float posX, float posY);
    /// Deactivates the node of every active camera at or below the node.
    static void CloseGoBaseCamera(const NodePtr& node);
    static void SetAnimatorEnabled(const std::shared_ptr<engine::Animator>& animator,
                                   bool enabled);
    /// 0 for a null animator or one without a controller; else the number of its clips.
    static int GetAnimationClipsLength(const std::shared_ptr<engine::Animator>& animator);
    /// Plays clip `index` from its start and gives its length in seconds.
    static float PlayAnimator(const std::shared_ptr<engine::Animator>& animator, int index);

    // --- camera rig, cameras, layout -----------------------------------------------------------
    static std::shared_ptr<vcam::CameraRigVirtualCamera> GetCameraRigVirtualCamera(
        const NodePtr& node);
    static std::shared_ptr<vcam::CameraRigBrain> GetCameraRigBrain(const NodePtr& node);
    /// X damping of the virtual camera's follow body; a camera without a framing body throws.
    static void SetXDamping(const std::shared_ptr<vcam::CameraRigVirtualCamera>& virtualCamera,
                            float x);
    /// Clear flags by the engine's values (1 skybox, 2 solid colour, 3 depth, 4 nothing); other
    /// values and a node without a camera throw.
    static void SetCameraClearFlags(const NodePtr& node, int flags);
    static void SetContentSizeFitterEnabled(const NodePtr& node, bool enabled);

    // --- physics and start-up -----------------------------------------------------------------
    /// The scripts' switch for stepping script-driven physics each frame.
    static void SetPhsicScript(bool on);
    /// One fixed physics step when the simulation is script-driven.
    static void PhysicsSimulateOnce();
    /// Closes the start-up update dialog, through the hook the start-up layer installs.
    static void DestroySplash();
    static inline std::function<void()> destroySplash;

    // --- screen and world ---------------------------------------------------------------------
    static Vector3 UIToWorldPoint(const std::shared_ptr<engine::Camera>& camera, float x, float y,
                                  float wx, float wy, float wz);
    /// y counted from the top of the screen.
    static Vector3 WidgetUIToWorldPoint1(const std::shared_ptr<engine::Camera>& camera, float x,
                                         float y, float wx, float wy, float wz);
    /// As WidgetUIToWorldPoint1, turned back by the main camera.
    static Vector3 WidgetUIToWorldPoint(const std::shared_ptr<engine::Camera>& camera, float x,
                                        float y, float wx, float wy, float wz);

    // --- engine values ------------------------------------------------------------------------
    static void SetGameSpeed(float speed);
    static std::string GetDataPath();
    static std::string GetStreamingAssetsPath();
    static std::string GetPersistentDataPath();
    static bool IsDebug();
    /// The system clipboard text.
    static std::string GetClipboard();

    // --- texts --------------------------------------------------------------------------------
    /// Each UTF-16 unit of `input` XOR the key's unit at the same place (the key repeats); the
    /// result is UTF-8 again and XOR with the same key gives the input back. An empty key throws.
    static std::string xor_(const std::string& key, const std::string& input);
    /// "log" is information, "war" a warning, anything else an error.
    static void PrintLuaMessage(const std::string& kind, const std::string& tag,
                                const std::string& message);
    /// The text's characters, one UTF-8 sequence each.
    static std::vector<std::string> GetCharArray(const std::string& text);
    static int64_t band(int64_t a, int64_t b) { return a & b; }
    static std::string EncodeBase64(const std::string& text);
    /// Text that is not Base64 throws.
    static std::string DecodeBase64(const std::string& text);

    // --- values kept for the scripts ----------------------------------------------------------
    static int OfflineType() { return offlineType_; }
    static void setOfflineType(int value) { offlineType_ = value; }
    static void SetItemImageFun(GetItemImage callback) { itemImage_ = std::move(callback); }
    static const GetItemImage& m_GetItemImage() { return itemImage_; }
    static void SetSkillImageFun(GetSkillImage callback) { skillImage_ = std::move(callback); }
    static const GetSkillImage& m_GetSkillImage() { return skillImage_; }
    static void KeepAssetsCatch(bool) {}
    /// Drops the stored callbacks and clip list (the Lua state they point into is going away).
    static void Reset();

private:
    static inline int offlineType_ = 0;
    static inline GetItemImage itemImage_;
    static inline GetSkillImage skillImage_;
    static inline std::vector<engine::AnimatorState> clips_;
};

}  // namespace stalwyn
