#pragma once
// The editor-window services the story and skill tools call. The client has no editor window,
// so each does nothing and answers "no".
#include <memory>
#include <string_view>

namespace stalwyn::engine {
class Node;
class Object;
}

namespace stalwyn {

class TimelineEditorUtility {
public:
    static void RefreshTimelineWindow() {}
    static void ReloadRefreshData() {}
    static void SetControlPlayableAssetSource(const std::shared_ptr<engine::Object>& /*controlAsset*/,
                                              const std::shared_ptr<engine::Node>& /*source*/) {}
    static bool SaveOtherTemplateAssetHandler(const std::shared_ptr<engine::Node>& /*overlayEffect*/,
                                              std::string_view /*newPath*/) {
        return false;
    }
    /// The scene node bound to the track the editor window shows: none here.
    static std::shared_ptr<engine::Node> GetBoundSceneNode() { return nullptr; }
};

}  // namespace stalwyn
