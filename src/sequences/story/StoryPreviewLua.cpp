// Script binding of the story preview: DebugStaticFunctions.PreviewStory(location [, configFolder])
// opens the packaged story at `location` with its Lua configuration read from the package folder
// `configFolder` (default: the game's configuration folder in the package) and answers the
// preview's root node; a story or configuration that is refused raises an error with the reason.
#include <optional>
#include <string>

#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"
#include "sequences/story/StoryPreview.h"
#include "sequences/story/StoryPreviewLua.h"

namespace stalwyn {

namespace {

struct StoryPreviewDebug {
    static constexpr const char* kDefaultConfigFolder = "assets/res/luacode/app/config/config/";

    static std::shared_ptr<engine::Node> PreviewStory(const std::string& location,
                                                      const std::optional<std::string>& configFolder) {
        return StoryPreview::Open(location, configFolder.value_or(kDefaultConfigFolder));
    }
};

}  // namespace

void InstallStoryPreviewLua(lua_State* L) {
    lua::LuaClass<StoryPreviewDebug>(L, "DebugStaticFunctions")
        .Function<&StoryPreviewDebug::PreviewStory>("PreviewStory");
}

}  // namespace stalwyn
