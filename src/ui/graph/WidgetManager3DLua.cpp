// Script binding of the UI's 3D content: WidgetManager's graph, render-image, avatar, blur and
// 3D-view operations, UIBlurManager, the render image, the UI model, the skeletal avatar, the
// world-space components and GestureManager. Components reach the scripts through the type
// registry (ui/UiTypes.cpp registers them).
#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaClassRegistry.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaReflection.h"
#include "platform/lua/LuaSharedClass.h"
#include "platform/pkg/handles/AssetHandle.h"
#include "platform/skeletal/SkeletonAnimation.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/display/DisplayObject.h"
#include "platform/ui/display/DisplayObjectInfo.h"
#include "platform/ui/events/gestures/LongPressGesture.h"
#include "platform/ui/events/gestures/PinchGesture.h"
#include "platform/ui/events/gestures/SwipeGesture.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/elements/GGraph.h"
#include "platform/ui/widgets/elements/GLoader.h"
#include "platform/ui/widgets/windows/UIPanel.h"
#include "ui/RegisterUiLua.h"
#include "ui/UiTypes.h"
#include "ui/WidgetManager.h"
#include "ui/blur/UIBackBlur.h"
#include "ui/blur/UIBlurManager.h"
#include "ui/blur/UiRoutines.h"
#include "ui/models/SkeletalAvatarBehaviour.h"
#include "ui/models/UIModel3D.h"
#include "ui/models/WidgetRenderImage.h"
#include "ui/models/WidgetVideoLoader.h"
#include "ui/world/GestureManager.h"
#include "ui/world/UISpaceChangeBehaviour.h"
#include "ui/world/Widget3D.h"

namespace stalwyn {

namespace {

using W = WidgetManager;
using NodePtr = W::NodePtr;
using GraphPtr = W::GraphPtr;
using ObjectPtr = std::shared_ptr<ui::GObject>;

// Turns a script function into a plain callback. An unset function gives an empty callback instead
// of a wrapper around nothing, so the receiver can test for it. A set one is moved into the
// closure, which holds it for as long as the callback lives.
W::Callback ToCallback(lua::LuaFunction f) {
    if (!f) return {};
    return [f = std::move(f)] { f.Call(); };
}

// --- graphs -------------------------------------------------------------------------------------
NodePtr AddParticleByName(GraphPtr g, std::string bundle, std::string name, float scale) {
    return W::AddParticle(g, bundle, name, scale);
}
// W::AddParticle has several forms, so its name alone would be ambiguous as a template argument.
// This function and the one above give each form a name of its own; both are bound as
// "AddParticle", with four arguments for bundle and name and three for a path.
NodePtr AddParticleByPath(GraphPtr g, std::string path, float scale) { return W::AddParticle(g, path, scale); }
// The lambda handed on is always set, even when the script gave no callback, so the test for an
// unset function is made when the result arrives. The other asynchronous loads below follow the
// same pattern.
void AddParticleAsync(GraphPtr g, std::string path, lua::LuaFunction callback, float scale) {
    W::AddParticleAsync(g, path, [callback](NodePtr node) { if (callback) callback.Call(node); }, scale);
}
// The object forms hand the cached flag back as a second result.
int PushNodeAndCached(lua_State* L, const NodePtr& node, bool cached) {
    // Scripts receive the results in push order, so the node has to go first.
    lua::LuaType<NodePtr>::Push(L, node);
    lua_pushboolean(L, cached);
    // Lua takes a C function's return value as its number of results; it must match the two pushes
    // above.
    return 2;
}
/// (graph, bundle, name, is3D)
int AddWidgetObject(lua_State* L) {
    // Filled in by the call below. The flag is read in a later statement, after that call has
    // returned, so the script gets the value the call wrote.
    bool cached = false;
    // luaL_checkstring raises a script error for an argument that is neither a string nor a
    // number. lua_toboolean raises none: a missing or nil is3D reads as false, while the number 0
    // reads as true, as it does in Lua.
    auto node = W::addWidgetObject(lua::LuaType<GraphPtr>::Check(L, 1, 1), luaL_checkstring(L, 2),
                                   luaL_checkstring(L, 3), cached, lua_toboolean(L, 4) != 0);
    return PushNodeAndCached(L, node, cached);
}
/// (graph, bundle, name, is3D) or (graph, path, is3D)
int AddParticleObject(lua_State* L) {
    bool cached = false;
    auto graph = lua::LuaType<GraphPtr>::Check(L, 1, 1);
    // The third argument picks the form. A string there is the asset name, and is3D is read from
    // position 4; anything else is taken as is3D itself, so (graph, path, true) reads the flag
    // from position 3. lua_type matches real strings only, whereas lua_isstring would also accept
    // a number.
    NodePtr node = lua_type(L, 3) == LUA_TSTRING
                       ? W::addParticleObject(graph, luaL_checkstring(L, 2), luaL_checkstring(L, 3), cached,
                                              lua_toboolean(L, 4) != 0)
                       : W::addParticleObject(graph, std::string(luaL_checkstring(L, 2)), cached, lua_toboolean(L, 3) != 0);
    return PushNodeAndCached(L, node, cached);
}
/// (graph, path, is3D)
int AddParticleObjectFromPool(lua_State* L) {
    bool cached = false;
    // There is only a path form here, so position 3 is the flag whatever its type, and a string
    // passed there counts as true.
    auto node = W::addParticleObjectFromPool(lua::LuaType<GraphPtr>::Check(L, 1, 1), luaL_checkstring(L, 2), cached,
                                             lua_toboolean(L, 3) != 0);
    return PushNodeAndCached(L, node, cached);
}

// Nothing can be returned before the load ends, so the cached flag comes as the callback's second
// argument, in the same order as the two results of the direct forms.
void AddParticleObjectAsync(GraphPtr g, std::string path, lua::LuaFunction callback, bool is3D) {
    W::AddParticleObjectAsync(
        g, path, [callback](NodePtr node, bool cached) { if (callback) callback.Call(node, cached); }, is3D);
}

// --- render images and UI models ----------------------------------------------------------------
std::shared_ptr<WidgetRenderImage> AddModelRT(GraphPtr g, std::string bundle, std::string name, Vector3 pos, Vector3 rot,
                                              std::optional<bool> disablePost) {
    // A script may leave the last argument out; post-processing is then not disabled, since the
    // missing value counts as false.
    return W::AddModelRT(g, bundle, name, pos, rot, disablePost.value_or(false));
}
void AddModelRTAsync(GraphPtr g, std::string path, Vector3 pos, Vector3 rot, lua::LuaFunction callback,
                     std::optional<bool> disablePost) {
    // The optional flag is resolved now, before the load begins, so the callback has to hold
    // nothing but the script function.
    W::AddModelRTAsync(
        g, path, pos, rot, [callback](std::shared_ptr<WidgetRenderImage> image) { if (callback) callback.Call(image); },
        disablePost.value_or(false));
}
std::shared_ptr<WidgetRenderImage> AddModerRTUnit(GraphPtr g, NodePtr node, Vector3 pos, Vector3 rot,
                                                  std::optional<bool> disablePost) {
    return W::AddModerRTUnit(g, node, pos, rot, disablePost.value_or(false));
}
void AddUIModel3DAsync(std::string path, lua::LuaFunction callback) {
    W::AddUIModel3DAsync(path, [callback](std::shared_ptr<UIModel3D> model) { if (callback) callback.Call(model); });
}

// --- avatars --------------------------------------------------------------------------------------
NodePtr AddUISkeletalByLocation(GraphPtr g, std::string location, float scale, bool flip) {
    return W::AddUISkeletal(g, location, scale, flip);
}
// Paired with the location form above under the name "AddUISkeletal": five arguments with bundle
// and name, four with a location.
NodePtr AddUISkeletalByName(GraphPtr g, std::string bundle, std::string name, float scale, bool flip) {
    return W::AddUISkeletal(g, bundle, name, scale, flip);
}
// The flip flag stays last, so it follows the animation name and the loop flag here, whereas the
// forms without an animation have it directly after the scale.
NodePtr AddUISkeletalAniByLocation(GraphPtr g, std::string location, float scale, std::string animation, bool loop,
                                   bool flip) {
    return W::AddUISkeletalAni(g, location, scale, animation, loop, flip);
}
NodePtr AddUISkeletalAniByName(GraphPtr g, std::string bundle, std::string name, float scale, std::string animation,
                               bool loop, bool flip) {
    return W::AddUISkeletalAni(g, bundle, name, scale, animation, loop, flip);
}
// The callback stands before the scale and the flip flag, unlike in LoadAsync below, where it is
// the last argument.
void AddUISkeletalAsync(GraphPtr g, std::string location, lua::LuaFunction callback, float scale, bool flip) {
    W::AddUISkeletalAsync(g, location, [callback](NodePtr node) { if (callback) callback.Call(node); }, scale, flip);
}
// Uses ToCallback where the loads wrap the function in a lambda: without a script function an
// empty callback is passed on, not one that does nothing.
void SetSkeletalAnimation(NodePtr node, std::string animation, bool loop, lua::LuaFunction onComplete) {
    W::SetSkeletalAnimation(node, animation, loop, ToCallback(std::move(onComplete)));
}

// --- blur -----------------------------------------------------------------------------------------
void StartRefreshBlurLayer() { UiRoutines::Start(W::RefreshBlurLayer()); }
// The blur change comes as a routine that has to be handed to UiRoutines::Start. Scripts therefore
// get starters like this one and the one above, which return nothing, under the names of the
// original operations.
void StartBlurChange() { UiRoutines::Start(UIBlurManager::OnBlurChange()); }
void SetBlur(bool enable, ObjectPtr owner) { UIBlurManager::SetBlur(enable, owner); }
// Returned by value, so changing the result does not change the manager's list; the bound add and
// remove functions are there for that.
std::vector<std::shared_ptr<ui::DisplayObjectInfo>> WillBlurList() {
    return UIBlurManager::WillBlurDisplayObjectInfoList();
}
/// The four corners, or nil when the object does not cover the full-screen band.
std::optional<std::vector<Vector3>> BlurVertices(std::shared_ptr<ui::DisplayObject> object) {
    std::vector<Vector3> vertices(4);
    // The C++ call answers with a bool and writes the corners through a pointer. Both are folded
    // into one value for the script, where nil stands for false and a list for true.
    if (!UIBlurManager::TryGetPhysicalFullScreenBlurVertices(object.get(), &vertices)) return std::nullopt;
    return vertices;
}

// --- render image methods -----------------------------------------------------------------------------
NodePtr ModelRoot(WidgetRenderImage* r) { return r->modelRoot(); }
// Free functions that take the object pointer first can be bound as properties and methods just
// like members. They are used here where a field, or a setter that takes its value by move, has to
// be reached.
void SetModelRoot(WidgetRenderImage* r, NodePtr root) { r->setModelRoot(std::move(root)); }
NodePtr DialogLight(WidgetRenderImage* r) { return r->diloagLight; }
void SetDialogLight(WidgetRenderImage* r, NodePtr light) { r->diloagLight = std::move(light); }
/// The callbacks as one function (nil when there are none); setting replaces them (nil clears).
std::optional<std::function<void()>> InitCompleted(WidgetRenderImage* r) {
    // An empty list gives nil rather than a function that does nothing, so a script can test
    // whether a callback is installed.
    if (r->OnInitCompleted.empty()) return std::nullopt;
    // The returned function owns a copy of the list. It goes on running the callbacks of this
    // moment, in their order, even if the image's list changes later or the image is gone.
    auto callbacks = r->OnInitCompleted;
    return std::function<void()>([callbacks] {
        for (const auto& cb : callbacks)
            if (cb) cb();
    });
}
void SetInitCompleted(WidgetRenderImage* r, std::function<void()> fn) {
    // Cleared before the test, so that nil empties the list. Reading the property and assigning it
    // back folds the list: three callbacks become one entry that runs all three. A script that
    // wants to add a callback has to call the old function from its new one.
    r->OnInitCompleted.clear();
    if (fn) r->OnInitCompleted.push_back(std::move(fn));
}
NodePtr ModelPoint(UIModel3D* m) { return m->modelPoint; }
void SetModelPoint(UIModel3D* m, NodePtr n) { m->modelPoint = std::move(n); }
NodePtr Background(UIModel3D* m) { return m->background; }
// Named apart from SetBackground below, which serves the render image and takes UI objects. This
// one only replaces the model's stored node.
void SetBackgroundNode(UIModel3D* m, NodePtr n) { m->background = std::move(n); }
std::shared_ptr<pkg::AssetHandle> ModelAssetHandle(UIModel3D* m) { return m->AssetHandle; }
// The handle is a shared pointer: the getter above hands out a further reference, and assigning
// here gives up the model's own reference to the previous handle.
void SetModelAssetHandle(UIModel3D* m, std::shared_ptr<pkg::AssetHandle> h) { m->AssetHandle = std::move(h); }
std::shared_ptr<skeletal::SkeletonAnimation> AvatarAnimation(SkeletalAvatarBehaviour* b) { return b->SkeletalAnimation(); }
// Bound without a setter, like the avatar's animation above, so scripts can read the camera but
// not replace it.
std::shared_ptr<engine::Camera> ModelCamera(WidgetRenderImage* r) { return r->ModelCamera(); }
void LoadModelAsync(WidgetRenderImage* r, std::string location, Vector3 pos, Vector3 rot, lua::LuaFunction callback) {
    r->LoadModelAsync(location, pos, rot, [callback](NodePtr node) { if (callback) callback.Call(node); });
}
void SetBackground(WidgetRenderImage* r, ObjectPtr image, std::optional<ObjectPtr> second) {
    // A second image that was left out is passed on as a null pointer.
    r->SetBackground(image, second.value_or(nullptr));
}

// --- avatar component -----------------------------------------------------------------------------------
std::shared_ptr<SkeletalAvatarBehaviour> LoadByName(std::string pack, std::string name, Vector3 pos, Vector3 scale) {
    return SkeletalAvatarBehaviour::Load(pack, name, pos, scale);
}
// Shares the script name "Load" with the form above: three arguments with a location, four with
// pack and name.
std::shared_ptr<SkeletalAvatarBehaviour> LoadByLocation(std::string location, Vector3 pos, Vector3 scale) {
    return SkeletalAvatarBehaviour::Load(location, pos, scale);
}
void LoadAsync(std::string location, Vector3 pos, Vector3 scale, lua::LuaFunction callback) {
    SkeletalAvatarBehaviour::LoadAsync(location, pos, scale, [callback](std::shared_ptr<SkeletalAvatarBehaviour> a) {
        if (callback) callback.Call(a);
    });
}

}  // namespace

// Declares the script classes in the given Lua state, one chain of bindings per class. The UI
// types are registered before any class is declared, and the raw functions are added to
// WidgetManager after its chain has run.
void InstallWidgetManager3DLua(lua_State* L) {
    RegisterUiTypes();
    lua::LuaReflection::Install(L);
    // Entries written &W:: bind the manager's function directly. The others go through the
    // forwarders above, which exist where a signature needs adapting: several forms under one
    // name, a script callback, an optional argument or a routine to start. Where two functions are
    // listed, both share the script name, so their argument lists must stay distinguishable.
    lua::LuaClass<WidgetManager>(L, "WidgetManager")
        .Function<&W::OnUITreeChanged>("OnUITreeChanged")
        .Function<&StartRefreshBlurLayer>("RefreshBlurLayer")
        .Function<&W::load3DView>("load3DView")
        .Function<&W::stopFaceCamera>("stopFaceCamera")
        .Function<&W::set3DZoom>("set3DZoom")
        .Function<&W::set3DFullScreen>("set3DFullScreen")
        .Function<&W::SetKeepOnParentCameraPlaneXZ>("SetKeepOnParentCameraPlaneXZ")
        .Function<&W::loadCurveUI>("loadCurveUI")
        .Function<&W::GetSceneUI_UIPainter>("GetSceneUI_UIPainter")
        .Function<&W::GetSceneUI_UIPanel>("GetSceneUI_UIPanel")
        .Function<&W::AddUIPanelToSceneNode>("AddUIPanelToSceneNode")
        .Function<&W::changeTemplatesMeshSortingLayer>("changeTemplatesMeshSortingLayer")
        .Function<&AddParticleObjectAsync>("AddParticleObjectAsync")
        .Function<&W::AddModel>("AddModel")
        .Function<&W::AddParticle3D>("AddParticle3D")
        .Function<&AddParticleByName, &AddParticleByPath>("AddParticle")
        .Function<&W::AddParticleFromPool>("AddParticleFromPool")
        .Function<&AddParticleAsync>("AddParticleAsync")
        .Function<&AddModelRT>("AddModelRT")
        .Function<&AddModelRTAsync>("AddModelRTAsync")
        .Function<&AddModerRTUnit>("AddModerRTUnit")
        .Function<&W::AddTimelineRT>("AddTimelineRT")
        .Function<&AddUIModel3DAsync>("AddUIModel3DAsync")
        .Function<&W::SetRenderTexture>("SetRenderTexture")
        .Function<&AddUISkeletalByName, &AddUISkeletalByLocation>("AddUISkeletal")
        .Function<&AddUISkeletalAniByName, &AddUISkeletalAniByLocation>("AddUISkeletalAni")
        .Function<&AddUISkeletalAsync>("AddUISkeletalAsync")
        .Function<&SetSkeletalAnimation>("SetSkeletalAnimation")
        .Function<&W::SetSkeletalBoneEffect>("SetSkeletalBoneEffect")
        .Function<&W::SetSkeletalAnimationSpeed>("SetSkeletalAnimationSpeed")
        .Function<&W::GetSkeletalAnimationDuration>("GetSkeletalAnimationDuration")
        .Function<&W::AddGraphRect>("AddGraphRect")
        .Function<&W::SetGraphOrderTarget>("SetGraphOrderTarget");

    auto& registry = lua::LuaClassRegistry::Of(L);
    // These three read their arguments from the Lua stack themselves and push two results, so they
    // are added to the class as raw C functions instead of through the typed chain.
    auto& manager = registry.Class("WidgetManager");
    registry.AddFunction(manager, "addWidgetObject", &AddWidgetObject, true);
    registry.AddFunction(manager, "addParticleObject", &AddParticleObject, true);
    registry.AddFunction(manager, "addParticleObjectFromPool", &AddParticleObjectFromPool, true);

    // The first five properties can be read and written; the list of objects to blur has a getter
    // only. RefreshBlurLayer is bound directly here, while the WidgetManager function of the same
    // name starts a routine.
    lua::LuaClass<UIBlurManager>(L, "UIBlurManager")
        .Property<&UIBlurManager::IsOn, &UIBlurManager::setIsOn>("IsOn")
        .Property<&UIBlurManager::UseCachedRt, &UIBlurManager::setUseCachedRt>("UseCachedRt")
        .Property<&UIBlurManager::Need3DInUI, &UIBlurManager::setNeed3DInUI>("Need3DInUI")
        .Property<&UIBlurManager::RtFor3DInUI, &UIBlurManager::setRtFor3DInUI>("RtFor3DInUI")
        .Property<&UIBlurManager::RtHandleFor3DInUI, &UIBlurManager::setRtHandleFor3DInUI>("RtHandleFor3DInUI")
        .Function<&SetBlur>("SetBlur")
        .Function<&StartBlurChange>("OnBlurChange")
        .Function<&UIBlurManager::RefreshBlurLayer>("RefreshBlurLayer")
        .Function<&UIBlurManager::GetOrBuild3DInUICropRegion>("GetOrBuild3DInUICropRegion")
        .Function<&BlurVertices>("TryGetPhysicalFullScreenBlurVertices")
        .Function<&UIBlurManager::Release3DRtForUI>("Release3DRtForUI")
        .Property<&WillBlurList>("WillBlurDisplayObjectInfoList")
        .Function<&UIBlurManager::AddWillBlurDisplayObjectInfo>("AddWillBlurDisplayObjectInfo")
        .Function<&UIBlurManager::RemoveWillBlurDisplayObjectInfo>("RemoveWillBlurDisplayObjectInfo");

    // Binds no members of its own. The class gives scripts a type, with the component class as its
    // base, for the entries that the blur list above hands out.
    lua::LuaClass<ui::DisplayObjectInfo>(L, "DisplayObjectInfo").Base<engine::Component>();
    lua::LuaClass<WidgetVideoLoader>(L, "WidgetVideoLoader")
        .Base<engine::Component>()
        .Method<&WidgetVideoLoader::InitPlay>("InitPlay");

    // Declared through LuaSharedClass and without a component base; its instances come from Create
    // as shared pointers. The casts choose two of Create's overloads, whose name alone would be
    // ambiguous, and both become "New": one takes the graph, the other the graph and a bool.
    lua::LuaSharedClass<WidgetRenderImage>(L, "WidgetRenderImage")
        .Function<static_cast<std::shared_ptr<WidgetRenderImage> (*)(const GraphPtr&)>(&WidgetRenderImage::Create),
                  static_cast<std::shared_ptr<WidgetRenderImage> (*)(const GraphPtr&, bool)>(&WidgetRenderImage::Create)>(
            "New")
        .Property<&ModelRoot, &SetModelRoot>("modelRoot")
        .Property<&DialogLight, &SetDialogLight>("diloagLight")
        .Property<&InitCompleted, &SetInitCompleted>("OnInitCompleted")
        .Property<&ModelCamera>("ModelCamera")
        .Method<&WidgetRenderImage::LoadModel>("LoadModel")
        .Method<&LoadModelAsync>("LoadModelAsync")
        .Method<&WidgetRenderImage::UnloadModel>("UnloadModel")
        .Method<&WidgetRenderImage::StartRotate>("StartRotate")
        .Method<&WidgetRenderImage::StopRotate>("StopRotate")
        .Method<&WidgetRenderImage::SwitchDialogLight>("SwitchDialogLight")
        .Method<&WidgetRenderImage::SetCameraNearFar>("SetCameraNearFar")
        .Method<&SetBackground>("SetBackground")
        .Method<&WidgetRenderImage::Dispose>("Dispose")
        .Method<&WidgetRenderImage::Destroy>("Destroy");

    // Assigning modelPoint, background or AssetHandle only swaps the stored reference. The
    // SetBackground method and the background property are separate entries and reach different
    // code.
    lua::LuaClass<UIModel3D>(L, "UIModel3D")
        .Base<engine::Component>()
        .Method<&UIModel3D::SetModel>("SetModel")
        .Method<&UIModel3D::SetModelPosition>("SetModelPosition")
        .Method<&UIModel3D::SetModelRotation>("SetModelRotation")
        .Method<&UIModel3D::SetModelScale>("SetModelScale")
        .Method<&UIModel3D::SetBackground>("SetBackground")
        .Property<&ModelPoint, &SetModelPoint>("modelPoint")
        .Property<&Background, &SetBackgroundNode>("background")
        .Property<&ModelAssetHandle, &SetModelAssetHandle>("AssetHandle");

    // Function entries are called on the class, Method entries on an instance. Load and LoadAsync
    // thus work before any avatar exists, whereas Play and the other methods need the avatar that
    // a load delivers.
    lua::LuaClass<SkeletalAvatarBehaviour>(L, "SkeletalAvatarBehaviour")
        .Base<engine::Component>()
        .Function<&LoadByName, &LoadByLocation>("Load")
        .Function<&LoadAsync>("LoadAsync")
        .Function<&SkeletalAvatarBehaviour::SetLayerRecursively>("SetLayerRecursively")
        .Method<&SkeletalAvatarBehaviour::Play>("Play")
        .Method<&SkeletalAvatarBehaviour::AddBoneEffect>("AddBoneEffect")
        .Method<&SkeletalAvatarBehaviour::SetAnimationSpeed>("SetAnimationSpeed")
        .Method<&SkeletalAvatarBehaviour::GetAnimationDuration>("GetAnimationDuration")
        .Method<&SkeletalAvatarBehaviour::OnUpdateContent>("OnUpdateContent")
        .Property<&AvatarAnimation>("SkeletalAnimation");

    // Add is the only entry that needs no instance; the others are called on an existing
    // component.
    lua::LuaClass<UISpaceChangeBehaviour>(L, "UISpaceChangeBehaviour")
        .Base<engine::Component>()
        .Function<&UISpaceChangeBehaviour::Add>("Add")
        .Method<&UISpaceChangeBehaviour::SetUI>("SetUI")
        .Method<&UISpaceChangeBehaviour::ToWorldSpace>("ToWorldSpace")
        .Method<&UISpaceChangeBehaviour::ToUISpace>("ToUISpace")
        .Method<&UISpaceChangeBehaviour::SetSortLayer>("SetSortLayer");

    // Binds methods alone, so a script must already hold a Widget3D component before it can use
    // any of them.
    lua::LuaClass<Widget3D>(L, "Widget3D")
        .Base<engine::Component>()
        .Method<&Widget3D::SetUI>("SetUI")
        .Method<&Widget3D::SetIsUpdate>("SetIsUpdate")
        .Method<&Widget3D::SetIsZoom>("SetIsZoom")
        .Method<&Widget3D::SetIsFull>("SetIsFull")
        .Method<&Widget3D::SetKeepOnParentCameraPlaneXZ>("SetKeepOnParentCameraPlaneXZ");

    // Binds class functions alone and no base, so scripts call it by its class name and need no
    // instance.
    lua::LuaClass<GestureManager>(L, "GestureManager")
        .Function<&GestureManager::CreatePinchGesture>("CreatePinchGesture")
        .Function<&GestureManager::GetScale>("GetScale")
        .Function<&GestureManager::CreateSwipeGesture>("CreateSwipeGesture")
        .Function<&GestureManager::CreateLongPressGesture>("CreateLongPressGesture");
}

}  // namespace stalwyn
