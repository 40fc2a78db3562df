#include "platform/reflect/DataAssetJson.h"

#include <utility>
#include <vector>

#include "platform/json/CheckedJson.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/ContentJson.h"
#include "platform/reflect/TypeRegistry.h"

namespace stalwyn::reflect {

namespace {

using json = nlohmann::json;

class DataAssetReader {
public:
    explicit DataAssetReader(const std::string& file) : file_(file) {}

    std::shared_ptr<engine::ScriptableObject> Read(const json& document) {
        if (!document.is_object()) Fail("", "the document must be an object with \"type\"");
        for (const auto& [key, value] : document.items())
            if (key != "type" && key != "name" && key != "fields")
                Fail(key, "unknown key '" + key + "'");
        if (!document.contains("type") || !document["type"].is_string())
            Fail("type", "expected the name of a registered data class");
        const std::string typeName = document["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (type == nullptr) Fail("type", "unknown type '" + typeName + "'");
        if (!type->factory) Fail("type", "type '" + typeName + "' cannot be created");

        std::string name = DefaultName();
        if (document.contains("name")) {
            if (!document["name"].is_string())
                Fail("name", "expected a string, got " + ContentJson::Describe(document["name"]));
            name = document["name"].get<std::string>();
        }

        std::vector<std::pair<const FieldInfo*, Value>> values;
        if (document.contains("fields")) {
            const json& fields = document["fields"];
            if (!fields.is_object())
                Fail("fields", "expected an object, got " + ContentJson::Describe(fields));
            for (const auto& [fieldName, j] : fields.items()) {
                const std::string at = "fields." + fieldName;
                const FieldInfo* field = TypeRegistry::Get().FindField(typeName, fieldName);
                if (field == nullptr)
                    Fail(at, "type '" + typeName + "' has no field '" + fieldName + "'");
                if (field->isStatic || field->readOnly || !field->set)
                    Fail(at, "field '" + fieldName + "' cannot be set from content");
                Value value = ReadValue(field->kind, field->typeName, field->elementKind,
                                        field->elementTypeName, j, at);
                Check(*field, value, at);
                values.emplace_back(field, std::move(value));
            }
        }

        // Only a data class may be made: anything else would not be a data asset at all.
        auto object = std::dynamic_pointer_cast<engine::ScriptableObject>(type->factory());
        if (object == nullptr) Fail("type", "type '" + typeName + "' is not a data class");
        object->setName(std::move(name));
        // A setter may refuse what converts (a bound of its own); the object is dropped then.
        for (size_t i = 0; i < values.size(); ++i) {
            try {
                values[i].first->set(object.get(), values[i].second);
            } catch (const ReflectError& e) {
                Fail("fields." + values[i].first->name, e.what());
            }
        }
        return object;
    }

private:
    [[noreturn]] void Fail(const std::string& place, const std::string& problem) const {
        throw ContentError(file_, place, problem);
    }

    std::string DefaultName() const {
        const size_t slash = file_.find_last_of('/');
        return slash == std::string::npos ? file_ : file_.substr(slash + 1);
    }

    void Check(const FieldInfo& field, const Value& value, const std::string& at) const {
        try {
            if (field.check) field.check(value);
        } catch (const ReflectError& e) {
            Fail(at, e.what());
        }
    }

    std::vector<float> Numbers(const json& j, size_t minCount, size_t maxCount,
                               const std::string& at, const char* shape) const {
        if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
            Fail(at, std::string("expected ") + shape + ", got " + ContentJson::Describe(j));
        std::vector<float> out;
        for (const auto& item : j) {
            if (!item.is_number())
                Fail(at, std::string("expected ") + shape + ", got an array holding " +
                             ContentJson::Describe(item));
            try {
                out.push_back(stalwyn::json::As<float>(item, at));
            } catch (const stalwyn::json::JsonError& e) {
                Fail(at, e.what());
            }
        }
        return out;
    }

    Value ReadValue(ValueKind kind, const std::string& typeName, ValueKind elementKind,
                    const std::string& elementTypeName, const json& j, const std::string& at) {
        switch (kind) {
            case ValueKind::Bool:
                if (!j.is_boolean())
                    Fail(at, "expected a boolean, got " + ContentJson::Describe(j));
                return Value(j.get<bool>());
            case ValueKind::Int:
                if (j.is_string() && !typeName.empty()) {
                    const EnumInfo* info = TypeRegistry::Get().FindEnum(typeName);
                    const int64_t* v = info ? info->Find(j.get<std::string>()) : nullptr;
                    if (v == nullptr)
                        Fail(at, "'" + j.get<std::string>() + "' is no value of " + typeName);
                    return Value(*v);
                }
                if (j.is_number_integer()) return Value(j.get<int64_t>());
                if (j.is_number_float()) {
                    const double d = j.get<double>();
                    if (d == static_cast<double>(static_cast<int64_t>(d)))
                        return Value(static_cast<int64_t>(d));
                }
                Fail(at, "expected an integer, got " + ContentJson::Describe(j));
            case ValueKind::Number:
                if (!j.is_number()) Fail(at, "expected a number, got " + ContentJson::Describe(j));
                return Value(j.get<double>());
            case ValueKind::String:
                if (!j.is_string()) Fail(at, "expected a string, got " + ContentJson::Describe(j));
                return Value(j.get<std::string>());
            case ValueKind::Vector2: {
                auto v = Numbers(j, 2, 2, at, "[x, y]");
                return Value(Vector2(v[0], v[1]));
            }
            case ValueKind::Vector3: {
                auto v = Numbers(j, 3, 3, at, "[x, y, z]");
                return Value(Vector3(v[0], v[1], v[2]));
            }
            case ValueKind::Vector4: {
                auto v = Numbers(j, 4, 4, at, "[x, y, z, w]");
                return Value(Vector4(v[0], v[1], v[2], v[3]));
            }
            case ValueKind::Color: {
                auto v = Numbers(j, 3, 4, at, "[r, g, b] or [r, g, b, a]");
                return Value(Color{v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f});
            }
            case ValueKind::Quaternion: {
                auto v = Numbers(j, 4, 4, at, "[x, y, z, w]");
                return Value(Quaternion(v[3], v[0], v[1], v[2]));
            }
            case ValueKind::Rect: {
                auto v = Numbers(j, 4, 4, at, "[x, y, width, height]");
                return Value(Rect{v[0], v[1], v[2], v[3]});
            }
            case ValueKind::List: {
                if (!j.is_array()) Fail(at, "expected an array, got " + ContentJson::Describe(j));
                if (j.size() > DataAssetJson::kMaxListLength)
                    Fail(at, "more than " + std::to_string(DataAssetJson::kMaxListLength) +
                                 " elements");
                ValueList items;
                for (size_t i = 0; i < j.size(); ++i)
                    items.push_back(ReadValue(elementKind, elementTypeName, ValueKind::Nil, {},
                                              j[i], at + "[" + std::to_string(i) + "]"));
                return Value(std::move(items));
            }
            case ValueKind::Map:
                if (const TypeInfo* record = RecordNamed(typeName)) return ReadRecord(*record, j, at);
                [[fallthrough]];
            default:
                // Data assets stand alone: there is no node tree or asset resolver to refer into.
                Fail(at, std::string("fields of kind ") + ToString(kind) +
                             " cannot be set from a data asset");
        }
    }

    static const TypeInfo* RecordNamed(const std::string& name) {
        if (name.empty()) return nullptr;
        const TypeInfo* type = TypeRegistry::Get().Find(name);
        return type != nullptr && type->isRecord ? type : nullptr;
    }

    /// A record is an object of its fields; those left out keep the record's defaults.
    Value ReadRecord(const TypeInfo& record, const json& j, const std::string& at) {
        if (!j.is_object())
            Fail(at, "expected an object (" + record.name + "), got " + ContentJson::Describe(j));
        ValueMap fields;
        for (const auto& [key, item] : j.items()) {
            const std::string fieldAt = at + "." + key;
            const FieldInfo* field = record.FindField(key);
            if (field == nullptr) Fail(fieldAt, record.name + " has no field '" + key + "'");
            fields.emplace(key, ReadValue(field->kind, field->typeName, field->elementKind,
                                          field->elementTypeName, item, fieldAt));
        }
        return Value(std::move(fields));
    }

    const std::string& file_;
};

}  // namespace

std::shared_ptr<engine::ScriptableObject> DataAssetJson::Parse(std::string_view text,
                                                               const std::string& file) {
    EnsureRegistered();
    if (text.size() > kMaxBytes)
        throw ContentError(file, "", "larger than " + std::to_string(kMaxBytes >> 20) + " MiB");
    return DataAssetReader(file).Read(ContentJson::Parse(text, file));
}

}  // namespace stalwyn::reflect
