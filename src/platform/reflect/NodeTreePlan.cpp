#include "platform/reflect/NodeTreePlan.h"

#include <typeindex>
#include <unordered_map>

#include "platform/json/CheckedJson.h"
#include "platform/reflect/AssetResolver.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/ContentJson.h"
#include "platform/reflect/ContentPath.h"

namespace stalwyn::reflect {

using nlohmann::json;

Value PlannedValue::Build(const std::vector<std::shared_ptr<engine::Object>>& targets) const {
    if (!hasRefs) return value;
    if (ref >= 0) return Value(targets.at(static_cast<size_t>(ref)));
    if (isRecord) {
        ValueMap map;
        for (size_t i = 0; i < fieldNames.size(); ++i)
            map.emplace(fieldNames[i], fieldValues[i].Build(targets));
        return Value(std::move(map));
    }
    ValueList list;
    list.reserve(items.size());
    for (const auto& item : items) list.push_back(item.Build(targets));
    return Value(std::move(list));
}

std::string PlannedNode::place() const {
    std::vector<const PlannedNode*> chain;
    for (const PlannedNode* n = this; n != nullptr; n = n->parent) chain.push_back(n);
    std::string out = "nodes";
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) out += ".children";
        out += "[" + std::to_string((*it)->index) + "]";
    }
    return out;
}

std::string PlannedPlace::ToString() const {
    return node != nullptr ? node->place() + rest : rest;
}

/// Walks the document into a plan; every check throws ContentError at the place it concerns.
/// Places handed around while reading are relative to the node being read (`current_`), so
/// reading stays linear however deep the nodes nest.
class NodeTreeReader {
public:
    NodeTreeReader(NodeTreePlan& plan) : plan_(plan), registry_(TypeRegistry::Get()) {}

    void Read(const json& document) {
        if (!document.is_object()) Fail("", "the document must be an object with \"nodes\"");
        for (const auto& [key, value] : document.items())
            if (key != "nodes") Fail(key, "unknown key '" + key + "'");
        if (!document.contains("nodes")) Fail("", "the document has no \"nodes\"");
        ReadNodes(document["nodes"], "nodes", nullptr, 1, plan_.roots_);
        ResolveRefs();
    }

private:
    struct Shape {
        ValueKind kind;
        std::string_view typeName;
        ValueKind elementKind = ValueKind::Nil;
        std::string_view elementTypeName;
        std::type_index namedType = typeid(void);
        std::type_index elementNamedType = typeid(void);

        static Shape Of(const FieldInfo& f) {
            return Shape{f.kind,        f.typeName,  f.elementKind,
                         f.elementTypeName, f.namedType, f.elementNamedType};
        }
    };
    struct PendingRef {
        PlannedPlace place;
        bool byId = false;
        std::string target;
        std::string expectedType;
    };

    /// `place` is relative to the node being read, or the whole place outside any node.
    [[noreturn]] void Fail(const std::string& place, const std::string& problem) const {
        throw ContentError(plan_.file_, Here(place).ToString(), problem);
    }
    [[noreturn]] void Fail(const PlannedPlace& place, const std::string& problem) const {
        throw ContentError(plan_.file_, place.ToString(), problem);
    }

    PlannedPlace Here(const std::string& place) const { return PlannedPlace{current_, place}; }

    void ReadNodes(const json& nodes, const std::string& place, const PlannedNode* parent,
                   size_t depth, std::vector<PlannedNode>& out) {
        if (!nodes.is_array())
            Fail(place, "expected an array of nodes, got " + ContentJson::Describe(nodes));
        if (!nodes.empty() && depth > NodeTreePlan::kMaxDepth)
            Fail(place, "nodes nest deeper than " + std::to_string(NodeTreePlan::kMaxDepth) +
                            " levels");
        out.resize(nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i) {
            out[i].parent = parent;
            out[i].index = i;
            ReadNode(nodes[i], depth, out[i]);
        }
    }

    void ReadNode(const json& j, size_t depth, PlannedNode& node) {
        const PlannedNode* outer = current_;
        current_ = &node;
        ReadNodeHere(j, depth, node);
        current_ = outer;
    }

    void ReadNodeHere(const json& j, size_t depth, PlannedNode& node) {
        const std::string place;  // the node itself
        if (!j.is_object()) Fail(place, "expected a node object, got " + ContentJson::Describe(j));
        static const std::unordered_map<std::string, std::string> kNodeFields = {
            {"tag", "tag"},
            {"layer", "layer"},
            {"position", "localPosition"},
            {"rotation", "localRotation"},
            {"euler", "localEulerAngles"},
            {"scale", "localScale"},
        };
        if (!j.contains("name")) Fail(place, "the node has no \"name\"");
        if (j.contains("rotation") && j.contains("euler"))
            Fail(place + ".euler", "a node takes \"rotation\" or \"euler\", not both");
        // Name and id first: object keys come sorted, and a node's id must be taken before its
        // children's so a duplicate is reported where it repeats.
        {
            const json& value = j["name"];
            const std::string at = place + ".name";
            if (!value.is_string())
                Fail(at, "expected a string, got " + ContentJson::Describe(value));
            node.name = value.get<std::string>();
            // Paths in references split on '/', so a name holding one could never be named.
            if (node.name.empty() || node.name.find('/') != std::string::npos)
                Fail(at, "a node name must be non-empty and hold no '/'");
        }
        if (j.contains("id")) {
            const json& value = j["id"];
            const std::string at = place + ".id";
            if (!value.is_string() || value.get<std::string>().empty())
                Fail(at, "expected a non-empty string, got " + ContentJson::Describe(value));
            node.id = value.get<std::string>();
            if (!byId_.emplace(node.id, &node).second)
                Fail(at, "the id '" + node.id + "' is used twice");
        }
        for (const auto& [key, value] : j.items()) {
            const std::string at = place + "." + key;
            if (key == "name" || key == "id") {
                continue;
            } else if (key == "active") {
                if (!value.is_boolean())
                    Fail(at, "expected a boolean, got " + ContentJson::Describe(value));
                node.active = value.get<bool>();
            } else if (key == "components") {
                ReadComponents(value, at, node.components);
            } else if (key == "children") {
                ReadNodes(value, at, &node, depth + 1, node.children);
            } else if (auto it = kNodeFields.find(key); it != kNodeFields.end()) {
                const FieldInfo* field = registry_.FindField("Node", it->second);
                if (field == nullptr) Fail(at, "Node has no field '" + it->second + "'");
                node.properties.push_back(ReadField(*field, value, at));
            } else {
                Fail(at, "unknown key '" + key + "'");
            }
        }
    }

    void ReadComponents(const json& j, const std::string& place,
                        std::vector<PlannedComponent>& out) {
        if (!j.is_array())
            Fail(place, "expected an array of components, got " + ContentJson::Describe(j));
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string at = place + "[" + std::to_string(i) + "]";
            const json& c = j[i];
            PlannedComponent& component = out[i];
            component.where = Here(at);
            if (!c.is_object())
                Fail(at, "expected a component object, got " + ContentJson::Describe(c));
            for (const auto& [key, value] : c.items())
                if (key != "type" && key != "fields")
                    Fail(at + "." + key, "unknown key '" + key + "'");
            if (!c.contains("type")) Fail(at, "the component has no \"type\"");
            const json& type = c["type"];
            if (!type.is_string())
                Fail(at + ".type", "expected a string, got " + ContentJson::Describe(type));
            const std::string typeName = type.get<std::string>();
            component.type = registry_.Find(typeName);
            if (component.type == nullptr) Fail(at + ".type", "unknown type '" + typeName + "'");
            if (!registry_.IsA(typeName, "Component"))
                Fail(at + ".type", "'" + typeName + "' is not a component type");
            if (!component.type->factory)
                Fail(at + ".type", "'" + typeName + "' cannot be created (abstract)");
            if (!c.contains("fields")) continue;
            const json& fields = c["fields"];
            if (!fields.is_object())
                Fail(at + ".fields", "expected an object, got " + ContentJson::Describe(fields));
            for (const auto& [name, value] : fields.items()) {
                const std::string fieldAt = at + ".fields." + name;
                const FieldInfo* field = registry_.FindField(typeName, name);
                if (field == nullptr) Fail(fieldAt, typeName + " has no field '" + name + "'");
                if (field->isStatic) Fail(fieldAt, typeName + "." + name + " is static");
                if (field->readOnly) Fail(fieldAt, typeName + "." + name + " is read-only");
                component.fields.push_back(ReadField(*field, value, fieldAt));
            }
        }
    }

    PlannedField ReadField(const FieldInfo& field, const json& j, const std::string& place) {
        PlannedField out;
        out.field = &field;
        out.where = Here(place);
        out.value = Convert(j, Shape::Of(field), place);
        // Values without references are converted now exactly as the setter will convert them, so
        // ranges and element types fail here rather than half-way through instantiating.
        if (!out.value.hasRefs && field.check) {
            try {
                field.check(out.value.value);
            } catch (const ReflectError& e) {
                Fail(place, e.what());
            }
        }
        return out;
    }

    [[noreturn]] void Expected(const std::string& place, std::string_view what,
                               const json& got) const {
        Fail(place, "expected " + std::string(what) + ", got " + ContentJson::Describe(got));
    }

    std::vector<float> Numbers(const json& j, std::initializer_list<size_t> sizes,
                               const std::string& place, std::string_view what) const {
        bool sizeOk = false;
        if (j.is_array())
            for (size_t n : sizes) sizeOk = sizeOk || j.size() == n;
        if (!sizeOk) Expected(place, what, j);
        std::vector<float> out;
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number())
                Expected(place + "[" + std::to_string(i) + "]", "a number", j[i]);
            const std::string element = place + "[" + std::to_string(i) + "]";
            try {
                out.push_back(stalwyn::json::As<float>(j[i], element));
            } catch (const stalwyn::json::JsonError&) {
                Expected(element, "a number a float can hold", j[i]);
            }
        }
        return out;
    }

    PlannedValue Convert(const json& j, const Shape& shape, const std::string& place) {
        PlannedValue out;
        switch (shape.kind) {
            case ValueKind::Nil:
                out.value = Generic(j, place);
                break;
            case ValueKind::Map:
                if (const TypeInfo* record = RecordNamed(shape.typeName))
                    out = ReadRecord(j, *record, place);
                else
                    out.value = Generic(j, place);
                break;
            case ValueKind::Bool:
                if (!j.is_boolean()) Expected(place, "a boolean", j);
                out.value = Value(j.get<bool>());
                break;
            case ValueKind::Int:
                out.value = Integer(j, shape.typeName, place);
                break;
            case ValueKind::Number:
                if (!j.is_number()) Expected(place, "a number", j);
                out.value = Value(j.get<double>());
                break;
            case ValueKind::String:
                if (j.is_string()) {
                    out.value = Value(j.get<std::string>());
                } else if (j.is_object() && j.size() == 1 && j.contains("asset")) {
                    out.value = Value(AssetPath(j["asset"], place + ".asset"));
                } else {
                    Expected(place, "a string or {\"asset\": path}", j);
                }
                break;
            case ValueKind::Bytes:
                out.value = Value(ReadBytes(j, place));
                break;
            case ValueKind::Vector2: {
                auto n = Numbers(j, {2}, place, "[x, y]");
                out.value = Value(Vector2(n[0], n[1]));
                break;
            }
            case ValueKind::Vector3: {
                auto n = Numbers(j, {3}, place, "[x, y, z]");
                out.value = Value(Vector3(n[0], n[1], n[2]));
                break;
            }
            case ValueKind::Vector4: {
                auto n = Numbers(j, {4}, place, "[x, y, z, w]");
                out.value = Value(Vector4(n[0], n[1], n[2], n[3]));
                break;
            }
            case ValueKind::Color: {
                auto n = Numbers(j, {3, 4}, place, "[r, g, b] or [r, g, b, a]");
                out.value = Value(Color{n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f});
                break;
            }
            case ValueKind::Quaternion: {
                auto n = Numbers(j, {4}, place, "[x, y, z, w]");
                out.value = Value(Quaternion(n[3], n[0], n[1], n[2]));  // glm takes w first
                break;
            }
            case ValueKind::Rect: {
                auto n = Numbers(j, {4}, place, "[x, y, width, height]");
                out.value = Value(Rect{n[0], n[1], n[2], n[3]});
                break;
            }
            case ValueKind::Ray: {
                const char* what = "{\"origin\": [x, y, z], \"direction\": [x, y, z]}";
                if (!j.is_object() || j.size() != 2 || !j.contains("origin") ||
                    !j.contains("direction"))
                    Expected(place, what, j);
                auto o = Numbers(j["origin"], {3}, place + ".origin", "[x, y, z]");
                auto d = Numbers(j["direction"], {3}, place + ".direction", "[x, y, z]");
                out.value = Value(Ray{Vector3(o[0], o[1], o[2]), Vector3(d[0], d[1], d[2])});
                break;
            }
            case ValueKind::Object:
                out = Reference(j, shape.typeName, shape.namedType, place);
                break;
            case ValueKind::List: {
                if (!j.is_array()) Expected(place, "an array", j);
                const Shape element{shape.elementKind,      shape.elementTypeName, ValueKind::Nil,
                                    {},                     shape.elementNamedType, typeid(void)};
                for (size_t i = 0; i < j.size(); ++i) {
                    out.items.push_back(
                        Convert(j[i], element, place + "[" + std::to_string(i) + "]"));
                    out.hasRefs = out.hasRefs || out.items.back().hasRefs;
                }
                if (!out.hasRefs) {
                    ValueList list;
                    for (auto& item : out.items) list.push_back(std::move(item.value));
                    out.items.clear();
                    out.value = Value(std::move(list));
                }
                break;
            }
        }
        return out;
    }

    const TypeInfo* RecordNamed(std::string_view name) const {
        if (name.empty()) return nullptr;
        const TypeInfo* type = registry_.Find(name);
        return type != nullptr && type->isRecord ? type : nullptr;
    }

    /// A record is an object of its fields; fields left out keep the record's defaults.
    PlannedValue ReadRecord(const json& j, const TypeInfo& record, const std::string& place) {
        if (!j.is_object()) Expected(place, "an object (" + record.name + ")", j);
        PlannedValue out;
        out.isRecord = true;
        for (const auto& [key, value] : j.items()) {
            const std::string at = place + "." + key;
            const FieldInfo* field = record.FindField(key);
            if (field == nullptr) Fail(at, record.name + " has no field '" + key + "'");
            out.fieldNames.push_back(key);
            out.fieldValues.push_back(Convert(value, Shape::Of(*field), at));
            out.hasRefs = out.hasRefs || out.fieldValues.back().hasRefs;
        }
        if (!out.hasRefs) {
            ValueMap map;
            for (size_t i = 0; i < out.fieldNames.size(); ++i)
                map.emplace(out.fieldNames[i], std::move(out.fieldValues[i].value));
            out.fieldNames.clear();
            out.fieldValues.clear();
            out.isRecord = false;
            out.value = Value(std::move(map));
        }
        return out;
    }

    Value Integer(const json& j, std::string_view enumName, const std::string& place) const {
        if (j.is_number_unsigned()) {
            const auto u = j.get<uint64_t>();
            // Beyond Int: hand it over as a Number so the field's range check names it.
            if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                return Value(static_cast<double>(u));
            return Value(static_cast<int64_t>(u));
        }
        if (j.is_number_integer()) return Value(j.get<int64_t>());
        if (j.is_number_float()) return Value(j.get<double>());
        if (!enumName.empty() && j.is_array()) {
            // A flag set written as the names of its flags.
            const EnumInfo* info = registry_.FindEnum(enumName);
            if (info == nullptr || !info->flags)
                Expected(place, "an integer or a " + std::string(enumName) + " name", j);
            int64_t bits = 0;
            for (size_t i = 0; i < j.size(); ++i) {
                const std::string at = place + "[" + std::to_string(i) + "]";
                if (!j[i].is_string()) Expected(at, "a " + std::string(enumName) + " name", j[i]);
                const std::string name = j[i].get<std::string>();
                const int64_t* v = info->Find(name);
                if (v == nullptr) Fail(at, std::string(enumName) + " has no value '" + name + "'");
                bits |= *v;
            }
            return Value(bits);
        }
        if (!enumName.empty() && j.is_string()) {
            const EnumInfo* info = registry_.FindEnum(enumName);
            const std::string name = j.get<std::string>();
            if (const int64_t* v = info ? info->Find(name) : nullptr) return Value(*v);
            Fail(place, std::string(enumName) + " has no value '" + name + "'");
        }
        Expected(
            place,
            enumName.empty() ? "an integer" : "an integer or a " + std::string(enumName) + " name",
            j);
    }

    std::string AssetPath(const json& j, const std::string& place) const {
        if (!j.is_string()) Expected(place, "a string", j);
        const std::string path = j.get<std::string>();
        // Asset paths will be opened by a resolver: they must stay inside the content.
        if (auto problem = ContentPath::Problem(path))
            Fail(place, "bad asset path '" + path + "': " + *problem);
        return path;
    }

    /// The asset an object field names, loaded now: a missing asset or one of another class fails
    /// the file here, before anything is created.
    std::shared_ptr<engine::Object> Asset(const json& j, std::type_index expectedClass,
                                          const std::string& place) const {
        const std::string location = AssetPath(j, place);
        try {
            return AssetResolver::Find(plan_.file_, location, AssetResolver::ClassFor(expectedClass));
        } catch (const std::exception& e) {
            // An asset that failed to read names its own file and place in the reason.
            Fail(place, e.what());
        }
    }

    Bytes ReadBytes(const json& j, const std::string& place) const {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            return Bytes(s.begin(), s.end());
        }
        if (!j.is_array()) Expected(place, "an array of bytes or a string", j);
        Bytes out;
        for (size_t i = 0; i < j.size(); ++i) {
            const json& b = j[i];
            if (!b.is_number_integer() || b.get<int64_t>() < 0 || b.get<int64_t>() > 255)
                Expected(place + "[" + std::to_string(i) + "]", "an integer from 0 to 255", b);
            out.push_back(static_cast<uint8_t>(b.get<int64_t>()));
        }
        return out;
    }

    Value Generic(const json& j, const std::string& place) const {
        switch (j.type()) {
            case json::value_t::null:
                return Value();
            case json::value_t::boolean:
                return Value(j.get<bool>());
            case json::value_t::number_integer:
            case json::value_t::number_unsigned:
                return Integer(j, {}, place);
            case json::value_t::number_float:
                return Value(j.get<double>());
            case json::value_t::string:
                return Value(j.get<std::string>());
            case json::value_t::array: {
                ValueList list;
                for (size_t i = 0; i < j.size(); ++i)
                    list.push_back(Generic(j[i], place + "[" + std::to_string(i) + "]"));
                return Value(std::move(list));
            }
            case json::value_t::object: {
                ValueMap map;
                for (const auto& [key, value] : j.items())
                    map.emplace(key, Generic(value, place + "." + key));
                return Value(std::move(map));
            }
            default:
                Expected(place, "a JSON value", j);
        }
    }

    PlannedValue Reference(const json& j, std::string_view expectedType,
                           std::type_index expectedClass, const std::string& place) {
        PlannedValue out;
        if (j.is_null()) return out;
        if (j.is_object() && j.size() == 1 && j.contains("asset")) {
            out.value = Value(Asset(j["asset"], expectedClass, place + ".asset"));
            return out;
        }
        const bool byPath = j.is_object() && j.size() == 1 && j.contains("ref");
        const bool byId = j.is_object() && j.size() == 1 && j.contains("refId");
        if (!byPath && !byId)
            Expected(place, "{\"ref\": path}, {\"refId\": id}, {\"asset\": location} or null", j);
        const json& target = byPath ? j["ref"] : j["refId"];
        const std::string at = place + (byPath ? ".ref" : ".refId");
        if (!target.is_string() || target.get<std::string>().empty())
            Expected(at, "a non-empty string", target);
        out.ref = static_cast<int>(pending_.size());
        out.hasRefs = true;
        pending_.push_back(
            PendingRef{Here(place), byId, target.get<std::string>(), std::string(expectedType)});
        return out;
    }

    const PlannedNode* FindPath(std::string_view path) const {
        const std::vector<PlannedNode>* level = &plan_.roots_;
        const PlannedNode* found = nullptr;
        while (true) {
            const size_t slash = path.find('/');
            const std::string_view part = path.substr(0, slash);
            found = nullptr;
            for (const auto& n : *level)
                if (n.name == part) {
                    found = &n;
                    break;
                }
            if (found == nullptr || slash == std::string_view::npos) return found;
            level = &found->children;
            path.remove_prefix(slash + 1);
        }
    }

    void ResolveRefs() {
        for (const PendingRef& p : pending_) {
            PlannedRef ref;
            ref.where = p.place;
            if (p.byId) {
                auto it = byId_.find(p.target);
                if (it == byId_.end())
                    Fail(p.place, "reference id '" + p.target + "' names no node in this file");
                ref.node = it->second;
            } else {
                ref.node = FindPath(p.target);
                if (ref.node == nullptr)
                    Fail(p.place, "reference '" + p.target + "' names no node in this file");
            }
            const std::string& want = p.expectedType;
            if (!want.empty() && want != "Object" && want != "Node") {
                if (!registry_.IsA(want, "Component"))
                    Fail(p.place, "references name nodes and components, not " + want);
                for (size_t i = 0; i < ref.node->components.size(); ++i)
                    if (registry_.IsA(ref.node->components[i].type->name, want)) {
                        ref.component = static_cast<int>(i);
                        break;
                    }
                if (ref.component < 0)
                    Fail(p.place, "reference '" + p.target + "' names a node without a " + want +
                                      " component");
            }
            plan_.refs_.push_back(std::move(ref));
        }
    }

    NodeTreePlan& plan_;
    TypeRegistry& registry_;
    std::vector<PendingRef> pending_;
    std::unordered_map<std::string, const PlannedNode*> byId_;
    const PlannedNode* current_ = nullptr;
};

NodeTreePlan NodeTreePlan::FromJson(const json& document, const std::string& file) {
    EnsureRegistered();
    NodeTreePlan plan;
    plan.file_ = file;
    NodeTreeReader(plan).Read(document);
    return plan;
}

NodeTreePlan NodeTreePlan::Parse(std::string_view text, const std::string& file) {
    return FromJson(ContentJson::Parse(text, file), file);
}

}  // namespace stalwyn::reflect
