/*
 * Keeps the quality levels, the pipeline asset of each, the current level and the graphics default
 * in one function-local state object that both settings classes share. Changing the level stores
 * the new index and then calls the subscribed handlers. The pipeline in force is looked up on each
 * request, so a new level or asset counts from the next lookup.
 */
#include "platform/render/pipeline/QualitySettings.h"

namespace stalwyn::render {

namespace {
struct QualityState {
    std::vector<std::string> names{"Low", "Medium", "High"};
    // Runs parallel to names: SetLevels resizes both together, so an index valid for one is valid
    // for the other.
    std::vector<std::shared_ptr<PipelineAsset>> assets = std::vector<std::shared_ptr<PipelineAsset>>(3);
    int current = 2;
    // Starts at 1 because AddLevelChanged returns 0 for an empty handler.
    uint64_t nextId = 1;
    std::vector<std::pair<uint64_t, QualitySettings::ChangeHandler>> handlers;
    std::shared_ptr<PipelineAsset> defaultAsset;
};
QualityState& State() {
    static QualityState state;
    return state;
}
}  // namespace

const std::vector<std::string>& QualitySettings::names() { return State().names; }

void QualitySettings::SetLevels(std::vector<std::string> names) {
    auto& s = State();
    s.names = std::move(names);
    s.assets.resize(s.names.size());
    // Assets stay with their index, not their name. Going from three levels at current 2 to two
    // names drops the third asset and gives current 1; an empty list gives -1 here, which the next
    // line lifts to 0. No handler is called.
    if (s.current >= static_cast<int>(s.names.size())) s.current = static_cast<int>(s.names.size()) - 1;
    if (s.current < 0) s.current = 0;
}

int QualitySettings::GetQualityLevel() { return State().current; }

void QualitySettings::SetQualityLevel(int index, bool) {
    auto& s = State();
    if (index < 0 || index >= static_cast<int>(s.names.size()) || index == s.current) return;
    const int previous = s.current;
    // Stored before the handlers run, so GetQualityLevel called from one already returns the new
    // level.
    s.current = index;
    // Handlers may subscribe or leave while they run.
    const auto handlers = s.handlers;
    // Walks the copy, so a handler removed by an earlier one is still called this once.
    for (const auto& [id, handler] : handlers) handler(previous, index);
}

void QualitySettings::SetLevelPipeline(int index, std::shared_ptr<PipelineAsset> asset) {
    auto& s = State();
    if (index < 0 || index >= static_cast<int>(s.assets.size())) return;
    s.assets[static_cast<size_t>(index)] = std::move(asset);
}

std::shared_ptr<PipelineAsset> QualitySettings::LevelPipeline(int index) {
    auto& s = State();
    if (index < 0 || index >= static_cast<int>(s.assets.size())) return nullptr;
    return s.assets[static_cast<size_t>(index)];
}

uint64_t QualitySettings::AddLevelChanged(ChangeHandler handler) {
    auto& s = State();
    if (!handler) return 0;
    s.handlers.emplace_back(s.nextId, std::move(handler));
    return s.nextId++;
}

void QualitySettings::RemoveLevelChanged(uint64_t id) {
    std::erase_if(State().handlers, [id](const auto& h) { return h.first == id; });
}

void QualitySettings::Reset() {
    // Also drops the graphics default asset, which lives in the same state.
    State() = QualityState{};
    globalTextureMipmapLimit = 0;
}

std::shared_ptr<PipelineAsset> GraphicsSettings::defaultRenderPipeline() { return State().defaultAsset; }

void GraphicsSettings::setDefaultRenderPipeline(std::shared_ptr<PipelineAsset> asset) {
    State().defaultAsset = std::move(asset);
}

std::shared_ptr<PipelineAsset> GraphicsSettings::currentRenderPipeline() {
    auto level = QualitySettings::LevelPipeline(QualitySettings::GetQualityLevel());
    return level ? level : State().defaultAsset;
}

}  // namespace stalwyn::render
