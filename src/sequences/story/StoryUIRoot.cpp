/*
 * Turns timeline events into subtitles on the talk panel while the preview is on. A start event
 * has its id parsed and looked up in the table, and the record goes to ShowUITalk, which writes
 * the texts or, while the panel has no UI, parks the subtitle for OnPanelUICreated. Awake finds
 * the camera and panel, loads the table and leaves the preview off. Camera and panel are held
 * weakly and locked at each use, so one that is gone is skipped.
 */
#include "sequences/story/StoryUIRoot.h"

#include <charconv>
#include <stdexcept>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/text/Format.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/ui/widgets/controls/GLabel.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/textfields/GTextField.h"
#include "platform/ui/widgets/windows/UIPanel.h"
#include "sequences/story/StoryRefLuaConfigImporter.h"

namespace stalwyn {

namespace {

// A decimal integer as the subtitle events write ids: optional blanks around, an optional sign.
int32_t ParseId(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // from_chars reads a leading '-' itself but rejects '+', so the plus is dropped first: " +12 "
    // gives 12.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        throw std::invalid_argument("Value was either too large or too small for an Int32.");
    // from_chars stops at the first character it cannot use, so "12a" yields 12 with end at the
    // 'a'; comparing end with the text's end rejects it.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("Input string was not in a correct format.");
    return value;
}

void SetChildText(const ui::GComponent& ui, const char* child, const std::string& text) {
    const auto object = ui.GetChild(child);
    // A missing child, or one that is neither a text field nor a label, fails both casts and is
    // left alone.
    if (auto field = std::dynamic_pointer_cast<ui::GTextField>(object)) {
        field->setText(text);
    } else if (auto label = std::dynamic_pointer_cast<ui::GLabel>(object)) {
        label->setText(text);
    }
}

}  // namespace

void StoryUIRoot::Awake() {
    _uiRoot = node();
    if (const auto camera = node()->Find("Stage Camera")) _stageCamera = camera->GetComponent<engine::Camera>();
    if (const auto panelRoot = node()->Find("UIPanel_StoryTalk")) {
        _uiPanel_Root = panelRoot;
        _uiPanel_StoryTalk = panelRoot->GetComponent<ui::UIPanel>();
        // Active only for the rest of Awake: SetDialoguePreviewEnabled(false) below switches it
        // off again.
        panelRoot->SetActive(true);
    }
    ReloadSubtitleConfig();
    SetDialoguePreviewEnabled(false);
}

void StoryUIRoot::ReloadSubtitleConfig() {
    try {
        _subtitleDic = StoryRefLuaConfigImporter::GetLuaConfig<TimeLineSubtitleInfo>(SubtitleConfigName, subtitleSource);
    } catch (const StoryConfigError& e) {
        // Dropping the old table makes the next lookup try the read again instead of answering
        // from stale records.
        _subtitleDic.reset();
        engine::Console::LogError(e.what());
    }
}

void StoryUIRoot::SetDialoguePreviewEnabled(bool enabled) {
    _isDialoguePreviewEnabled = enabled;
    if (const auto camera = _stageCamera.lock()) camera->node()->SetActive(enabled);
    const auto panelRoot = _uiPanel_Root.lock();
    if (enabled) {
        if (panelRoot) panelRoot->SetActive(true);
        ReloadSubtitleConfig();
    } else {
        // Also clears a parked subtitle, so a UI created after the preview is off has nothing to
        // show.
        HideUITalk();
        if (panelRoot) panelRoot->SetActive(false);
    }
}

void StoryUIRoot::ShowUI(bool show) {
    if (const auto panelRoot = _uiPanel_Root.lock()) panelRoot->SetActive(show);
}

void StoryUIRoot::OnTimelineEvent(const engine::PlayableDirector& director, int op, const std::string& args) {
    if (!_isDialoguePreviewEnabled) return;
    engine::Console::Log(text::Format("TimelineEvent op:{0} argstr:{1}", op, args));
    if (!director.playableAsset()) return;
    if (op == OP_EndSubtitle) {
        HideUITalk();
    } else if (op == OP_StartSubtitle) {
        const std::string_view all(args);
        // "12,abc" gives "12"; without a comma find returns npos and substr takes the whole text.
        const int32_t id = ParseId(all.substr(0, all.find(',')));
        std::optional<TimeLineSubtitleInfo> subtitle;
        if (TryGetSubtitleInfo(id, subtitle)) ShowUITalk(*subtitle);
    }
}

bool StoryUIRoot::TryGetSubtitleInfo(int32_t id, std::optional<TimeLineSubtitleInfo>& subtitle) {
    subtitle.reset();
    // An unknown id reads the table once more, so records added since the last read are found; an
    // id that stays unknown costs a full read per request. A failed read leaves no table, hence
    // the second test below.
    if (!_subtitleDic || _subtitleDic->count(id) == 0) ReloadSubtitleConfig();
    if (_subtitleDic) {
        if (const auto found = _subtitleDic->find(id); found != _subtitleDic->end()) {
            subtitle = found->second;
            return true;
        }
    }
    engine::Console::LogError(text::Format("未找到字幕配置：{0}", id));
    return false;
}

std::shared_ptr<ui::GComponent> StoryUIRoot::GetStoryTalkUI() const {
    const auto panel = _uiPanel_StoryTalk.lock();
    if (!panel || !panel->contentCreated()) return nullptr;
    return panel->ui();
}

void StoryUIRoot::ShowUITalk(const TimeLineSubtitleInfo& subtitle) {
    if (!_isDialoguePreviewEnabled) return;
    ShowUI(true);
    engine::Console::Log("Subtitle:" + subtitle.speaker + ":" + subtitle.content);
    if (const auto panelRoot = _uiPanel_Root.lock(); panelRoot && !panelRoot->activeSelf()) panelRoot->SetActive(true);
    const auto ui = GetStoryTalkUI();
    if (!ui) {
        // Only the latest subtitle waits; a newer one replaces it.
        _pendingSubtitleInfo = subtitle;
        return;
    }
    _pendingSubtitleInfo.reset();
    ui->setVisible(true);
    SetChildText(*ui, "text_title", subtitle.speaker);
    SetChildText(*ui, "text_dialog", subtitle.content);
}

void StoryUIRoot::HideUITalk() {
    _pendingSubtitleInfo.reset();
    const auto ui = GetStoryTalkUI();
    if (!ui) return;
    ui->setVisible(false);
    SetChildText(*ui, "text_title", "");
    SetChildText(*ui, "text_dialog", "");
}

void StoryUIRoot::OnPanelUICreated() {
    if (!_pendingSubtitleInfo) return;
    // Copied because ShowUITalk takes a reference and itself resets or overwrites the pending
    // slot; passing the slot's own content would leave it reading a destroyed subtitle.
    const TimeLineSubtitleInfo subtitle = *_pendingSubtitleInfo;
    _pendingSubtitleInfo.reset();
    ShowUITalk(subtitle);
}

void RegisterStoryUIRootType() {
    // Everything it holds is found below its node or loaded when it wakes.
    reflect::Class<StoryUIRoot>("StoryUIRoot").Base<engine::Component>();
}

}  // namespace stalwyn
