#pragma once
// The character-effect members of the scripts' template library (`TemplateStaticFunctions`):
// effect templates that drive the material effects of characters, found, added and cleared on
// instances. The character layer registers them into that class, which the Lua host's library
// opens, so the scripts see one class.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Node.h"

namespace stalwyn {

class CharacterEffectControl;

class CharacterEffectFunctions {
public:
    using NodePtr = std::shared_ptr<engine::Node>;
    /// An animation event as the scripts take it: (float, int, text, object parameter).
    using EffectEventCall = std::function<void(float, int, const std::string&,
                                               const std::shared_ptr<engine::Object>&)>;

    /// The first controller on the node or its active descendants; a null node is an error.
    static std::shared_ptr<CharacterEffectControl> GetCharacterEffectControl(const NodePtr& node);

    /// Instances the template (null when it cannot be loaded). A timeline template reports its
    /// end: `call` gets (0, 0, "end", null) whenever the director stops; any other template
    /// hands its animation events to `call`. The first character-effect controller of the
    /// instance takes `obj` as a character.
    static NodePtr addCharacterEffectControl(const std::string& ab, const std::string& name,
                                             const NodePtr& obj, EffectEventCall call);

    /// Every character-effect controller on the node and its active descendants puts back its
    /// characters' materials and forgets them. A null node is an error.
    static void ClearParticleCharacterEffect(const std::shared_ptr<engine::Node>& par);
};

}  // namespace stalwyn
