/*
 * Supplies the non-template half of the Value conversions: error text that pinpoints the failing
 * spot, range checks, and copying between registered records and Maps. Conversions hand a chain of
 * Where links downwards, and it becomes text only when something throws. Records are reached
 * through their TypeInfo, so a record type must be in the registry before a Map can be turned into
 * it.
 */
#include "platform/reflect/ValueTraits.h"

#include <iomanip>
#include <sstream>

namespace stalwyn::reflect {

std::string Where::Describe() const {
    // Builds the path from the outermost link inwards: element 3 of a list inside field "sizes" of
    // owner "Grid" reads "Grid.sizes[3]".
    if (outer != nullptr)
        return outer->Describe() +
               (element >= 0 ? "[" + std::to_string(element) + "]" : "." + std::string(key));
    std::string text(owner);
    if (!member.empty()) text += (text.empty() ? "" : ".") + std::string(member);
    if (argument > 0) text += " argument " + std::to_string(argument);
    return text;
}

std::string DescribeObject(const engine::Object& object) {
    const TypeInfo* type = TypeRegistry::Get().TypeOf(object);
    return type ? type->name : "Object";
}

void ThrowAt(const Where& where, const std::string& problem) {
    throw ReflectError(where.Describe() + ": " + problem);
}

void CheckWithin(const Where& where, const Value& v, double lo, double hi) {
    if (!v.isNumber()) return;
    const double d = v.asNumber();
    // Written as a test for being inside, so NaN, which fails both comparisons, goes on to the
    // error.
    if (d >= lo && d <= hi) return;
    std::ostringstream problem;
    problem << "expected a number from " << lo << " to " << hi << ", got ";
    if (v.kind() == ValueKind::Int)
        problem << v.asInt();
    else
        problem << std::setprecision(9) << d;
    ThrowAt(where, problem.str());
}

void ThrowWrongKind(const Where& where, std::string_view expected, const Value& got) {
    std::string actual = ToString(got.kind());
    // A non-null object is reported by its class name; a null one keeps the plain "Object".
    if (auto object = got.asObject()) actual = DescribeObject(*object);
    ThrowAt(where, "expected " + std::string(expected) + ", got " + actual);
}

namespace detail {

const TypeInfo& RecordType(std::type_index type, const Where& where) {
    const TypeInfo* info = TypeRegistry::Get().Find(type);
    // ThrowAt does not return, so the dereference below is reached only with a valid record type.
    if (info == nullptr || !info->isRecord)
        ThrowAt(where, std::string("the record type ") + type.name() + " is not registered");
    return *info;
}

void FillRecord(const TypeInfo& type, void* record, const Value& value, const Where& where) {
    const ValueMap* map = value.asMap();
    if (map == nullptr) ThrowWrongKind(where, "Map (" + type.name + ")", value);
    // Fields are set one by one in key order, so a throw midway leaves the earlier ones already
    // written to the record.
    for (const auto& [key, item] : *map) {
        const FieldInfo* field = type.FindField(key);
        if (field == nullptr) ThrowAt(where, type.name + " has no field '" + key + "'");
        field->setRecord(record, item, where.Field(field->name));
    }
}

Value RecordToValue(const TypeInfo& type, const void* record) {
    ValueMap map;
    for (const auto& field : type.fields) map.emplace(field.name, field.getRecord(record));
    return Value(std::move(map));
}

}  // namespace detail

}  // namespace stalwyn::reflect
