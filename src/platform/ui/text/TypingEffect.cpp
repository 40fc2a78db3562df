#include "platform/ui/text/TypingEffect.h"

#include <algorithm>

#include "platform/engine/Component.h"

namespace stalwyn::ui {

namespace {
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u3000' || c == u'\u00A0'; }
}  // namespace

TypingEffect::TypingEffect(TextLayout& layout) : layout_(layout) { layout_.EnableCharPositionSupport(); }

TypingEffect::~TypingEffect() {
    *alive_ = false;
    Unsubscribe();
}

void TypingEffect::Unsubscribe() {
    if (listener_ != 0) layout_.graphics().RemoveMeshModifiedListener(listener_);
    listener_ = 0;
}

void TypingEffect::Start() {
    Unsubscribe();
    layout_.SetChanged();
    layout_.graphics().UpdateMesh();
    listener_ = layout_.graphics().AddMeshModifiedListener([this] { OnMeshModified(); });
    parsedSnapshot_ = layout_.parsedText();
    printIndex_ = 0;
    started_ = true;
    paused_ = false;
    vertIndex_ = 0;
    backup_ = layout_.graphics().mesh().vertices;
    shown_.assign(backup_.size(), Vector3(0.0f));
    layout_.graphics().SetVertices(shown_);

    int layer = 0;
    for (const auto& p : layout_.charPositions()) layer += p.vertCount;
    const int count = int(backup_.size());
    layerVertCount_ = layer;
    if (layer >= 1 && layer < count) {
        const int repeat = count / layer;
        mainLayerStart_ = count - count / repeat;
        stroke_ = repeat > 2;
        shadow_ = repeat % 2 == 0;
        strokeLayerStart_ = shadow_ ? count / repeat : 0;
        strokeDirs_ = repeat > 8 ? 8 : 4;
    } else {
        mainLayerStart_ = 0;
        stroke_ = shadow_ = false;
        strokeLayerStart_ = 0;
        strokeDirs_ = 0;
    }
}

void TypingEffect::Reveal(int n) {
    const int s = mainLayerStart_, r = vertIndex_;
    const int size = int(backup_.size());
    for (int k = s + r; k < s + r + n && k < size; ++k) shown_[size_t(k)] = backup_[size_t(k)];
    if (stroke_) {
        for (int v = strokeLayerStart_ + r; v < strokeLayerStart_ + r + n; ++v)
            for (int j = 0; j < strokeDirs_; ++j) {
                const int k = v + layerVertCount_ * j;
                if (k >= 0 && k < size) shown_[size_t(k)] = backup_[size_t(k)];
            }
    }
    if (shadow_)
        for (int k = r; k < r + n && k < size; ++k) shown_[size_t(k)] = backup_[size_t(k)];
    layout_.graphics().SetVertices(shown_);
    vertIndex_ += n;
}

bool TypingEffect::IsTypingIn() const {
    return started_ && printIndex_ < int(layout_.charPositions().size()) - 1;
}

engine::Routine TypingEffect::Print(float interval) {
    const std::shared_ptr<bool> alive = alive_;
    while (*alive && started_) {
        if (paused_) {
            co_await engine::WaitForSeconds{interval};
            continue;
        }
        if (!Print()) break;
        co_await engine::WaitForSeconds{interval};
    }
}

engine::RoutineHandle TypingEffect::PrintAll(float interval, engine::Component& host) {
    return host.StartCoroutine(Print(interval));
}

bool TypingEffect::Print() {
    if (!started_ || paused_) return false;
    const auto& positions = layout_.charPositions();
    const int closing = int(positions.size()) - 1;
    while (printIndex_ < closing) {
        const CharPosition p = positions[size_t(printIndex_++)];
        if (p.vertCount > 0) Reveal(p.vertCount);
        if (p.imgIndex > 0) return true;
        const size_t at = size_t(printIndex_ - 1);
        if (at >= parsedSnapshot_.size() || !IsSpace(parsedSnapshot_[at])) return true;
    }
    Cancel();
    return false;
}

int TypingEffect::totalTimes() {
    const auto& positions = layout_.charPositions();
    const auto& text = layout_.parsedText();
    int times = 0;
    for (size_t k = 0; k + 1 < positions.size(); ++k) {
        if (positions[k].imgIndex > 0) ++times;
        else if (k < text.size() && !IsSpace(text[k])) ++times;
    }
    return times;
}

void TypingEffect::OnMeshModified() {
    if (!started_) return;
    const auto& mesh = layout_.graphics().mesh();
    if (mesh.vertices.size() != backup_.size() || layout_.parsedText() != parsedSnapshot_) {
        Cancel();
        return;
    }
    backup_ = mesh.vertices;
    for (size_t k = 0; k < shown_.size(); ++k) {
        const Vector3& v = shown_[k];
        if (v.x * v.x + v.y * v.y + v.z * v.z >= 9.99999944e-11f) shown_[k] = backup_[k];
    }
    layout_.graphics().SetVertices(shown_);
}

void TypingEffect::Cancel() {
    if (!started_) return;
    started_ = false;
    paused_ = false;
    Unsubscribe();
    layout_.graphics().SetMeshDirty();
}

}  // namespace stalwyn::ui
