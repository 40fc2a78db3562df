/*
 * Finds the outline of a triangle mesh and hangs one line renderer per outline loop under a parent
 * node. AddLine passes the mesh's vertices and indices to TrianglesAndVerticesEdge, which checks
 * them, keeps the edges used once, lets Loops chain those into index loops and turns the indices
 * into positions. DeleteLine finds the lines again by node name alone, so the prefix AddLine uses
 * and the text DeleteLine searches for must stay in step.
 */
#include "assets/sceneobjects/MeshVertexLineRenderer.h"

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace stalwyn {
namespace {

struct Edge {
    int a, b;
};

// The smaller index goes in the low half and the larger in the high half, so {2, 5} and {5, 2}
// both give (5 << 32) | 2.
uint64_t UndirectedKey(const Edge& e) {
    const auto lo = static_cast<uint32_t>(e.a < e.b ? e.a : e.b);
    const auto hi = static_cast<uint32_t>(e.a < e.b ? e.b : e.a);
    return (static_cast<uint64_t>(hi) << 32) | lo;
}

/// The edges that belong to one triangle only, in the order the triangles form them. An edge is
/// shared when any other edge joins the same two indices, in either direction; counting the
/// undirected edges gives that answer without comparing every pair.
std::vector<Edge> OpenEdges(const std::vector<int>& triangles) {
    std::vector<Edge> edges;
    edges.reserve(triangles.size());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        edges.push_back({a, b});
        edges.push_back({b, c});
        edges.push_back({c, a});
    }
    std::unordered_map<uint64_t, int> uses;
    uses.reserve(edges.size());
    for (const Edge& e : edges) ++uses[UndirectedKey(e)];
    std::vector<Edge> open;
    // A quad split into (0, 1, 2) and (0, 2, 3) has its diagonal twice, as 2-0 and 0-2, under one
    // key with a count of 2; what stays is 0-1, 1-2, 2-3, 3-0. Edges are matched by index, not
    // position, so two triangles that meet at duplicated vertices both keep their edge there.
    for (const Edge& e : edges)
        if (uses[UndirectedKey(e)] == 1) open.push_back(e);
    return open;
}

/// Walks the open edges into index loops. "The first remaining edge that touches the last index"
/// is the smallest remaining position among that index's edges, so each vertex keeps the ordered
/// positions of its remaining edges.
std::vector<std::vector<int>> Loops(const std::vector<Edge>& open) {
    std::unordered_map<int, std::set<size_t>> touching;
    for (size_t i = 0; i < open.size(); ++i) {
        touching[open[i].a].insert(i);
        touching[open[i].b].insert(i);
    }
    std::vector<bool> removed(open.size(), false);
    // The flag and both endpoint sets have to change together: the outer loop looks at removed and
    // the walk looks at touching, so an edge left in either would be used twice.
    auto take = [&](size_t i) {
        removed[i] = true;
        touching[open[i].a].erase(i);
        touching[open[i].b].erase(i);
    };

    std::vector<std::vector<int>> loops;
    // Only moves forward, because a removed edge never comes back; finding the start of each loop
    // therefore costs one pass over the edges in total.
    size_t next = 0;
    for (;;) {
        while (next < open.size() && removed[next]) ++next;
        if (next == open.size()) break;
        const Edge start = open[next];
        take(next);
        // With the edges 0-1, 1-2, 2-3, 3-0 the loop starts as {0, 1}, gains 2 and 3, and stops
        // when 3-0 leads back to 0. The result is {0, 1, 2, 3}: the start index is not repeated at
        // the end.
        std::vector<int> loop{start.a, start.b};
        for (;;) {
            const int last = loop.back();
            auto& candidates = touching[last];
            if (candidates.empty()) break;  // an open chain
            const size_t i = *candidates.begin();
            const int other = open[i].a == last ? open[i].b : open[i].a;
            take(i);
            if (other == loop.front()) break;  // closed
            loop.push_back(other);
        }
        loops.push_back(std::move(loop));
    }
    return loops;
}

}  // namespace

std::vector<std::vector<Vector3>> MeshVertexLineRenderer::TrianglesAndVerticesEdge(
    const std::vector<Vector3>& vertices, const std::vector<int>& triangles) {
    // OpenEdges skips one or two leftover indices silently, so an incomplete triangle has to be
    // refused here.
    if (triangles.size() % 3 != 0) {
        engine::Console::LogError("MeshVertexLineRenderer: " + std::to_string(triangles.size()) +
                                  " triangle indices are not whole triangles");
        return {};
    }
    // The lookup of vertices by loop index further down has no bounds check and relies on this
    // pass having accepted every index.
    for (size_t i = 0; i < triangles.size(); ++i) {
        if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertices.size()) {
            engine::Console::LogError("MeshVertexLineRenderer: triangle index " +
                                      std::to_string(triangles[i]) + " at " + std::to_string(i) +
                                      " is outside the " + std::to_string(vertices.size()) +
                                      " vertices");
            return {};
        }
    }
    const auto open = OpenEdges(triangles);
    if (open.empty()) {
        engine::Console::Log(kNoLineMessage);
        return {};
    }
    std::vector<std::vector<Vector3>> outlines;
    for (const auto& loop : Loops(open)) {
        std::vector<Vector3> points;
        points.reserve(loop.size());
        for (int index : loop) points.push_back(vertices[static_cast<size_t>(index)]);
        outlines.push_back(std::move(points));
    }
    return outlines;
}

// Lines are added to whatever the parent already holds: a second call creates another set with the
// same names, so replacing an outline takes a DeleteLine call first.
std::vector<std::shared_ptr<render::LineRenderer>> MeshVertexLineRenderer::AddLine(
    const std::shared_ptr<render::Mesh>& mesh, float widthMultiplier, float lineOffsetY,
    const std::shared_ptr<render::Material>& material,
    const std::shared_ptr<engine::Node>& parent) {
    std::vector<std::shared_ptr<render::LineRenderer>> lines;
    if (!engine::IsAlive(mesh) || !engine::IsAlive(parent)) {
        engine::Console::LogError("MeshVertexLineRenderer.AddLine: the mesh or the parent is null");
        return lines;
    }
    const auto outlines = TrianglesAndVerticesEdge(mesh->vertices(), mesh->triangles());
    for (size_t i = 0; i < outlines.size(); ++i) {
        auto node = engine::Node::Create(kLineNamePrefix + std::to_string(i), parent);
        // With no offset or turn of its own, and useWorldSpace off, the node leaves the points in
        // the parent's space, so mesh vertices can be used unconverted.
        node->setLocalPosition(Vector3(0.0f));
        node->setLocalRotation(math::Identity());
        auto line = node->AddComponent<render::LineRenderer>();
        line->shadowCastingMode = render::ShadowCastingMode::Off;
        line->receiveShadows = false;
        line->allowOcclusionWhenDynamic = false;
        line->motionVectorGenerationMode = render::MotionVectorGenerationMode::ForceNoMotion;
        line->lightProbeUsage = render::LightProbeUsage::Off;
        line->reflectionProbeUsage = render::ReflectionProbeUsage::Off;
        line->useWorldSpace = false;
        // Draws the segment from the last point back to the first, which the outline leaves out.
        // An open chain is closed by it too.
        line->loop = true;
        line->widthMultiplier = widthMultiplier;
        line->alignment = render::LineAlignment::View;
        line->textureMode = render::LineTextureMode::Tile;
        line->setSharedMaterial(material);
        std::vector<Vector3> points = outlines[i];
        for (auto& point : points) point.y += lineOffsetY;
        line->SetPositions(std::move(points));
        lines.push_back(std::move(line));
    }
    return lines;
}

void MeshVertexLineRenderer::DeleteLine(const std::shared_ptr<engine::Node>& parent) {
    if (!engine::IsAlive(parent)) return;
    // A copy of the list, so destroying children cannot disturb the iteration.
    const auto children = parent->children();
    for (const auto& child : children)
        if (child->name().find("MeshVertexLine") != std::string::npos)
            engine::Object::Destroy(child);
}

}  // namespace stalwyn
