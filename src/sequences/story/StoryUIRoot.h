#pragma once
// The story editor's subtitle preview: the UI root that carries the talk panel and the stage
// camera. Sequence events start and end subtitles, which come from the game's subtitle table
// read through the configuration importer. A subtitle asked for before the panel has made its
// UI waits until the panel reports it (OnPanelUICreated).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "sequences/story/StoryRef.h"
#include "sequences/story/StoryRefLuaConfigImporter.h"

namespace stalwyn::engine {
class Camera;
class PlayableDirector;
}  // namespace stalwyn::engine

namespace stalwyn::ui {
class GComponent;
class UIPanel;
}  // namespace stalwyn::ui

namespace stalwyn {

class StoryUIRoot : public engine::Component {
public:
    static constexpr const char* SubtitleConfigName = "cfg_timeLineSubtitle";
    static constexpr int OP_StartSubtitle = 1;
    static constexpr int OP_EndSubtitle = 0;

    StoryUIRoot() : Component("StoryUIRoot") {}

    /// Reads the subtitle table again; a table that cannot be read is logged and leaves none.
    void ReloadSubtitleConfig();
    void SetDialoguePreviewEnabled(bool enabled);
    void ShowUI(bool show);
    /// Op 1 shows the subtitle whose id leads `args` (before the first ','), op 0 hides the
    /// talk. Throws std::invalid_argument when op 1's id is not a decimal integer.
    void OnTimelineEvent(const engine::PlayableDirector& director, int op, const std::string& args);
    bool TryGetSubtitleInfo(int32_t id, std::optional<TimeLineSubtitleInfo>& subtitle);
    void ShowUITalk(const TimeLineSubtitleInfo& subtitle);
    void HideUITalk();
    /// The panel's UI once it is made; none before.
    std::shared_ptr<ui::GComponent> GetStoryTalkUI() const;
    void OnPanelUICreated();

    bool isDialoguePreviewEnabled() const { return _isDialoguePreviewEnabled; }
    const std::optional<TimeLineSubtitleInfo>& pendingSubtitle() const { return _pendingSubtitleInfo; }

    /// Where the subtitle table is read from (the working copy unless it names a package
    /// folder); set it before the node first becomes active.
    StoryConfigLimits subtitleSource;

    engine::Node* _uiRoot = nullptr;
    std::weak_ptr<engine::Node> _uiPanel_Root;
    std::weak_ptr<ui::UIPanel> _uiPanel_StoryTalk;
    std::weak_ptr<engine::Camera> _stageCamera;
    std::optional<std::map<int32_t, TimeLineSubtitleInfo>> _subtitleDic;
    std::optional<TimeLineSubtitleInfo> _pendingSubtitleInfo;
    bool _isDialoguePreviewEnabled = false;

protected:
    void Awake() override;

private:
    void SetTexts(const std::string& title, const std::string& dialog) const;
};

/// Registers the subtitle preview for content (no fields).
void RegisterStoryUIRootType();

}  // namespace stalwyn
