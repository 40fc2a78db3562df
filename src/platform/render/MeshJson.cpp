/*
 * Turns mesh text into a Mesh in one pass: Parse checks the byte size and parses the JSON, then a
 * short-lived MeshReader validates the document key by key into local lists and builds the mesh
 * last. Every refusal made here is a ContentError with the file and, where there is one, the place
 * inside the document. Vertices are read before everything that is measured against their count.
 */
#include "platform/render/MeshJson.h"

#include <vector>

#include "platform/json/CheckedJson.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/ContentJson.h"

namespace stalwyn::render {

namespace {

using json = nlohmann::json;
using reflect::ContentError;
using reflect::ContentJson;

class MeshReader {
public:
    explicit MeshReader(const std::string& file) : file_(file) {}

    std::shared_ptr<Mesh> Read(const json& document) {
        if (!document.is_object())
            Fail("", "the document must be an object with \"vertices\"");
        // Refusing unknown keys makes a misspelt optional key such as "color" an error instead of
        // a mesh that silently lacks its colours.
        for (const auto& [key, value] : document.items())
            if (key != "name" && key != "vertices" && key != "triangles" && key != "uv" &&
                key != "uv2" && key != "colors")
                Fail(key, "unknown key '" + key + "'");
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
        // kept. "props/rock.mesh" gives "rock.mesh", extension included.
        std::string name = file_.substr(file_.find_last_of('/') + 1);
        if (document.contains("name")) {
            if (!document["name"].is_string())
                Fail("name", "expected a string, got " + ContentJson::Describe(document["name"]));
            name = document["name"].get<std::string>();
        }
        // The key is required but its array may be empty; any triangle index is then out of range
        // and refused.
        if (!document.contains("vertices")) Fail("", "the mesh has no \"vertices\"");
        std::vector<Vector3> vertices;
        for (const auto& v : Rows(document["vertices"], "vertices", 3, 3, "[x, y, z]"))
            vertices.emplace_back(v[0], v[1], v[2]);

        std::vector<int> triangles;
        if (document.contains("triangles")) {
            const json& t = document["triangles"];
            if (!t.is_array()) Fail("triangles", "expected an array of vertex indices, got " + ContentJson::Describe(t));
            if (t.size() > MeshJson::kMaxIndices)
                Fail("triangles", "more than " + std::to_string(MeshJson::kMaxIndices) + " indices");
            if (t.size() % 3 != 0)
                Fail("triangles", "the index count " + std::to_string(t.size()) + " is no multiple of 3");
            for (size_t i = 0; i < t.size(); ++i) {
                const std::string at = "triangles[" + std::to_string(i) + "]";
                // The type test comes first because get would convert a fraction silently, and the
                // range is tested in 64 bits so that the later cast to int cannot cut off a large
                // value. With 4 vertices, 3 passes while 4, -1 and 1.0 are refused.
                if (!t[i].is_number_integer() || t[i].get<int64_t>() < 0 ||
                    t[i].get<int64_t>() >= static_cast<int64_t>(vertices.size()))
                    Fail(at, "expected a vertex index from 0 to " + std::to_string(vertices.size()) +
                                 " (exclusive), got " + t[i].dump());
                triangles.push_back(static_cast<int>(t[i].get<int64_t>()));
            }
        }
        auto mesh = std::make_shared<Mesh>(name);
        // The string_view comparison below compares the text of the key; comparing the const char*
        // values would compare addresses.
        for (const char* key : {"uv", "uv2"}) {
            if (!document.contains(key)) continue;
            std::vector<Vector2> uv;
            for (const auto& v : PerVertex(document[key], key, vertices.size(), 2, 2, "[u, v]"))
                uv.emplace_back(v[0], v[1]);
            (std::string_view(key) == "uv" ? mesh->uv : mesh->uv2) = std::move(uv);
        }
        // A row of three numbers gets alpha 1, so [1, 0, 0] becomes opaque red.
        if (document.contains("colors"))
            for (const auto& c : PerVertex(document["colors"], "colors", vertices.size(), 3, 4,
                                           "[r, g, b] or [r, g, b, a]"))
                mesh->colors.push_back(Color{c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f});
        // Checked above: neither call can refuse.
        mesh->setVertices(std::move(vertices));
        // Has to follow setVertices: against the still empty vertex list of a new mesh every index
        // would be refused.
        mesh->setTriangles(std::move(triangles));
        return mesh;
    }

private:
    [[noreturn]] void Fail(const std::string& place, const std::string& problem) const {
        throw ContentError(file_, place, problem);
    }

    // Reads an array of number rows, each with minSize to maxSize entries, and leaves the meaning
    // of the columns to the caller. The row count is checked before memory is reserved: 65536 rows
    // pass and 65537 are refused. An error names the row, as in "vertices[2]".
    std::vector<std::vector<float>> Rows(const json& j, const std::string& place, size_t minSize,
                                         size_t maxSize, const char* shape) const {
        if (!j.is_array()) Fail(place, "expected an array of " + std::string(shape) + ", got " + ContentJson::Describe(j));
        if (j.size() > MeshJson::kMaxVertices)
            Fail(place, "more than " + std::to_string(MeshJson::kMaxVertices) + " vertices");
        std::vector<std::vector<float>> out;
        out.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string at = place + "[" + std::to_string(i) + "]";
            const json& row = j[i];
            bool fits = row.is_array() && row.size() >= minSize && row.size() <= maxSize;
            // The elements are visited only once the row is known to be an array of a fitting
            // length.
            if (fits)
                for (const auto& n : row) fits = fits && n.is_number();
            if (!fits) Fail(at, "expected " + std::string(shape) + ", got " + ContentJson::Describe(row));
            std::vector<float> numbers;
            for (const auto& n : row) {
                // A value can be a JSON number and still be refused by the conversion to float;
                // the JsonError is turned into a ContentError so callers see one kind of exception
                // with the file in it.
                try {
                    numbers.push_back(stalwyn::json::As<float>(n, at));
                } catch (const stalwyn::json::JsonError&) {
                    Fail(at, "expected a number a float can hold, got " + n.dump());
                }
            }
            out.push_back(std::move(numbers));
        }
        return out;
    }

    // Adds the count check to Rows. An empty array counts as not given; otherwise 4 vertices need
    // exactly 4 rows.
    std::vector<std::vector<float>> PerVertex(const json& j, const std::string& place,
                                              size_t vertices, size_t minSize, size_t maxSize,
                                              const char* shape) const {
        auto rows = Rows(j, place, minSize, maxSize, shape);
        if (!rows.empty() && rows.size() != vertices)
            Fail(place, "expected one entry per vertex (" + std::to_string(vertices) + "), got " +
                            std::to_string(rows.size()));
        return rows;
    }

    // Held by reference, so the string must outlive the reader; Parse uses the reader as a
    // temporary within one expression.
    const std::string& file_;
};

}  // namespace

std::shared_ptr<Mesh> MeshJson::Parse(std::string_view text, const std::string& file) {
    // Checked before parsing, so oversized text costs no parse; exactly kMaxBytes is still
    // accepted.
    if (text.size() > kMaxBytes)
        throw ContentError(file, "", "the mesh is larger than " + std::to_string(kMaxBytes) + " bytes");
    return MeshReader(file).Read(ContentJson::Parse(text, file));
}

}  // namespace stalwyn::render
