/*
 * Turns the JSON text of navigation-mesh data into a NavMeshData and back. Parse checks the header
 * first, then the counts, then each number, and throws at the first problem, so a half-filled
 * object never gets out. Register hands Decode to the package loader, and Decode calls Parse with
 * the asset's short name, which labels both the data and the error messages.
 */
#include "platform/nav/NavMeshDataFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

#include "platform/json/CheckedJson.h"
#include "platform/pkg/handles/AssetLoad.h"

namespace stalwyn::nav {

using json = nlohmann::json;

namespace {

[[noreturn]] void Bad(const std::string& name, const std::string& what) {
    throw std::runtime_error(name + ": " + what);
}

std::shared_ptr<engine::Object> Decode(const std::string& location, std::span<const uint8_t> bytes) {
    // Only the part after the last slash becomes the name: "maps/yard.navmesh" gives
    // "yard.navmesh". A location without a slash is used whole.
    const size_t slash = location.rfind('/');
    return NavMeshDataFile::Parse(slash == std::string::npos ? location : location.substr(slash + 1),
                                  bytes);
}

}  // namespace

std::shared_ptr<NavMeshData> NavMeshDataFile::Parse(const std::string& name,
                                                    std::span<const uint8_t> bytes) {
    const json doc = stalwyn::json::Parse(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), name);
    if (!doc.is_object()) Bad(name, "not a JSON object");
    if (stalwyn::json::Get<std::string>(doc, "format", "", name) != "stalwyn-navmesh")
        Bad(name, "format is not stalwyn-navmesh");
    if (stalwyn::json::Require<int64_t>(doc, "version", name) != 1) Bad(name, "unsupported version");
    const json& v = stalwyn::json::RequireKind(doc, "vertices", name, &json::is_array, "an array");
    const json& t = stalwyn::json::RequireKind(doc, "triangles", name, &json::is_array, "an array");
    if (v.size() % 3 != 0) Bad(name, "vertices must be an array of x, y, z triples");
    if (t.size() % 3 != 0) Bad(name, "triangles must be an array of index triples");
    // Both limits are tested before the vectors below are allocated, and they count vertices and
    // triangles, not the single numbers in the arrays.
    if (v.size() / 3 > kMaxVertices) Bad(name, "too many vertices");
    if (t.size() / 3 > kMaxTriangles) Bad(name, "too many triangles");
    const std::string vertexPath = stalwyn::json::Key(name, "vertices");
    std::vector<Vector3> vertices(v.size() / 3);
    for (size_t i = 0; i < v.size(); ++i) {
        const double d = stalwyn::json::As<double>(v[i], stalwyn::json::Index(vertexPath, i));
        // Tested as a double, before the narrowing to float.
        if (std::abs(d) > 1.0e7) Bad(name, "vertex coordinate " + std::to_string(i) + " is out of range");
        // Element i is coordinate i % 3 of vertex i / 3, so element 7 is the y of vertex 2.
        vertices[i / 3][static_cast<int>(i % 3)] = static_cast<float>(d);
    }
    const std::string trianglePath = stalwyn::json::Key(name, "triangles");
    std::vector<int> triangles(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        const int64_t index = stalwyn::json::As<int64_t>(t[i], stalwyn::json::Index(trianglePath, i));
        // Compared in 64 bits, so a huge index cannot wrap into the valid range when it becomes an
        // int.
        if (index < 0 || index >= static_cast<int64_t>(vertices.size()))
            Bad(name, "triangle index " + std::to_string(index) + " is outside the vertices");
        triangles[i] = static_cast<int>(index);
    }
    auto data = std::make_shared<NavMeshData>(name);
    if (!data->SetGeometry(std::move(vertices), std::move(triangles))) Bad(name, "bad geometry");
    return data;
}

std::string NavMeshDataFile::Write(const NavMeshData& data) {
    json v = json::array(), t = json::array();
    for (const Vector3& p : data.vertices()) {
        v.push_back(p.x);
        v.push_back(p.y);
        v.push_back(p.z);
    }
    // Indices are written flat, three in a row per triangle, the layout Parse expects.
    for (int i : data.triangles()) t.push_back(i);
    return json{{"format", "stalwyn-navmesh"}, {"version", 1}, {"vertices", v}, {"triangles", t}}.dump();
}

void NavMeshDataFile::Register() {
    pkg::AssetLoad::SetNavMeshDecoder(&Decode);
}

}  // namespace stalwyn::nav
