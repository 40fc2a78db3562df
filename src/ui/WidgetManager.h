#pragma once
// The UI facade the scripts call: the package references (loading UI packages from package
// "Main" with their dependencies and textures, counting references, removing a package once its
// count stayed at zero for a 10-second interval of unscaled time), the atlas map, and custom data,
// the key=value entries a UI object's user-data text carries (keys compare without letter case;
// the first entry of a key wins), and the configured fonts at start (initFont) with the dynamic
// text render option of text objects. Main thread only.
//
// initFont turns the configured font pairs of the font-fallback contract into fonts of the text
// path's registry: each pair's main and dynamic fallback font assets are loaded from the built-in
// resources, validated in the lightweight form (every issue logged), repaired when the pair has
// errors, and registered (the main font under its name, a font for each fallback asset, and an
// engine dynamic font "<main>_EngineDynamic" over the dynamic fallback's source font). When
// "Font_SongNew" was registered it becomes the default font. Start-up runs in release mode: every
// pair that can be registered is, and start-up never stops.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/math/MathTypes.h"
#include "platform/engine/Routine.h"
#include "platform/font/FontAsset.h"
#include "ui/fonts/TextFontFallbackTypes.h"

namespace stalwyn::engine {
class Node;
}
namespace stalwyn::ui {
class DisplayObject;
class GGroup;
class UIPanel;
class EventContext;
class GComponent;
class GList;
class LongPressGesture;
class GLoader;
class GObject;
class NTexture;
class PackageItem;
struct TextObjectContext;
}  // namespace stalwyn::ui
namespace stalwyn::pkg {
class AssetHandle;
}

namespace stalwyn::ui {
class GGraph;
}
namespace stalwyn::engine {
class Node;
class RenderTexture;
}

namespace stalwyn {

class SerializeDictionary_string_string;
class UIModel3D;
class WidgetRenderImage;

class WidgetManager {
public:
    static constexpr const char* kTag = "WidgetManager";
    /// Seconds of unscaled time a dropped package waits before the release pass removes it.
    static constexpr float CheckInterval = 10.0f;
    /// Where UI package descriptions ("<name>_fui") and their textures live in package "Main".
    static constexpr const char* kPackageFolder = "assets/res/ui/package/";

    using Callback = std::function<void()>;
    using HandlePtr = std::shared_ptr<pkg::AssetHandle>;

    // --- package references --------------------------------------------------------------------
    /// Takes one reference and calls back once the package is usable or its load failed: at once
    /// when it is already counted, otherwise when its load (with its dependencies) ends.
    static void AddPackageRefAsync(const std::string& packageName, Callback callback);
    /// Gives one reference back; a count that reaches 0 arms the delayed release. A drop on a
    /// count already at 0 is logged and ignored; a drop while the package loads is kept and
    /// applied when the load ends.
    static void ReducePackageRef(const std::string& pkgName);
    /// Deprecated: one more reference on a package that is already counted; otherwise a warning.
    static void AddPackageRef(const std::string& pkgName);
    /// Once per frame (the scripts call it): runs the release pass when it is due.
    static void OnLateUpdate();
    /// Removes every counted package at 0 and every group of packages held only by each other.
    static void ReleaseUnusedUIResources();
    /// Removes the package from the toolkit (giving back the references it took on its
    /// dependencies), releases its handles and forgets its count.
    static void RemovePackage(const std::string& pkgName);
    /// The reference report: counts, handles and the single-image cache.
    static std::string DumpUIAssetRefsForTest(const std::string& tag);

    /// The current count; none when the package is not counted.
    static std::optional<int32_t> GetPackageRef(const std::string& pkgName);
    static bool IsPackageLoading(const std::string& pkgName);
    static size_t PackageHandleCount(const std::string& pkgName);
    /// Forgets every count, releases every handle and removes the counted packages (host exit,
    /// tests).
    static void ResetPackages();

    /// The package references, in one object made on first use and dropped by ResetPackages.
    /// Read it; change it only through the operations.
    struct PackageRefs {
        /// Counts per package that finished loading.
        std::map<std::string, int32_t> pkgRef;
        /// Every handle taken for a package.
        std::map<std::string, std::vector<HandlePtr>> pkgAssetHandle;
        /// The waiting callbacks of each load in flight.
        std::map<std::string, std::vector<Callback>> loadingCallbacks;
        /// References given back while their package loaded, applied when the load ends.
        std::map<std::string, int32_t> pendingReleases;
        /// Dependencies each package took a reference on (adopted packages took none).
        std::map<std::string, std::vector<std::string>> dependencyRefs;
        float timer = 0.0f;
        bool releaseUnusedRequested = false;
        /// A drop left a package held only by the dependencies of others: the pass looks for
        /// cycles.
        bool cycleCheckRequested = false;
    };
    static PackageRefs& packageRefs();

    // --- atlas map ---------------------------------------------------------------------------
    /// Image name -> "ui://<package>/<item>"; set by the font start-up (or the scripts).
    static std::shared_ptr<SerializeDictionary_string_string> atlasCfg;
    /// The item URL of an atlas image; none (logged) when the map is missing or lacks the name.
    static std::optional<std::string> GetAtlasUrl(const std::string& name);
    /// Where the atlas map lives in package "Main".
    static constexpr const char* kAtlasMapPath = "Assets/Res/UI/Package/AtlasMap";
    /// Loads the atlas map into atlasCfg (its handle stays held for the process); a failed load
    /// is logged under "Load AtlasMap Failed" and leaves atlasCfg unset. The step initFont runs
    /// after the fonts.
    static std::shared_ptr<engine::AsyncOperation> LoadAtlasMapAsync();
    /// Forgets the map and releases its handle (the UI layer's shutdown, tests).
    static void ResetAtlasMap();
    /// The package name of an item URL "ui://<package>/<item>": the text between the first "//"
    /// and the next "/"; empty when it has none.
    static std::string PackageNameOfItemUrl(std::string_view url);

    // --- views and controllers ------------------------------------------------------------------
    /// The full-screen width and x offset for the root: the root's width, capped at 2400 (and
    /// centred) on screens that need no vertical letterbox.
    static void GetWidthAndX(float& width, float& x);
    static float OnDebugSafeZone() { return _customSafeZone; }
    /// Star lists: every item's controller "c_state" shows empty, lit, or lit in the first or
    /// second tier, and the next star when `isNext` is set.
    static void SetStarMC(const std::shared_ptr<ui::GList>& list, int curStar, bool isNext, int maxStar);
    static void setPageIndex(const ui::GComponent* component, const std::string& controller, int index);
    static void setPageIndex(const ui::GComponent* component, const std::string& controller, const std::string& page);
    /// The selected index; 0 (logged) when the controller is missing.
    static int getPageIndex(const ui::GComponent* component, const std::string& controller);

    // --- transitions: true exactly when the component has the transition ------------------------
    /// Plays once, ignoring the engine's time scale.
    static bool gotoAndPlay(const ui::GComponent* component, const std::string& name, Callback onComplete);
    /// Plays once with the ignore-time-scale flag set to `ignoreTimeScale`.
    static bool gotoAndPlay(const ui::GComponent* component, const std::string& name, bool ignoreTimeScale, Callback onComplete);
    /// Plays `times` times without delay; the flag stays as it is.
    static bool gotoAndPlay(const ui::GComponent* component, const std::string& name, int times, Callback onComplete);
    /// Plays once after `delay` seconds; the flag stays as it is.
    static bool gotoAndPlay(const ui::GComponent* component, float delay, const std::string& name, Callback onComplete);
    static bool gotoAndStop(const ui::GComponent* component, const std::string& name, bool setToComplete, bool processCallback);
    static void setTransitionHook(const ui::GComponent* component, const std::string& name, const std::string& label,
                                  Callback hook);
    /// Every child component with the transition redraws each frame and plays it once.
    static void PlayListItemsTransition(const ui::GComponent* list, const std::string& name);
    static bool isWidgetComponent(const ui::GObject* object);

    // --- listener shortcuts and the global UI-event hook ----------------------------------------
    using ContextCallback = std::function<void(ui::EventContext&)>;
    /// Clears the object's click listeners (and their sound events), then adds `callback` with
    /// `soundEvent` played after it.
    static void setClick(ui::GObject* object, Callback callback, std::optional<std::string> soundEvent);
    /// Adds without clearing; the sound event replaces the one stored (none included).
    static void addClick(ui::GObject* object, Callback callback, std::optional<std::string> soundEvent);
    static void setClick1(ui::GObject* object, ContextCallback callback, std::optional<std::string> soundEvent);
    /// Clears the listeners of `type` on the object and adds one of either form (no sound).
    static void SetListener(ui::GObject* object, const std::string& type, Callback callback);
    static void SetListener1(ui::GObject* object, const std::string& type, ContextCallback callback);
    /// A "click" variable sets the click listener; any name gives true.
    static bool SetVariable(ui::GObject* object, const std::string& name, Callback value);
    /// The gesture (created on the object when none is given) fires once per press and runs only
    /// `callback` on its action.
    static std::shared_ptr<ui::LongPressGesture> setLongPress(const std::shared_ptr<ui::GObject>& object,
                                                             std::shared_ptr<ui::LongPressGesture> gesture,
                                                             Callback callback);
    using LuaGuiEventExtandCallBack = std::function<void(const std::string& type, ui::GObject* sender)>;
    static inline LuaGuiEventExtandCallBack guiEventCallback;
    static void SetGuiEventExtandCallBack(LuaGuiEventExtandCallBack hook) { guiEventCallback = std::move(hook); }
    static void onGuiEventExtand(const std::string& type, ui::GObject* sender) {
        if (guiEventCallback) guiEventCallback(type, sender);
    }

    // --- touches ----------------------------------------------------------------------------
    /// Current touches whose target is exactly the object's own display object, in the stage's
    /// touch order.
    static int GetTouchCount(const ui::GObject* object, std::vector<int>* ids = nullptr);
    /// Touches on the object or its descendants (at most 5), with their positions local to it.
    static int GetTouchInfosInWidgetObject(const ui::GObject* object, std::vector<int>& ids, std::vector<Vector2>& positions);
    static bool IsTouchTargetInWidgetObject(const ui::DisplayObject* target, const ui::GObject* object);

    // --- views ------------------------------------------------------------------------------
    /// The component of a loaded (and referenced) package, laid out for the design width when it
    /// is at least that wide; the caller adds it to the root.
    static std::shared_ptr<ui::GComponent> loadView(const std::string& packageName, const std::string& componentName);
    /// The component added as the last child of `parent`; no layout.
    static std::shared_ptr<ui::GComponent> loadChildView(const std::string& packageName, const std::string& componentName,
                                                         const std::shared_ptr<ui::GComponent>& parent);

    // --- scroll culling ---------------------------------------------------------------------
    struct ScrollCullingState {
        std::function<void()> OnScroll;
        std::function<void()> OnRemovedFromStage;
        std::map<std::weak_ptr<ui::GObject>, bool, std::owner_less<std::weak_ptr<ui::GObject>>> ChildVisibleStates;
        std::any OriginalData;
        uint64_t scrollListener = 0, removedListener = 0;
    };
    /// Hides the children of a scrolling component outside its view while on; off restores
    /// every recorded flag. A component without a scroll pane is left alone.
    static void SetScrollCulling(const std::shared_ptr<ui::GComponent>& component, bool enabled);
    static void UpdateScrollCulling(ui::GComponent& component, ScrollCullingState& state);
    static bool IsChildInScrollView(ui::GComponent& component, const ui::GObject& child);

    // --- coin flight ------------------------------------------------------------------------
    /// Flies the coin from where it is to the target along a curve bowing 100 units up, in
    /// `root`'s space, over `flyTime` seconds with in-out sine easing.
    static void FlyCoin(const std::shared_ptr<ui::GObject>& coin, const std::shared_ptr<ui::GObject>& target,
                        const std::shared_ptr<ui::GObject>& root, float flyTime, Callback callback);

    // --- coordinates ------------------------------------------------------------------------
    /// The screen size inside the safe area, which is kept symmetric.
    static Vector2 GetSafeAreaSize();
    /// Screen pixels (origin bottom left) to root units (y down), through the safe area.
    static Vector2 ScreenToWidgetPosition(float x, float y);
    static Vector2 WidgetToScreenPosition(float x, float y);
    /// Stage pixels (y down) to root units.
    static Vector2 GetGlobalToLocal(float x, float y);
    /// A world point over the main camera in root units; (0, 0) without a main camera.
    static Vector2 GetWorldToSelfWidgetPos(float x, float y, float z);
    /// A root point at `distance` in front of the main camera; (0, 0, 0) without one.
    static Vector3 GetWidgetToWorldPos(float x, float y, float distance);
    static bool IsLocalPositionInWidgetObject(float x, float y, const ui::GObject* object);
    static Vector2 Bezier2(Vector2 p0, Vector2 p1, Vector2 p2, float t);

    // --- single images -----------------------------------------------------------------------
    struct SingleImgCacheEntry {
        std::shared_ptr<ui::NTexture> texture;
        HandlePtr handle;
    };
    /// Asset path -> the shared texture and the handle behind it.
    static std::map<std::string, SingleImgCacheEntry> singleImgCache;
    /// Disposes every cached texture, releases every cached handle, empties the cache.
    static void ClearSingleImgCache();
    /// Shows the image at `path` in `loader` (a WidgetLoader loads it itself); `callback` runs
    /// after a successful load into a loader that is still there.
    static void SetSingleImg(const std::shared_ptr<ui::GLoader>& loader, const std::string& path, Callback callback);
    /// The same through the shared cache: one texture and one handle per path, kept until
    /// ClearSingleImgCache. `loader` may be null (preloading).
    static void SetSingleImgWithCache(const std::string& path, const std::shared_ptr<ui::GLoader>& loader,
                                      Callback callback);

    // --- object utilities -------------------------------------------------------------------
    /// The colour of an HTML colour text; transparent black when it does not parse.
    static Color GetColor(const std::string& text);
    /// A new blur filter of that size on the component's display object (painting mode is off:
    /// it draws nothing and logs the painting-mode error).
    static void CreateBlur(const ui::GComponent* component, float blurSize);
    /// Image: its display object's glow; loader: its content's glow; anything else: nothing.
    static void SetGlow(const ui::GObject* object, bool glow);
    /// The loader's raw nine-slice grid (x = l, y = t, width = r, height = b), switched on.
    static void SetScale9Grid(ui::GLoader* loader, float l, float t, float r, float b);
    /// Names of the children of the group's parent that belong to the group, in child order.
    static std::vector<std::string> FindChildNodes(const ui::GGroup* group);
    static void SetChildrenRenderOrder(ui::GComponent* component, bool descending);
    static void SetChildrenRenderOrderArch(ui::GComponent* component, int apexIndex);
    /// The component's local bounds (0, 0, width, height) in root coordinates.
    static Rect GetWidgetComponentSize(const ui::GComponent* component);

    // --- placement over the world ------------------------------------------------------------
    /// The object at the root position of the world point plus `offset` (world units).
    static void SetWorldPosToUI(ui::GObject* object, Vector3 world, Vector3 offset);
    static void SetWorldPosToTarget(ui::GObject* object, const engine::Node* target, Vector3 offset);
    /// The projected point moved by a UI offset: positive y moves up.
    static void SetWorldPosToUIWithUIOffset(ui::GObject* object, Vector3 world, Vector2 uiOffset);
    /// Makes `node` carry the UI node's panel as a world-space card filling the main camera's
    /// view at distance `far` (capped at the 2400-unit design width on wider roots).
    static void SetCardUIPos(engine::Node* node, engine::Node* uiNode, float far);

    // --- touch arbitration with the engine's canvas UI ------------------------------------------
    /// Whether a toolkit hit stands against the canvas element the event system has selected.
    static bool IsRaycastLocationValid(const ui::DisplayObject* hit);
    /// Whether a canvas element under a canvas of that sorting order may take the touch from
    /// the toolkit's current touch target. False without a canvas.
    static bool IsRaycastLocationValid(const std::shared_ptr<engine::Node>& canvas, int canvasSortingOrder);

    /// Installs the toolkit hooks of this family: the hit-test arbitration, the gestures' touch
    /// count on their host, and the panel component's package references.
    static void InstallToolkitHooks();
    static void UninstallToolkitHooks();
    /// The panel's ensure step and its destruction, through the package references.
    static void EnsurePanelPackage(ui::UIPanel& panel);
    static void OnPanelDestroyed(ui::UIPanel& panel);

    // ---- custom data ----
    /// Keys the system reads.
    static constexpr const char* kRenderKey = "render";
    static constexpr const char* kMatKey = "mat";
    static constexpr const char* kAutoResizeKey = "autoResize";
    static constexpr const char* kNumSpaceKey = "numspace";

    /// True when `key` is present in the custom-data text `data`; `value` is its trimmed text,
    /// possibly empty. Not a text, an empty text or an empty key: false.
    static bool TryGetCustomDataValue(const std::any& data, std::string_view key, std::string& value);
    static bool TryGetCustomDataValue(std::string_view data, std::string_view key, std::string& value);
    /// The key's value; none when absent, not custom data, or empty.
    static std::optional<std::string> GetCustomDataValue(const std::any& data, std::string_view key);
    /// GetCustomDataValue of the object's user data; none for a null object.
    static std::optional<std::string> GetCustomData(const ui::GObject* object, std::string_view key);

    // ---- fonts at start ----
    enum class FontPairRegistrationDecision : int { Reject = 0, RegisterMainAndFallback = 1, RegisterMainWithoutFallback = 2 };

    struct PreparedFontPair {
        TextFontFallbackPair Pair;
        std::shared_ptr<font::FontAsset> Main;
        std::shared_ptr<font::FontAsset> Fallback;
        FontPairRegistrationDecision Decision = FontPairRegistrationDecision::Reject;
        bool DynamicRetained = false;
    };

    static constexpr const char* kDefaultFontName = "Font_SongNew";

    /// Registers the configured fonts (synchronously), then runs the after-fonts step (the atlas
    /// map load, installed by the UI loader); the operation completes when that step has.
    static std::shared_ptr<engine::AsyncOperation> initFont();
    /// The step initFont runs after the fonts; none by default (the operation then completes at once).
    using AfterFontsStep = std::function<std::shared_ptr<engine::AsyncOperation>()>;
    static void SetAfterFontsStep(AfterFontsStep step);

    static bool InitializeFontPairs(const std::vector<TextFontFallbackPair>& pairs, bool abortOnError,
                                    bool& defaultFontRegistered);
    static bool InitializeFontPairs(const std::vector<TextFontFallbackPair>& pairs, bool abortOnError);
    static PreparedFontPair PrepareFontPair(const TextFontFallbackPair& pair, bool abortOnError);
    static bool ApplyFontPair(const PreparedFontPair& prepared);
    static bool CompleteFontInitialization(bool initialized, bool abortOnError, bool defaultFontRegistered);
    static bool ShouldAbortFontInitialization() { return false; }
    static FontPairRegistrationDecision DecideFontPairRegistration(bool hasErrors, bool fallbackOnlyErrors,
                                                                   bool abortOnError);
    static void RegisterTextFont(const std::shared_ptr<font::FontAsset>& asset, const std::string& name);
    static void PrecreateFallbackChainWrappers(const std::shared_ptr<font::FontAsset>& main);
    static bool RegisterEngineDynamicFont(const TextFontFallbackPair& pair,
                                          const std::shared_ptr<font::FontAsset>& dynamicFallback);

    /// Custom data "render=dynamic" (any letter case) switches `fontName` to its engine dynamic
    /// font when that font is registered; otherwise the name stays.
    static void ApplyDynamicTextRenderOption(const std::optional<std::string>& customData, std::string& fontName);
    static void ApplyDynamicTextRenderOption(const ui::TextObjectContext* textObject, std::string& fontName);

    /// Installs the text-object set-up step that applies the render option (the host calls it
    /// after the text module started).
    static void InstallTextSetupHooks();

    // --- blur (ui/blur) -------------------------------------------------------------------------
    /// While UI blur is on, runs the owner election again one frame later (the scripts call it
    /// after changing the UI tree).
    static void OnUITreeChanged();
    /// Waits for the end of the frame, then refreshes the blur layers.
    static engine::Routine RefreshBlurLayer();

    // --- scene content in graphs (ui/graph) ----------------------------------------------------
    // A graph shows one piece of scene content at a time, through the node wrapper in its
    // gowrapper. A request for the content it already shows (same template) returns that node
    // with cached true; any other replaces it: the earlier wrapper is disposed and its node
    // destroyed or returned to its pool. An asynchronous request superseded by a later request on
    // the same graph (or whose graph went) destroys what it brought and calls nothing back.
    using NodePtr = std::shared_ptr<engine::Node>;
    using GraphPtr = std::shared_ptr<ui::GGraph>;
    using AddParticleAsyncCallBack = std::function<void(NodePtr node)>;
    using AddParticleObjectAsyncCallBack = std::function<void(NodePtr node, bool cached)>;

    /// New content that is not 3D gets this added to its local z.
    static constexpr float kFlatContentZ = 2000.0f;
    static NodePtr addWidgetObject(const GraphPtr& graph, const std::string& bundle, const std::string& name,
                                   bool& cached, bool is3D);
    static NodePtr addParticleObject(const GraphPtr& graph, const std::string& bundle, const std::string& name,
                                     bool& cached, bool is3D);
    /// The reused node is deactivated and activated again, so its effects restart.
    static NodePtr addParticleObject(const GraphPtr& graph, const std::string& path, bool& cached, bool is3D);
    static NodePtr addParticleObjectFromPool(const GraphPtr& graph, const std::string& path, bool& cached, bool is3D);
    static void AddParticleObjectAsync(const GraphPtr& graph, const std::string& path,
                                       AddParticleObjectAsyncCallBack callback, bool is3D);
    /// Uniform scale graph height / 1.8 x scale, facing back (0, 180, 0), for a new model.
    static NodePtr AddModel(const GraphPtr& graph, const std::string& bundle, const std::string& name, float scale);
    static NodePtr AddParticle3D(const GraphPtr& graph, const std::string& bundle, const std::string& name, float scale);
    static NodePtr AddParticle(const GraphPtr& graph, const std::string& bundle, const std::string& name, float scale);
    static NodePtr AddParticle(const GraphPtr& graph, const std::string& path, float scale);
    static NodePtr AddParticleFromPool(const GraphPtr& graph, const std::string& path, float scale);
    static void AddParticleAsync(const GraphPtr& graph, const std::string& path, AddParticleAsyncCallBack callback,
                                 float scale);
    /// Every descendant of the node with a mesh renderer (depth first, not the node) goes to the
    /// sorting layer "UI".
    static void changeTemplatesMeshSortingLayer(const NodePtr& node);
    /// A graph at (x, y) sized width x height (the root's width or height for a size not above
    /// 0), outlined in red, named "GraphLayer", visible and not touchable, added to the parent.
    static GraphPtr AddGraphRect(const std::shared_ptr<ui::GComponent>& parent, float x, float y, float width,
                                 float height);
    /// The object draws at the target's rendering order; its display z becomes 0.
    static void SetGraphOrderTarget(const std::shared_ptr<ui::GObject>& object, const std::shared_ptr<ui::GObject>& target);

    // --- models in render textures (ui/models) ---------------------------------------------------
    static std::shared_ptr<WidgetRenderImage> AddModelRT(const GraphPtr& graph, const std::string& bundle,
                                                         const std::string& name, Vector3 pos, Vector3 rot,
                                                         bool disablePost);
    using RenderImageCallBack = std::function<void(std::shared_ptr<WidgetRenderImage>)>;
    static void AddModelRTAsync(const GraphPtr& graph, const std::string& path, Vector3 pos, Vector3 rot,
                                RenderImageCallBack callback, bool disablePost);
    static std::shared_ptr<WidgetRenderImage> AddModerRTUnit(const GraphPtr& graph, const NodePtr& node, Vector3 pos,
                                                             Vector3 rot, bool disablePost);
    static NodePtr AddTimelineRT(const GraphPtr& graph, const std::string& bundle, const std::string& name, Vector3 pos,
                                 Vector3 rot);
    static void AddUIModel3DAsync(const std::string& path, std::function<void(std::shared_ptr<UIModel3D>)> callback);
    /// Shows the render texture on the loader, cut to the 3D-in-UI crop region.
    static void SetRenderTexture(const std::shared_ptr<ui::GLoader>& loader,
                                 const std::shared_ptr<engine::RenderTexture>& texture);

    // --- skeletal avatars in graphs (ui/models) --------------------------------------------------
    using SkeletalCompleteCallback = std::function<void()>;
    static NodePtr AddUISkeletal(const GraphPtr& graph, const std::string& location, float scale, bool flip);
    static NodePtr AddUISkeletal(const GraphPtr& graph, const std::string& bundle, const std::string& name, float scale,
                                 bool flip);
    static NodePtr AddUISkeletalAni(const GraphPtr& graph, const std::string& location, float scale,
                                    const std::string& animation, bool loop, bool flip);
    static NodePtr AddUISkeletalAni(const GraphPtr& graph, const std::string& bundle, const std::string& name,
                                    float scale, const std::string& animation, bool loop, bool flip);
    static void AddUISkeletalAsync(const GraphPtr& graph, const std::string& location, AddParticleAsyncCallBack callback,
                                   float scale, bool flip);
    static void SetSkeletalAnimation(const NodePtr& node, const std::string& animation, bool loop,
                                     SkeletalCompleteCallback onComplete);
    static void SetSkeletalBoneEffect(const NodePtr& node, const std::string& bone, const std::string& effectPath);
    static void SetSkeletalAnimationSpeed(const NodePtr& node, float speed);
    static float GetSkeletalAnimationDuration(const NodePtr& node, const std::string& animation);

    // --- views in scene space (ui/world) ---------------------------------------------------------
    /// loadView, with a Widget3D on the view's node that keeps it facing the camera.
    static std::shared_ptr<ui::GComponent> load3DView(const std::string& packageName, const std::string& componentName);
    static void stopFaceCamera(const std::shared_ptr<ui::GObject>& component, bool stop);
    static void set3DZoom(const std::shared_ptr<ui::GObject>& component, bool zoom, float max, float min);
    static void set3DFullScreen(const std::shared_ptr<ui::GObject>& component, bool full);
    static void SetKeepOnParentCameraPlaneXZ(const std::shared_ptr<ui::GObject>& component);
    /// A new painter on the node (UI drawn on its mesh) with the package and component; the UI it
    /// creates.
    static std::shared_ptr<ui::GComponent> loadCurveUI(const std::string& packageName, const std::string& componentName,
                                                       const NodePtr& parent);
    /// The UI of the node's painter; null (logged under "GetSceneUI") without one.
    static std::shared_ptr<ui::GComponent> GetSceneUI_UIPainter(const NodePtr& node);
    /// The UI of the node's toolkit panel; null (logged under "GetSceneUI") without one.
    static std::shared_ptr<ui::GComponent> GetSceneUI_UIPanel(const NodePtr& node);
    /// The node's panel (the existing one or a new one) showing the package's component in world
    /// space; its UI is made again (the package loaded first when it is not there). Null for a
    /// dead or null node.
    static std::shared_ptr<ui::UIPanel> AddUIPanelToSceneNode(const std::string& packageName,
                                                              const std::string& componentName,
                                                              const NodePtr& node);

private:
    static int32_t ChangePackageRef(const std::string& pkgName, int32_t delta);
    static void AddPkgAssetHandle(const std::string& pkgName, HandlePtr handle);
    static void RemovePkgAssetHandle(const std::string& pkgName);
    static void AddPackageRefAsyncInternal(const std::string& packageName, Callback callback, Callback finished);
    static void AddPackageAsyncInternal(const std::string& pkgName, Callback finished);
    static void FinishLoad(const std::string& packageName);
    static void RequestDependencies(const std::string& pkgName, std::vector<std::string> dependencies, size_t next,
                                    Callback finished);
    static void LoadPackageInternalAsync(const std::string& name, ui::PackageItem& item);
    static void RemovePackageInternal(const std::string& pkgName, const std::set<std::string>& removing);
    static void SafeInvoke(const Callback& callback, const std::string& packageName);

    static void CollectUnreachable(std::vector<std::string>& names);
    static HandlePtr _atlasMapHandle;
    static inline float _customSafeZone = -1.0f;
};

}  // namespace stalwyn
