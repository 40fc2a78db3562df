#pragma once
// The material-override track of skills: while a clip plays, material slots of renderers found
// by path below the target node take the clip's materials; at the clip's end every changed
// renderer gets the material array it had before the clip's first change back.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "sequences/skill/DTBaseClipAsset.h"

namespace stalwyn {

struct MaterialOverrideBinding {
    /// Below the target node ("" for the node itself).
    std::string rendererPath;
    int32_t materialIndex = 0;
    std::shared_ptr<render::Material> newMaterial;
};

class MaterialOverrideBehaviour : public DTBaseBehaviour {
public:
    std::weak_ptr<engine::Node> targetObject;
    std::vector<MaterialOverrideBinding> bindings;
    /// Renderers changed by this play, with the arrays they had before.
    std::map<std::weak_ptr<render::Renderer>, std::vector<std::shared_ptr<render::Material>>,
             std::owner_less<std::weak_ptr<render::Renderer>>>
        originalMaterials;

protected:
    void OnStart(engine::Object* binding) override;
    void OnStop(engine::Object* binding) override;

private:
    static std::shared_ptr<render::Renderer> FindRenderer(engine::Node* root, const std::string& path);
};

class MaterialOverrideClip : public DTBaseClipAsset<MaterialOverrideBehaviour> {
public:
    std::vector<MaterialOverrideBinding> bindings;
    /// Set by code; without it the track's bound node is the target.
    std::weak_ptr<engine::Node> targetObject;
    std::string targetName;  // not used

    double duration() const override { return 0.5; }
    std::string ExportLua() const { return {}; }
    /// Registers the track kind "MaterialOverrideTrack" (idempotent).
    static void RegisterTrack();
};

}  // namespace stalwyn
