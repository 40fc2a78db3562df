// WidgetManager's scene content in graphs: templates, effects and models shown through node
// wrappers, layer graphs and display-order links.
#include <memory>

#include "assets/pools/ObjectPoolManager.h"
#include "assets/templates/TemplateLoader.h"
#include "platform/engine/Node.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/elements/GGraph.h"
#include "platform/ui/widgets/object/GRoot.h"
#include "platform/ui/widgets/object/UIObjectFactory.h"
#include "ui/WidgetManager.h"
#include "ui/graph/UiNodeWrapper.h"

namespace stalwyn {

namespace {

using NodePtr = WidgetManager::NodePtr;
using GraphPtr = WidgetManager::GraphPtr;

// Gate for the calls that put content on a graph: a null or disposed graph is turned away before
// its request counter moves. The async path asks again when its load ends, since the graph can be
// disposed in between.
bool Usable(const GraphPtr& graph) { return graph && !graph->isDisposed(); }

/// The node the graph's wrapper shows, when that node came from a template matching `match`.
template <class Match>
NodePtr ShownTemplate(const GraphPtr& graph, Match match) {
    if (!graph->gowrapper) return nullptr;
    auto node = graph->gowrapper->wrapTarget();
    // The wrapper can still hold a node that was destroyed elsewhere. Such a node counts as
    // nothing shown, so the caller goes on to load a new one.
    if (!node || !node->IsAlive()) return nullptr;
    auto loader = node->GetComponent<TemplateLoader>();
    // The loader component on the node carries the template's identity. A node without one never
    // matches and gets replaced.
    return loader && match(*loader) ? node : nullptr;
}

NodePtr ShownByName(const GraphPtr& graph, const std::string& bundle, const std::string& name) {
    return ShownTemplate(graph, [&](const TemplateLoader& l) { return l.assetPackName == bundle && l.assetName == name; });
}

NodePtr ShownByPath(const GraphPtr& graph, const std::string& path) {
    return ShownTemplate(graph, [&](const TemplateLoader& l) { return l.assetPath == path; });
}

// Leaves the node active whatever state it was in before. Only the two path-based effect calls
// that load through TemplateLoader use it; the by-name and pool calls hand back the shown node
// untouched.
void Restart(const NodePtr& node) {
    node->SetActive(false);
    node->SetActive(true);
}

/// Steps 4 to 6 of showing a new node: the z push, the earlier content disposed, the wrapper in.
void Install(const GraphPtr& graph, const NodePtr& node, bool is3D, bool cloneMaterial, bool usePool) {
    // The push is added to the node's own z, so it must run once per node. That holds because the
    // calls that find their content already shown return before Install.
    if (!is3D) {
        Vector3 p = node->localPosition();
        p.z += WidgetManager::kFlatContentZ;
        node->setLocalPosition(p);
    }
    // The graph lets go of its wrapper before the old display object is disposed, so it is never
    // left pointing at a disposed one. The new node already exists here, which is why a failed
    // load leaves the earlier content on show.
    if (auto shown = graph->nativeObject()) {
        graph->gowrapper = nullptr;
        shown->Dispose();
    }
    graph->SetNativeObjectGo(std::make_shared<UiNodeWrapper>(node, cloneMaterial, usePool));
}

/// Shows the template `name` of `bundle` on the graph, or reports the copy it already shows.
NodePtr ShowTemplateByName(const GraphPtr& graph, const std::string& bundle, const std::string& name, bool& cached,
                           bool is3D, bool cloneMaterial) {
    // Set first, so that the flag has a defined value on every return path, the failing ones
    // included.
    cached = false;
    if (!Usable(graph)) return nullptr;
    // Counts as a request even when the content turns out to be shown already or the load fails.
    // An async load still on its way then finds a different number and drops its node.
    ++graph->contentRequestVersion;
    if (auto shown = ShownByName(graph, bundle, name)) {
        cached = true;
        return shown;
    }
    auto node = TemplateLoader::LoadAndInstantiateTemplate(bundle, name, nullptr, true);
    if (!node) return nullptr;
    Install(graph, node, is3D, cloneMaterial, /*usePool=*/false);
    return node;
}

// Moves the node by the graph's pivot and sets one scale for all axes. With pivot (0.5, 0.5) on a
// 200 by 100 graph, x drops by 100 and y rises by 50; z is kept so that the push from Install
// survives. The shift is relative, so running it twice on one node would make it drift; callers
// skip it for cached nodes.
void PivotPlacement(const GraphPtr& graph, const NodePtr& node, float scale) {
    const Vector3 p = node->localPosition();
    node->setLocalPosition(Vector3(p.x - graph->pivotX() * graph->width(), p.y + graph->pivotY() * graph->height(), p.z));
    node->setLocalScale(Vector3(scale));
}

}  // namespace

NodePtr WidgetManager::addWidgetObject(const GraphPtr& graph, const std::string& bundle, const std::string& name,
                                       bool& cached, bool is3D) {
    return ShowTemplateByName(graph, bundle, name, cached, is3D, /*cloneMaterial=*/false);
}

NodePtr WidgetManager::addParticleObject(const GraphPtr& graph, const std::string& bundle, const std::string& name,
                                         bool& cached, bool is3D) {
    return ShowTemplateByName(graph, bundle, name, cached, is3D, /*cloneMaterial=*/true);
}

NodePtr WidgetManager::addParticleObject(const GraphPtr& graph, const std::string& path, bool& cached, bool is3D) {
    cached = false;
    if (!Usable(graph)) return nullptr;
    ++graph->contentRequestVersion;
    if (auto shown = ShownByPath(graph, path)) {
        // The effect is already on the graph, so it is switched off and on rather than loaded
        // again.
        Restart(shown);
        cached = true;
        return shown;
    }
    auto node = TemplateLoader::LoadAndInstantiateTemplate(path, nullptr, true);
    if (!node) return nullptr;
    Install(graph, node, is3D, /*cloneMaterial=*/true, /*usePool=*/false);
    return node;
}

NodePtr WidgetManager::addParticleObjectFromPool(const GraphPtr& graph, const std::string& path, bool& cached,
                                                 bool is3D) {
    cached = false;
    if (!Usable(graph)) return nullptr;
    ++graph->contentRequestVersion;
    if (auto shown = ShownByPath(graph, path)) {
        cached = true;
        return shown;
    }
    auto node = ObjectPoolManager::GetSceneNode(path, SceneNodeType::Generic);
    if (!node) return nullptr;
    // A pooled node may still have the transform of its last use. It is reset before Install
    // because the z push, and later the pivot shift, add to the position they find.
    node->setLocalScale(Vector3(1.0f));
    node->setLocalPosition(Vector3(0.0f));
    node->setLocalEulerAngles(Vector3(0.0f));
    // Set before the wrapper is made with usePool, so the way back to the pool is in place by the
    // time that wrapper could need it.
    UiNodeWrapper::SetPoolRelease([](const NodePtr& n) { ObjectPoolManager::ReleaseSceneNode(n); });
    Install(graph, node, is3D, /*cloneMaterial=*/true, /*usePool=*/true);
    return node;
}

// The callback runs only with a node that is on show. An unusable graph, a failed load or a
// superseded request ends without calling it.
void WidgetManager::AddParticleObjectAsync(const GraphPtr& graph, const std::string& path,
                                           AddParticleObjectAsyncCallBack callback, bool is3D) {
    if (!Usable(graph)) return;
    // The number is kept with the load. If request A takes 1 and request B then takes 2, A's node
    // is destroyed on arrival because 1 no longer equals 2, whichever load ends first.
    const uint64_t version = ++graph->contentRequestVersion;
    if (auto shown = ShownByPath(graph, path)) {
        Restart(shown);
        // For content already shown the callback runs inside this call, before it returns to the
        // caller.
        if (callback) callback(shown, true);
        return;
    }
    // Held weakly so that a pending load does not keep the graph alive.
    std::weak_ptr<ui::GGraph> weak = graph;
    TemplateLoader::LoadAndInstantiateTemplateAsync(
        path, [weak, version, is3D, callback = std::move(callback)](NodePtr node) {
            if (!node) return;
            auto g = weak.lock();
            // Superseded by a later request on the graph, or the graph went: free what came.
            if (!Usable(g) || g->contentRequestVersion != version) {
                // The node was never put in a wrapper, so nothing else here would free it.
                engine::Object::Destroy(node);
                return;
            }
            Install(g, node, is3D, /*cloneMaterial=*/true, /*usePool=*/false);
            if (callback) callback(node, false);
        });
}

NodePtr WidgetManager::AddModel(const GraphPtr& graph, const std::string& bundle, const std::string& name, float scale) {
    bool cached = false;
    auto node = addWidgetObject(graph, bundle, name, cached, true);
    if (node && !cached) {
        // The size follows the graph's height: 360 high with scale 1 gives 360 / 1.8 = 200 on each
        // axis. Only a new node is set up, so a later call with another scale does not resize a
        // model already shown.
        node->setLocalScale(Vector3(graph->height() / 1.8f * scale));
        node->setLocalEulerAngles(Vector3(0.0f, 180.0f, 0.0f));
    }
    return node;
}

// Goes through addWidgetObject with is3D true, so the node gets neither the z push nor cloned
// materials, unlike AddParticle.
NodePtr WidgetManager::AddParticle3D(const GraphPtr& graph, const std::string& bundle, const std::string& name,
                                     float scale) {
    bool cached = false;
    auto node = addWidgetObject(graph, bundle, name, cached, true);
    if (node && !cached) PivotPlacement(graph, node, scale);
    return node;
}

NodePtr WidgetManager::AddParticle(const GraphPtr& graph, const std::string& bundle, const std::string& name,
                                   float scale) {
    bool cached = false;
    auto node = addParticleObject(graph, bundle, name, cached, false);
    // Install has already pushed the node in z by now; the placement changes only x, y and scale.
    if (node && !cached) PivotPlacement(graph, node, scale);
    return node;
}

NodePtr WidgetManager::AddParticle(const GraphPtr& graph, const std::string& path, float scale) {
    bool cached = false;
    auto node = addParticleObject(graph, path, cached, false);
    if (node && !cached) PivotPlacement(graph, node, scale);
    return node;
}

NodePtr WidgetManager::AddParticleFromPool(const GraphPtr& graph, const std::string& path, float scale) {
    bool cached = false;
    auto node = addParticleObjectFromPool(graph, path, cached, false);
    // A cached node keeps its first placement, so `scale` has no effect on it.
    if (node && !cached) PivotPlacement(graph, node, scale);
    return node;
}

void WidgetManager::AddParticleAsync(const GraphPtr& graph, const std::string& path, AddParticleAsyncCallBack callback,
                                     float scale) {
    std::weak_ptr<ui::GGraph> weak = graph;
    AddParticleObjectAsync(
        graph, path,
        [weak, scale, callback = std::move(callback)](NodePtr node, bool cached) {
            auto g = weak.lock();
            // Runs after Install and before the caller's callback, which therefore sees the node
            // in its final place. A cached node was placed when it was first shown.
            if (node && !cached && g) PivotPlacement(g, node, scale);
            if (callback) callback(node);
        },
        false);
}

// Walks the whole tree below the node, setting the layer on the mesh renderers it finds. The node
// passed in is not changed itself; only its descendants are.
void WidgetManager::changeTemplatesMeshSortingLayer(const NodePtr& node) {
    if (!node) return;
    for (const auto& child : node->children()) {
        if (auto renderer = child->GetComponent<render::MeshRenderer>()) renderer->sortingLayerName = "UI";
        changeTemplatesMeshSortingLayer(child);
    }
}

WidgetManager::GraphPtr WidgetManager::AddGraphRect(const std::shared_ptr<ui::GComponent>& parent, float x, float y,
                                                    float width, float height) {
    if (!parent || parent->isDisposed()) return nullptr;
    auto graph = std::dynamic_pointer_cast<ui::GGraph>(ui::UIObjectFactory::NewObject(ui::ObjectType::Graph));
    if (ui::GRoot::exists()) {
        auto root = ui::GRoot::inst();
        // Each side falls back by itself: width 0 with height 50 gives the root's width by 50. The
        // negated test also catches NaN. Without a root the values are used as passed.
        if (!(width > 0)) width = root->width();
        if (!(height > 0)) height = root->height();
    }
    graph->SetXY(x, y);
    parent->AddChild(graph);
    graph->DrawRect(width, height, 1, 0xFF0000FF, 0x00000000);
    graph->name = "GraphLayer";
    graph->displayObject()->setName("GraphLayer");
    // Names the scene node only if there is one already; nodeIfAny does not make it.
    if (auto node = graph->displayObject()->nodeIfAny()) node->setName("GraphLayer");
    graph->setVisible(true);
    graph->setTouchable(false);
    return graph;
}

void WidgetManager::SetGraphOrderTarget(const std::shared_ptr<ui::GObject>& object,
                                        const std::shared_ptr<ui::GObject>& target) {
    if (!object || !object->displayObject()) return;
    const auto& display = object->displayObject();
    // A null target removes the link.
    display->orderTarget = target ? target->displayObject() : nullptr;
    if (auto node = display->nodeIfAny()) {
        Vector3 p = node->localPosition();
        // Depth is set to zero whether the link is made or removed; x and y stay.
        node->setLocalPosition(Vector3(p.x, p.y, 0.0f));
    }
}

}  // namespace stalwyn
