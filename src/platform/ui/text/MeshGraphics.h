#pragma once
// The graphics object of a display object that draws a mesh: it holds the mesh, knows the texture
// and shader it draws with, and rebuilds the mesh through its mesh factory when marked dirty.
//
// UpdateMesh rebuilds a dirty mesh at once and tells every mesh-modified listener; a text field's
// typing effect listens there to follow rebuilds. SetVertices replaces only the positions (what a
// typing effect shows) and tells nobody.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/text/VertexBuffer.h"

namespace stalwyn::engine {
class Object;
}

namespace stalwyn::ui {

class IMeshFactory {
public:
    virtual ~IMeshFactory() = default;
    virtual void OnPopulateMesh(VertexBuffer& vb) = 0;
};

/// Per-draw material values of one graphics object (what a renderer would upload).
struct MaterialPropertyBlock {
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
    std::set<std::string> keywords;
    float GetFloat(const std::string& name, float fallback = 0) const {
        auto it = floats.find(name);
        return it == floats.end() ? fallback : it->second;
    }
    bool HasKeyword(const std::string& k) const { return keywords.count(k) != 0; }
    void SetKeyword(const std::string& k, bool on) {
        if (on) keywords.insert(k);
        else keywords.erase(k);
    }
};

class MeshGraphics {
public:
    using Listener = std::function<void()>;
    using ListenerId = uint64_t;

    explicit MeshGraphics(IMeshFactory* factory = nullptr) : factory_(factory) {}

    void SetMeshFactory(IMeshFactory* factory) { factory_ = factory; }
    IMeshFactory* meshFactory() const { return factory_; }

    /// The texture (an engine object with an instance id) and shader the mesh draws with.
    std::shared_ptr<engine::Object> texture;
    std::string shader;
    bool visible = true;
    MaterialPropertyBlock properties;

    const VertexBuffer& mesh() const { return mesh_; }
    bool meshDirty() const { return dirty_; }
    void SetMeshDirty() { dirty_ = true; }
    /// Rebuilds the mesh when dirty; true when it did.
    bool UpdateMesh();
    /// Marks the mesh dirty and rebuilds it now.
    bool ForceUpdateMesh() {
        dirty_ = true;
        return UpdateMesh();
    }
    /// Counts the calls of SetVertices and SetVertexRange, so a mesh factory can tell whether the
    /// mesh still holds what it filled in.
    uint64_t vertexEdits() const { return vertexEdits_; }
    /// Replaces the vertex positions; the count must stay the mesh's vertex count.
    void SetVertices(const std::vector<Vector3>& vertices);
    /// Replaces the positions of vertices [start, start + count) from `source` (same indices);
    /// a range outside the mesh or the source is ignored.
    void SetVertexRange(const std::vector<Vector3>& source, size_t start, size_t count);
    int rebuildCount() const { return rebuildCount_; }

    // --- material ----------------------------------------------------------------------------
    /// The material the mesh draws with; none means the default material of its shader.
    const std::shared_ptr<engine::Object>& material() const { return material_; }
    /// Whether the graphics owns the current material.
    bool materialOwned() const { return materialOwned_; }
    /// Draws with a material the caller keeps (none: the default). An owned material that this
    /// replaces is destroyed.
    void SetMaterial(std::shared_ptr<engine::Object> material) { ReplaceMaterial(std::move(material), false); }
    /// Draws with a material the graphics owns from now on: it is destroyed when another
    /// material replaces it.
    void SetOwnedMaterial(std::shared_ptr<engine::Object> material) { ReplaceMaterial(std::move(material), true); }

    ListenerId AddMeshModifiedListener(Listener listener);
    void RemoveMeshModifiedListener(ListenerId id);

private:
    void ReplaceMaterial(std::shared_ptr<engine::Object> material, bool owned);

    IMeshFactory* factory_;
    VertexBuffer mesh_;
    bool dirty_ = true;
    int rebuildCount_ = 0;
    uint64_t vertexEdits_ = 0;
    ListenerId nextId_ = 1;
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    std::shared_ptr<engine::Object> material_;
    bool materialOwned_ = false;
};

}  // namespace stalwyn::ui
