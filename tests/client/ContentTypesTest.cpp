// Every content type the client registers takes every field content may set: for each component
// class with a factory and each of its writable fields, a node tree file sets the field to a value
// other than the component's own default and the loaded component reads that value back. The
// root stays inactive, so nothing wakes and the value read is the one the file set. Fields of
// asset objects (textures, materials, meshes, data) are named by `{"asset": location}` and
// resolved by a stand-in package that makes an object of the class the field expects.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <typeindex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/ClientContext.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/reflect/AssetResolver.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/ContentLoader.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/lighting/LightProbes.h"
#include "platform/render/Mesh.h"
#include "support/EngineFixture.h"

namespace stalwyn {
namespace {

using nlohmann::json;
using reflect::FieldInfo;
using reflect::TypeInfo;
using reflect::TypeRegistry;
using reflect::Value;
using reflect::ValueKind;
using reflect::ValueList;
using reflect::ValueMap;

/// Asset objects by location, as a package would hold them: each made for the field that names it.
class StandInAssets {
public:
    /// A new asset of `expected`'s class (a texture where any object fits), or null for a class
    /// no asset can be (components and nodes: references name those).
    std::shared_ptr<engine::Object> Make(const reflect::AssetClass& expected) {
        const TypeRegistry& registry = TypeRegistry::Get();
        std::shared_ptr<engine::Object> object;
        // The name is tested first because a class the registry does not know comes with an empty
        // name; such a class is told apart by its type below.
        if (!expected.name.empty() &&
            (registry.IsA(expected.name, "Component") || registry.IsA(expected.name, "Node")))
            return nullptr;
        // A registered factory comes first, so data classes need no line of their own here. The
        // typeid branches serve the engine classes that have none, and the last one gives a small
        // texture when the class has no instance test, meaning that any object fits.
        if (const TypeInfo* type = registry.Find(expected.name); type && type->factory)
            object = type->factory();
        else if (expected.type == typeid(render::Material))
            object = std::make_shared<render::Material>("Stalwyn/Character");
        else if (expected.type == typeid(render::Mesh))
            object = std::make_shared<render::Mesh>();
        else if (expected.type == typeid(render::LightProbes))
            object = std::make_shared<render::LightProbes>();
        else if (expected.type == typeid(engine::Sprite))
            object = std::make_shared<engine::Sprite>("s", std::make_shared<engine::Texture2D>(1, 1));
        else if (expected.isInstance == nullptr || expected.type == typeid(engine::Texture2D))
            object = std::make_shared<engine::Texture2D>(1, 1);
        // No branch knew the class. Nothing is stored, and the field ends up with no candidate
        // value.
        if (object == nullptr) return nullptr;
        // The map's size serves as the next number: the first object is "assets/test/a0", the
        // second "assets/test/a1". Entries are never removed one at a time, so a location cannot
        // be given twice between two calls of Clear.
        byLocation_["assets/test/a" + std::to_string(byLocation_.size())] = object;
        return object;
    }
    // Goes from object to location by comparing addresses, the reverse of Find. An object that
    // Make did not create gives an empty string.
    std::string LocationOf(const engine::Object* object) const {
        for (const auto& [location, o] : byLocation_)
            if (o.get() == object) return location;
        return {};
    }
    // Returns the very object Make stored, so the value read back can be compared by identity. An
    // unknown location throws instead of giving null, which would look like a field that was never
    // set.
    std::shared_ptr<engine::Object> Find(const std::string& location) const {
        auto it = byLocation_.find(location);
        if (it == byLocation_.end()) throw std::runtime_error("no asset '" + location + "'");
        return it->second;
    }
    // Releases the stored objects and starts the numbering again at a0.
    void Clear() { byLocation_.clear(); }

private:
    // Shares ownership, so an object stays alive from the moment a candidate is made until the
    // loader asks for it by location.
    std::map<std::string, std::shared_ptr<engine::Object>> byLocation_;
};

// One holder for the whole program, because three places must see the same objects: Candidates
// makes them, ToContent writes their locations and the test's resolver looks them up.
StandInAssets& Assets() {
    static StandInAssets assets;
    return assets;
}

/// The content form of a value (docs/CONTENT.md, "Field values").
json ToContent(const Value& v) {
    // Recurses through lists and maps. The result serves as file content, as failure text and, for
    // vector-like kinds, as the number array that Candidates shifts.
    switch (v.kind()) {
        case ValueKind::Nil:
            return nullptr;
        case ValueKind::Object: {
            const auto object = v.asObject();
            // A null object is written as JSON null, since it has no location to name.
            if (object == nullptr) return nullptr;
            return {{"asset", Assets().LocationOf(object.get())}};
        }
        case ValueKind::Bool:
            return v.asBool();
        case ValueKind::Int:
            return v.asInt();
        case ValueKind::Number:
            return v.asNumber();
        case ValueKind::String:
            return v.asString();
        case ValueKind::Bytes: {
            json out = json::array();
            for (uint8_t b : *v.get<reflect::Bytes>()) out.push_back(b);
            return out;
        }
        case ValueKind::Vector2: {
            const auto& x = *v.get<Vector2>();
            // The JSON library turns a braced list of plain numbers into an array. A list whose
            // elements are all pairs starting with a string becomes an object, which the Ray and
            // Object cases rely on.
            return {x.x, x.y};
        }
        case ValueKind::Vector3: {
            const auto& x = *v.get<Vector3>();
            return {x.x, x.y, x.z};
        }
        case ValueKind::Vector4: {
            const auto& x = *v.get<Vector4>();
            return {x.x, x.y, x.z, x.w};
        }
        case ValueKind::Color: {
            const auto& x = *v.get<Color>();
            return {x.r, x.g, x.b, x.a};
        }
        case ValueKind::Quaternion: {
            const auto& x = *v.get<Quaternion>();
            // Content order is x, y, z, w, whereas the Quaternion constructor used in
            // FromContentArray takes w first.
            return {x.x, x.y, x.z, x.w};
        }
        case ValueKind::Rect: {
            const auto& x = *v.get<Rect>();
            return {x.x, x.y, x.width, x.height};
        }
        case ValueKind::Ray: {
            const auto& x = *v.get<Ray>();
            return {{"origin", {x.origin.x, x.origin.y, x.origin.z}},
                    {"direction", {x.direction.x, x.direction.y, x.direction.z}}};
        }
        case ValueKind::List: {
            json out = json::array();
            for (const Value& e : *v.asList()) out.push_back(ToContent(e));
            return out;
        }
        case ValueKind::Map: {
            json out = json::object();
            // Nil entries are left out, not written as null, so the file does not name those
            // fields at all.
            for (const auto& [k, e] : *v.asMap())
                if (!e.isNil()) out[k] = ToContent(e);
            return out;
        }
    }
    return nullptr;
}

/// Equal as content sees them: numbers as the floats most fields store; a record `a` as the file
/// wrote it (the fields it names) matches a record `b` read back with all of its fields.
bool Same(const Value& a, const Value& b) {
    // Comes before the comparison of kinds, so two numbers are compared by value alone. The
    // tolerance grows with the value: 1.25e-4 at 0.25 and about 0.1 at 1000.
    if (a.isNumber() && b.isNumber())
        return std::fabs(a.asNumber() - b.asNumber()) <= 1e-4 * (1 + std::fabs(a.asNumber()));
    // From here on both values have the same kind, which is why the list and map pointers taken
    // from b below are used without a null check.
    if (a.kind() != b.kind()) return false;
    if (const ValueList* l = a.asList()) {
        const ValueList* r = b.asList();
        if (l->size() != r->size()) return false;
        for (size_t i = 0; i < l->size(); ++i)
            if (!Same((*l)[i], (*r)[i])) return false;
        return true;
    }
    // One-sided on purpose: a = {x: 1} matches b = {x: 1, y: 0}, but not the other way round.
    // Callers must pass the written value first and the value read back second.
    if (const ValueMap* l = a.asMap()) {
        const ValueMap* r = b.asMap();
        for (const auto& [k, e] : *l) {
            auto it = r->find(k);
            if (it == r->end() || !Same(e, it->second)) return false;
        }
        return true;
    }
    // Everything else, such as strings, bools, vectors and object references, must be exactly
    // equal.
    return a == b;
}

// Works out what to write into a field so that a successful read cannot be mistaken for the
// default. It keeps a reference to the registry, which therefore has to outlive it.
class Candidates {
public:
    explicit Candidates(const TypeRegistry& registry) : registry_(registry) {}

    /// Values of the field's kind that differ from `current`, most likely accepted first.
    std::vector<Value> For(const FieldInfo& f, const Value& current) const {
        // Unpacks the field description, because Of also calls itself for record fields and list
        // elements, and an element has no FieldInfo of its own.
        return Of(f.kind, f.typeName, f.elementKind, f.elementTypeName, current, f.namedType,
                  f.elementNamedType);
    }

private:
    // Returns the values in the order they are to be tried. An empty result means that no value
    // can be offered for this kind, and the caller then skips the field.
    std::vector<Value> Of(ValueKind kind, const std::string& typeName, ValueKind elementKind,
                          const std::string& elementTypeName, const Value& current,
                          std::type_index namedType, std::type_index elementNamedType) const {
        std::vector<Value> out;
        // Small steps come first, as they are likely to stay within a limited range. For 0.5 the
        // list is 0.75, 0.25, 0.25, 0.75, 1, 1, 0: the fixed 0.5 is dropped because it equals the
        // current value, and repeats only cost another try.
        auto numbers = [&](double now) {
            std::vector<double> n;
            for (double d : {now + 0.25, now - 0.25, 0.5, 0.25, 0.75, now * 2, 1.0, 0.0})
                if (std::fabs(d - now) > 1e-6) n.push_back(d);
            return n;
        };
        switch (kind) {
            case ValueKind::Bool:
                out.push_back(Value(!current.asBool()));
                break;
            case ValueKind::Int: {
                // An enum takes its candidates from the declared values, since current + 1 might
                // not be one of them. Other integers use the neighbours first and then small fixed
                // numbers.
                if (const reflect::EnumInfo* e = registry_.FindEnum(typeName)) {
                    for (const auto& [name, value] : e->values)
                        if (value != current.asInt()) out.push_back(Value(value));
                } else {
                    const int64_t now = current.asInt();
                    for (int64_t i : {now + 1, now - 1, int64_t{2}, int64_t{1}, int64_t{0}})
                        if (i != now) out.push_back(Value(i));
                }
                break;
            }
            case ValueKind::Number:
                for (double d : numbers(current.asNumber())) out.push_back(Value(d));
                break;
            case ValueKind::String:
                // The first candidate differs from any current text, even an empty one, which
                // becomes "x". The second is shaped like a path, for a field that does not take
                // the first.
                out.push_back(Value(current.asString() + "x"));
                out.push_back(Value(std::string("assets/res/x")));
                break;
            case ValueKind::Vector2:
            case ValueKind::Vector3:
            case ValueKind::Vector4:
            case ValueKind::Color:
            case ValueKind::Quaternion:
            case ValueKind::Rect: {
                // The six kinds share one path by way of their JSON array: shift each component,
                // then build the value again.
                json now = ToContent(current);
                for (double shift : {0.25, -0.25}) {
                    json changed = now;
                    // Limits each component to -4 to 4, so a rect width of 100 becomes 4, not
                    // 100.25. A value with every component at 4 does not change under +0.25; the
                    // comparison below drops it and -0.25 supplies 3.75.
                    for (auto& c : changed) c = std::clamp(c.get<double>() + shift, -4.0, 4.0);
                    if (changed != now) out.push_back(FromContentArray(kind, changed));
                }
                break;
            }
            case ValueKind::Map: {
                const TypeInfo* record = registry_.Find(typeName);
                // Only registered records with a current value can be varied; a free-form map
                // gives no candidates.
                if (record == nullptr || !record->isRecord || current.asMap() == nullptr) break;
                // The record with one of its fields changed, each field in turn.
                for (const auto& field : record->fields) {
                    auto it = current.asMap()->find(field.name);
                    // A field missing from the current value has nothing to differ from, so it is
                    // passed over.
                    if (it == current.asMap()->end()) continue;
                    for (const Value& v : Of(field.kind, field.typeName, field.elementKind,
                                             field.elementTypeName, it->second, field.namedType,
                                             field.elementNamedType)) {
                        // Starts from a full copy, so the other fields keep their current values
                        // and exactly one differs.
                        ValueMap changed = *current.asMap();
                        changed[field.name] = v;
                        out.push_back(Value(std::move(changed)));
                        // Leaves only the inner loop: each field adds its first candidate and the
                        // next field follows. A record with three variable fields thus gives three
                        // candidates, not every combination.
                        break;
                    }
                }
                break;
            }
            case ValueKind::List: {
                // One element more: a changed copy of the last one, or a fresh element.
                const ValueList* list = current.asList();
                if (list == nullptr) break;
                // Stays nil when the list is empty and its elements are no records; the element is
                // then derived from nil.
                Value seed;
                if (!list->empty()) {
                    seed = list->back();
                } else if (elementKind == ValueKind::Map) {
                    if (const TypeInfo* record = registry_.Find(elementTypeName);
                        record && record->isRecord) {
                        // The element is written as {} and names no field, so Same accepts
                        // whatever element is read back. What this candidate proves is that the
                        // list became one longer.
                        ValueMap defaults;  // an empty object: every field at its default
                        seed = Value(defaults);
                        ValueList longer = *list;
                        longer.push_back(seed);
                        out.push_back(Value(std::move(longer)));
                        // Leaves the switch, so the general element code below does not run for
                        // this case.
                        break;
                    }
                }
                // The element is varied like a field of its own kind. Its own element kind is
                // passed as nil, so a list of lists yields no candidate.
                for (const Value& v : Of(elementKind, elementTypeName, ValueKind::Nil, {}, seed,
                                         elementNamedType, typeid(void))) {
                    // For the integers [1, 2] the seed is 2 and the first new element is 3, which
                    // gives [1, 2, 3] here and [1, 3] from the change in place below.
                    ValueList longer = *list;
                    longer.push_back(v);
                    out.push_back(Value(std::move(longer)));
                    if (!list->empty()) {
                        // Fixed-size lists take a change in place instead.
                        ValueList same = *list;
                        same.back() = v;
                        out.push_back(Value(std::move(same)));
                    }
                    // One new element is enough; further values would only repeat the same two
                    // list shapes.
                    break;
                }
                break;
            }
            case ValueKind::Object:
                // An asset of the expected class; references to nodes: the loader tests cover them.
                if (auto asset = Assets().Make(reflect::AssetResolver::ClassFor(namedType)))
                    out.push_back(Value(std::move(asset)));
                break;
            // Kinds without a case of their own, such as Bytes and Ray, give no candidates.
            default:
                break;
        }
        return out;
    }

    // The reverse of ToContent for the number-array kinds. The array needs as many entries as the
    // kind has components, which holds because it comes from ToContent itself.
    static Value FromContentArray(ValueKind kind, const json& j) {
        auto f = [&](size_t i) { return j[i].get<float>(); };
        switch (kind) {
            case ValueKind::Vector2: return Value(Vector2(f(0), f(1)));
            case ValueKind::Vector3: return Value(Vector3(f(0), f(1), f(2)));
            case ValueKind::Vector4: return Value(Vector4(f(0), f(1), f(2), f(3)));
            case ValueKind::Color: return Value(Color{f(0), f(1), f(2), f(3)});
            case ValueKind::Quaternion: return Value(Quaternion(f(3), f(0), f(1), f(2)));
            // Stands for Rect, the only other kind that the caller passes in.
            default: return Value(Rect{f(0), f(1), f(2), f(3)});
        }
    }

    const TypeRegistry& registry_;
};

/// Writable members whose value depends on state a lone component does not have.
const std::set<std::string> kStateDependent = {
    "AudioSource.time",  // the play position within the clip: without a clip it stays 0
};

class ContentTypesTest : public test::EngineTest {};

TEST_F(ContentTypesTest, EveryWritableFieldOfEveryContentTypeReadsBackWhatTheFileSet) {
    ClientContext client;
    // The resolver is in force until the end of the test. It ignores the expected class, because
    // each location already belongs to one object made for that class.
    reflect::AssetResolver::Scope assets(
        [](const std::string& location, const reflect::AssetClass&) { return Assets().Find(location); });
    const TypeRegistry& registry = TypeRegistry::Get();
    const Candidates candidates(registry);
    std::vector<std::string> faults;
    size_t fieldsChecked = 0;
    for (const auto& type : registry.types()) {
        // Records are covered as values inside component fields, and a class without a factory
        // cannot be created from a file.
        if (type->isRecord || !type->factory || !registry.IsA(type->name, "Component")) continue;
        // A component fresh from its factory, attached to no node and never loaded. Its field
        // values are the defaults that the candidates must differ from.
        auto probe = type->factory();
        // Walks up the base classes, so inherited fields are checked again on each derived type,
        // where a different default or setter may apply. The walk ends at an unregistered base or
        // at the common engine bases.
        for (const TypeInfo* t = type.get(); t != nullptr;
             t = t->baseName.empty() ? nullptr : registry.Find(t->baseName)) {
            if (t->name == "Component" || t->name == "Object") break;
            for (const FieldInfo& f : t->fields) {
                if (f.isStatic || f.readOnly) continue;
                // The key is built from the class that declares the field, not the one being
                // loaded, so one entry also covers the derived types.
                if (kStateDependent.count(t->name + "." + f.name) != 0) continue;
                const Value current = f.get(probe.get());
                const std::vector<Value> values = candidates.For(f, current);
                // Skipped before the counter goes up, so the total in the report means fields that
                // were really tried.
                if (values.empty()) continue;
                ++fieldsChecked;
                std::string last;
                bool read = false;
                // The field passes as soon as one candidate reads back, because a setter may
                // rightly refuse or limit some of them. The text of the last failed try is kept
                // for the report.
                for (const Value& v : values) {
                    // Gives {"nodes": [{"name": "Root", "active": false, "components": [{"type":
                    // ..., "fields": {...}}]}]}, with a single field set so that a fault points to
                    // that field alone.
                    json doc = {{"nodes",
                                 {{{"name", "Root"},
                                   {"active", false},
                                   {"components",
                                    {{{"type", type->name},
                                      {"fields", {{f.name, ToContent(v)}}}}}}}}}};
                    try {
                        auto roots = reflect::ContentLoader::InstantiateText(doc.dump(), "types.json");
                        std::shared_ptr<engine::Component> component;
                        // Looks for the exact type, since the node may carry other components
                        // besides the one the file names.
                        for (const auto& c : roots.at(0)->components())
                            if (registry.TypeOf(*c) == type.get()) component = c;
                        if (component == nullptr) {
                            last = "no component after loading";
                        } else if (const Value back = f.get(component.get()); Same(v, back)) {
                            read = true;
                        } else {
                            last = "set " + ToContent(v).dump() + ", read " +
                                   ToContent(back).dump();
                        }
                        // Destroys the tree before the next candidate is loaded, so the trees of
                        // earlier tries do not pile up in the engine.
                        for (auto& root : roots) engine::Object::DestroyImmediate(root);
                    } catch (const std::exception& e) {
                        // A refused value is not yet a fault: the message is kept and the next
                        // candidate gets its turn.
                        last = e.what();
                    }
                    if (read) break;
                }
                // Faults are gathered instead of checked at once, so a single run lists every
                // field that fails, each with its last reason.
                if (!read) faults.push_back(type->name + "." + f.name + ": " + last);
            }
        }
    }
    std::ostringstream report;
    for (const auto& fault : faults) report << "\n  " << fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << fieldsChecked
                                << " fields do not read back:" << report.str();
    // Guards against passing on nothing: with an empty registry, or if no field got a candidate,
    // the fault list would be empty as well.
    EXPECT_GT(fieldsChecked, 100u);
    // The holder is static, so without this the objects would stay alive until the program ends.
    Assets().Clear();
}

}  // namespace
}  // namespace stalwyn
