// Playables as scripts hold them: a director hands out its graph (`director.playableGraph`), the
// graph its root playables, and the sequence API changes a playable's speed. Both values are weak:
// a script may keep one past the sequence's stop (which destroys the graph); it then reads as
// invalid, and using it raises a script error.
#include <memory>

#include "platform/anim/PlayableRef.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"
#include "platform/timeline/PlayableDirector.h"
#include "sequences/SequencesLua.h"

namespace stalwyn::lua {
namespace {

using engine::PlayableGraphRef;
using engine::PlayableRef;

// A director without a graph (never played, or stopped) gives an inert graph, as a stopped
// director's graph reads as not valid.
std::shared_ptr<PlayableGraphRef> GraphOf(engine::PlayableDirector* director) {
    return std::make_shared<PlayableGraphRef>(director->playableGraph());
}

std::shared_ptr<PlayableRef> RootOf(PlayableGraphRef* graph, int index) {
    return std::make_shared<PlayableRef>(graph->GetRootPlayable(index));
}

bool GraphIsValid(PlayableGraphRef* graph) { return graph->IsValid(); }
bool PlayableIsValid(PlayableRef* playable) { return playable->IsValid(); }

void Install(lua_State* L) {
    LuaSharedClass<PlayableGraphRef>(L, "PlayableGraph")
        .Method<&GraphIsValid>("IsValid")
        .Method<&RootOf>("GetRootPlayable");
    LuaSharedClass<PlayableRef>(L, "Playable").Method<&PlayableIsValid>("IsValid");

    auto& registry = LuaClassRegistry::Of(L);
    registry.AddProperty(registry.Class("PlayableDirector"), "playableGraph",
                         &binder::SharedMethodThunk<&GraphOf>, nullptr, false);
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

void InstallPlayableLua(lua_State* L) { lua::Install(L); }

}  // namespace stalwyn
