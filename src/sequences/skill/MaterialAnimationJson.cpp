#include "sequences/skill/MaterialAnimationJson.h"

#include "platform/json/CheckedJson.h"
#include "sequences/skill/SkillClipJson.h"

namespace stalwyn {

namespace {

constexpr size_t kMaxGroups = 16;
constexpr size_t kMaxProperties = 16;

MaterialPropertyValueType ValueType(const nlohmann::json& fields, std::string_view path) {
    const std::string name = skill_json::Text(fields, "ValueType", path);
    if (name.empty() || name == "Float") return MaterialPropertyValueType::Float;
    if (name == "Color") return MaterialPropertyValueType::Color;
    if (name == "Vector4") return MaterialPropertyValueType::Vector4;
    json::Fail(json::Key(path, "ValueType"), "expected Float, Color or Vector4");
}

std::shared_ptr<const MaterialAnimationProperty> ReadProperty(const nlohmann::json& fields, const std::string& path) {
    skill_json::OnlyKeys(fields, path, {"ShaderName", "PropertyName", "ValueType", "Curves"});
    auto property = std::make_shared<MaterialAnimationProperty>();
    property->ShaderName = skill_json::Text(fields, "ShaderName", path);
    property->PropertyName = skill_json::Text(fields, "PropertyName", path);
    property->ValueType = property->_lastValueType = ValueType(fields, path);
    property->Curves.ValueType = property->ValueType;
    if (const auto* lanes = skill_json::List(fields, "Curves", path, 4)) {
        const std::string at = json::Key(path, "Curves");
        for (size_t i = 0; i < lanes->size(); ++i) {
            const auto& lane = (*lanes)[i];
            if (lane.is_null()) {
                property->Curves.Curves->emplace_back();
                continue;
            }
            // The reader of curves takes an object member: wrap the lane.
            const nlohmann::json holder = {{"lane", lane}};
            property->Curves.Curves->push_back(skill_json::Curve(holder, "lane", json::Index(at, i)));
        }
    }
    return property;
}

}  // namespace

std::shared_ptr<MaterialAnimationData> ReadMaterialAnimationData(const nlohmann::json& fields, std::string_view path) {
    skill_json::OnlyKeys(fields, path, {"Groups"});
    std::vector<std::shared_ptr<const MatAniGroupData>> groups;
    if (const auto* list = skill_json::List(fields, "Groups", path, kMaxGroups)) {
        const std::string at = json::Key(path, "Groups");
        for (size_t g = 0; g < list->size(); ++g) {
            const auto& entry = (*list)[g];
            const std::string gat = json::Index(at, g);
            skill_json::OnlyKeys(entry, gat, {"TargetRendererName", "TargetMaterialName", "Properties"});
            auto group = std::make_shared<MatAniGroupData>();
            group->TargetRendererName = skill_json::Text(entry, "TargetRendererName", gat);
            group->TargetMaterialName = skill_json::Text(entry, "TargetMaterialName", gat);
            if (const auto* props = skill_json::List(entry, "Properties", gat, kMaxProperties)) {
                const std::string pat = json::Key(gat, "Properties");
                for (size_t p = 0; p < props->size(); ++p)
                    group->Properties.push_back({ReadProperty((*props)[p], json::Index(pat, p))});
            }
            groups.push_back(std::move(group));
        }
    }
    auto data = std::make_shared<MaterialAnimationData>();
    data->groups = std::make_shared<MaterialAnimationGroups>(std::move(groups));
    return data;
}

}  // namespace stalwyn
