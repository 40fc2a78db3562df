#include "platform/nav/NavMeshDataFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

#include "platform/pkg/AssetLoad.h"

namespace stalwyn::nav {

using nlohmann::json;

namespace {

[[noreturn]] void Bad(const std::string& name, const std::string& what) {
    throw std::runtime_error(name + ": " + what);
}

std::shared_ptr<engine::Object> Decode(const std::string& location, std::span<const uint8_t> bytes) {
    const size_t slash = location.rfind('/');
    return NavMeshDataFile::Parse(slash == std::string::npos ? location : location.substr(slash + 1),
                                  bytes);
}

}  // namespace

std::shared_ptr<NavMeshData> NavMeshDataFile::Parse(const std::string& name,
                                                    std::span<const uint8_t> bytes) {
    json doc = json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) Bad(name, "not a JSON object");
    if (doc.value("format", std::string()) != "stalwyn-navmesh") Bad(name, "format is not stalwyn-navmesh");
    if (!doc.contains("version") || !doc["version"].is_number_integer() || doc["version"].get<int>() != 1)
        Bad(name, "unsupported version");
    const json& v = doc["vertices"];
    const json& t = doc["triangles"];
    if (!v.is_array() || v.size() % 3 != 0) Bad(name, "vertices must be an array of x, y, z triples");
    if (!t.is_array() || t.size() % 3 != 0) Bad(name, "triangles must be an array of index triples");
    if (v.size() / 3 > kMaxVertices) Bad(name, "too many vertices");
    if (t.size() / 3 > kMaxTriangles) Bad(name, "too many triangles");
    std::vector<Vector3> vertices(v.size() / 3);
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) Bad(name, "vertex coordinate " + std::to_string(i) + " is no number");
        const double d = v[i].get<double>();
        if (!std::isfinite(d) || std::abs(d) > 1.0e7) Bad(name, "vertex coordinate " + std::to_string(i) + " is out of range");
        vertices[i / 3][static_cast<int>(i % 3)] = static_cast<float>(d);
    }
    std::vector<int> triangles(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        if (!t[i].is_number_integer()) Bad(name, "triangle index " + std::to_string(i) + " is no integer");
        const int64_t index = t[i].get<int64_t>();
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
    for (int i : data.triangles()) t.push_back(i);
    return json{{"format", "stalwyn-navmesh"}, {"version", 1}, {"vertices", v}, {"triangles", t}}.dump();
}

void NavMeshDataFile::Register() {
    pkg::AssetLoad::SetNavMeshDecoder(&Decode);
}

}  // namespace stalwyn::nav
