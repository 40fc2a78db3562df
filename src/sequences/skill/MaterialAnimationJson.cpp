/*
 * Turns a clip's JSON into MaterialAnimationData, from the groups down to their properties and
 * curve lanes. Each object's key names are checked through OnlyKeys before its fields are read.
 * The path grows with every key and list index on the way down, so a failure can name the exact
 * entry. Groups and properties are filled as mutable objects and are held as const once they join
 * their parent.
 */
#include "sequences/skill/MaterialAnimationJson.h"

#include "platform/json/CheckedJson.h"
#include "sequences/skill/SkillJson.h"

namespace stalwyn {

namespace {

constexpr size_t kMaxGroups = 16;
constexpr size_t kMaxProperties = 16;

// Empty text counts as Float. Names are compared with their case, so "color" fails while "Color"
// passes.
MaterialPropertyValueType ValueType(const nlohmann::json& fields, std::string_view path) {
    const std::string name = skilljson::Text(fields, "ValueType", path);
    if (name.empty() || name == "Float") return MaterialPropertyValueType::Float;
    if (name == "Color") return MaterialPropertyValueType::Color;
    if (name == "Vector4") return MaterialPropertyValueType::Vector4;
    json::Fail(json::Key(path, "ValueType"), "expected Float, Color or Vector4");
}

std::shared_ptr<const MaterialAnimationProperty> ReadProperty(const nlohmann::json& fields, const std::string& path) {
    skilljson::OnlyKeys(fields, path, {"ShaderName", "PropertyName", "ValueType", "Curves"});
    auto property = std::make_shared<MaterialAnimationProperty>();
    property->ShaderName = skilljson::Text(fields, "ShaderName", path);
    property->PropertyName = skilljson::Text(fields, "PropertyName", path);
    // The property, its _lastValueType and its curve set all start from the same type, so they
    // agree as soon as the property is read.
    property->ValueType = property->_lastValueType = ValueType(fields, path);
    property->Curves.ValueType = property->ValueType;
    if (const auto* lanes = skilljson::List(fields, "Curves", 4, path)) {
        const std::string at = json::Key(path, "Curves");
        for (size_t i = 0; i < lanes->size(); ++i) {
            const auto& lane = (*lanes)[i];
            if (lane.is_null()) {
                // A null lane still takes its place, so later lanes keep their index: [a, null, b]
                // gives three entries, with b at index 2.
                property->Curves.Curves->emplace_back();
                continue;
            }
            // The reader of curves takes an object member: wrap the lane.
            const nlohmann::json holder = {{"lane", lane}};
            property->Curves.Curves->push_back(skilljson::Curve(holder, "lane", json::Index(at, i)));
        }
    }
    return property;
}

}  // namespace

std::shared_ptr<MaterialAnimationData> ReadMaterialAnimationData(const nlohmann::json& fields, std::string_view path) {
    skilljson::OnlyKeys(fields, path, {"Groups"});
    std::vector<std::shared_ptr<const MatAniGroupData>> groups;
    if (const auto* list = skilljson::List(fields, "Groups", kMaxGroups, path)) {
        const std::string at = json::Key(path, "Groups");
        for (size_t g = 0; g < list->size(); ++g) {
            const auto& entry = (*list)[g];
            const std::string gat = json::Index(at, g);
            skilljson::OnlyKeys(entry, gat, {"TargetRendererName", "TargetMaterialName", "Properties"});
            auto group = std::make_shared<MatAniGroupData>();
            group->TargetRendererName = skilljson::Text(entry, "TargetRendererName", gat);
            group->TargetMaterialName = skilljson::Text(entry, "TargetMaterialName", gat);
            if (const auto* props = skilljson::List(entry, "Properties", kMaxProperties, gat)) {
                const std::string pat = json::Key(gat, "Properties");
                for (size_t p = 0; p < props->size(); ++p)
                    group->Properties.push_back({ReadProperty((*props)[p], json::Index(pat, p))});
            }
            groups.push_back(std::move(group));
        }
    }
    auto data = std::make_shared<MaterialAnimationData>();
    // Set even when no group was read: the caller then gets data with an empty group list rather
    // than a null one.
    data->groups = std::make_shared<MaterialAnimationGroups>(std::move(groups));
    return data;
}

}  // namespace stalwyn
