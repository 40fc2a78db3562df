#pragma once
// Material effects of an effect template on the characters it is bound to. Binding a character
// backs up every controllable material of its renderers, so whatever the effect writes can be
// taken back when the effect lets the character go. A character bound by two users stays bound
// until both let it go.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace stalwyn {

class CharacterEffectControl : public engine::Component {
public:
    /// Every effect group.
    static constexpr uint32_t kAllGroups = 0x3ffff;
    /// FX lighting, damaged colour and depth fog: all a blacklisted renderer takes.
    static constexpr uint32_t kBlacklistedGroups = 0x18200;
    static constexpr const char* _CHARACTERDEPTHFOG_ON_ID = "_CHARACTERDEPTHFOG_ON";

    /// One material slot as it was when the character was bound.
    struct MaterialData {
        bool CtrlAble = false;
        /// Shader, properties, keywords and queue of the slot's material; null unless CtrlAble.
        std::shared_ptr<render::Material> backup;
    };

    struct RenderData {
        std::shared_ptr<render::Renderer> _render;
        uint32_t propFlags = kAllGroups;
        std::vector<MaterialData> MaterialDatas;
        std::vector<std::shared_ptr<render::Material>> materials;
    };

    struct MaterialContainer {
        std::vector<RenderData> renderDatas;
        int32_t _count = 1;
        uint32_t propFlags = kAllGroups;
    };

    CharacterEffectControl() : Component("CharacterEffectControl") {}

    /// Binds `go` (its active renderers) or, when bound already, only counts the extra user.
    /// Renderers whose lower-cased name contains a lower-cased entry of `blacklist` take the
    /// reduced group set. A null node binds nothing.
    void AddCharacter(const std::shared_ptr<engine::Node>& go,
                      const std::vector<std::string>& blacklist = {});
    /// Puts back every bound character's backed-up materials and forgets them all.
    void ClearAllCharacter();

    /// The character shaders this controller knows how to drive.
    static bool IsCtrlAbleMat(const render::Material* material);

    /// The binding of `go`, or null.
    const MaterialContainer* FindContainer(const engine::Node* go) const;
    size_t characterCount() const { return _materialContainers.size(); }

private:
    static MaterialContainer BuildContainer(const engine::Node& go,
                                            const std::vector<std::string>& blacklist);
    static bool NameInBlackList(const std::string& lowerName,
                                const std::vector<std::string>& blacklist);
    static void RestoreAllMaterial(MaterialContainer& container);
    static void RestoreMaterial(RenderData& data);

    /// In binding order; the node is held so a destroyed character still matches its entry.
    std::vector<std::pair<std::shared_ptr<engine::Node>, MaterialContainer>> _materialContainers;
};

}  // namespace stalwyn
