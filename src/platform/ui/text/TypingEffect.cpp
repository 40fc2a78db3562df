/*
 * Types a laid-out text by zeroing the vertices of its meshes and copying them back step by step.
 * Start forces a build, snapshots the layout, backs up each mesh and works out its layers. Print
 * then walks the character positions and calls Reveal, which writes from the backup into shown_
 * and on to the mesh. Mesh listeners lead to OnMeshModified, which carries progress over to an
 * equivalent rebuild or cancels. The vertex cursor of each mesh only moves forward, so positions
 * must be printed in order.
 */
#include "platform/ui/text/TypingEffect.h"

#include <algorithm>

#include "platform/engine/Component.h"

namespace stalwyn::ui {

namespace {
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u3000' || c == u'\u00A0'; }
// Hidden vertices are exactly zero, so a length of about 1e-5 or more counts as revealed.
bool Shown(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z >= 9.99999944e-11f; }
}  // namespace

TypingEffect::TypingEffect(TextLayout& layout) : layout_(layout) { layout_.EnableCharPositionSupport(); }

TypingEffect::~TypingEffect() {
    *alive_ = false;
    Unsubscribe();
}

MeshGraphics& TypingEffect::MeshAt(size_t m) {
    return m == 0 ? layout_.graphics() : layout_.GetSubTextField(m - 1).graphics();
}

void TypingEffect::Subscribe(int subMeshCount) {
    // The bound is inclusive because index 0 is the main mesh: two sub-meshes give three
    // subscriptions.
    for (int m = 0; m <= subMeshCount; ++m) {
        MeshGraphics& g = MeshAt(size_t(m));
        subscriptions_.emplace_back(&g, g.AddMeshModifiedListener([this] { OnMeshModified(); }));
    }
}

void TypingEffect::Unsubscribe() {
    // Sub text fields live as long as the layout, so the remembered graphics stay valid.
    for (auto& [graphics, id] : subscriptions_) graphics->RemoveMeshModifiedListener(id);
    subscriptions_.clear();
}

void TypingEffect::Start() {
    // Listeners of an earlier run must go before the forced rebuild, or OnMeshModified would
    // compare it with old snapshots. New ones are added only after UpdateMesh.
    Unsubscribe();
    layout_.SetChanged();
    layout_.SetMeshDirty();
    layout_.UpdateMesh();
    const int active = layout_.activeSubMeshCount();
    Subscribe(active);

    parsedTextSnapshot_ = layout_.parsedText();
    charMappingSnapshot_.clear();
    for (const auto& p : layout_.charPositions()) charMappingSnapshot_.push_back(CharMappingSnapshot::Of(p));
    batchKeySnapshot_.clear();
    for (int k = 0; k < active; ++k) batchKeySnapshot_.push_back(layout_.GetSubTextField(size_t(k)).batchKey());

    // Images come back one by one as their steps print.
    layout_.SetImagesVisible(false);
    imagesShown_ = 0;
    printIndex_ = 0;
    started_ = true;
    paused_ = false;
    meshes_.assign(size_t(active) + 1, MeshState{});
    // Lists beyond the current mesh count are kept for later runs; loops therefore go by
    // meshes_.size(), not shown_.size().
    if (shown_.size() < meshes_.size()) shown_.resize(meshes_.size());

    for (size_t m = 0; m < meshes_.size(); ++m) {
        MeshState& s = meshes_[m];
        MeshGraphics& g = MeshAt(m);
        s.backup = g.mesh().vertices;
        s.rebuildCount = g.rebuildCount();
        auto& shown = shown_[m];
        if (shown.size() != s.backup.size()) shown.assign(s.backup.size(), Vector3(0.0f));
        else std::fill(shown.begin(), shown.end(), Vector3(0.0f));
        // With all vertices at one point the triangles have no area, so nothing is drawn while the
        // mesh keeps its vertex count.
        g.SetVertices(shown);

        int layer = 0;
        if (m == 0) {
            for (const auto& p : layout_.charPositions()) layer += std::max<int>(0, p.vertCount);
        } else {
            for (const auto& c : layout_.GetSubTextField(m - 1).toRendererChars()) layer += std::max<int>(0, c.vertCount);
        }
        const int count = int(s.backup.size());
        s.layerVertCount = layer;
        // The layers are derived from how often the glyph layer fits into the mesh. With 40 glyph
        // vertices and 240 in total, repeat is 6: glyphs start at 200, the even repeat means a
        // shadow at 0, and four outline copies start at 40. A repeat of 5 has outlines from 0 and
        // no shadow; a repeat of 2 has only a shadow. If the layer is empty or fills the mesh, the
        // defaults treat it as a single layer.
        if (layer >= 1 && layer < count) {
            const int repeat = count / layer;
            s.mainLayerStart = count - count / repeat;
            s.stroke = repeat > 2;
            s.shadow = repeat % 2 == 0;
            s.strokeLayerStart = s.shadow ? count / repeat : 0;
            s.strokeDirs = repeat > 8 ? 8 : 4;
        }
    }
}

void TypingEffect::Reveal(size_t m, int n) {
    if (m >= meshes_.size() || n <= 0) return;
    MeshState& s = meshes_[m];
    auto& shown = shown_[m];
    MeshGraphics& g = MeshAt(m);
    const int size = int(std::min(s.backup.size(), shown.size()));
    // Copies [from, from + n) clipped to the arrays and hands that range to the mesh.
    auto copy = [&](int from) {
        const int a = std::clamp(from, 0, size), b = std::clamp(from + n, 0, size);
        if (b <= a) return;
        std::copy(s.backup.begin() + a, s.backup.begin() + b, shown.begin() + a);
        g.SetVertexRange(shown, size_t(a), size_t(b - a));
    };
    // Continuing the 240-vertex example, vertIndex 8 and n 4 copy four vertices each at 208
    // (glyph), 48, 88, 128 and 168 (outlines) and 8 (shadow).
    copy(s.mainLayerStart + s.vertIndex);
    if (s.stroke)
        for (int j = 0; j < s.strokeDirs; ++j) copy(s.strokeLayerStart + s.vertIndex + s.layerVertCount * j);
    if (s.shadow) copy(s.vertIndex);
    // Advances even when a copy was clipped, so later characters keep their offsets.
    s.vertIndex += n;
}

bool TypingEffect::IsTypingIn() const {
    // The last position is a closing one that is never printed: with five positions, typing is
    // over once printIndex_ reaches 4.
    return started_ && printIndex_ < int(layout_.charPositions().size()) - 1;
}

engine::Routine TypingEffect::Print(float interval) {
    // The routine holds its own reference to the flag, which the destructor sets to false. After
    // each wait the flag is tested before started_, so a destroyed effect's members are not read.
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
        // The index moves on before the work, which is why the white-space test below looks at
        // printIndex_ - 1.
        const CharPosition p = positions[size_t(printIndex_++)];
        if (p.vertCount > 0 || p.subIndex >= 1) {
            int count = p.vertCount;
            // For a glyph in a sub-mesh the count comes from that mesh's own entry, not from the
            // position. An entry that cannot be found reveals nothing, and the step goes on.
            if (p.subIndex >= 1) {
                count = 0;
                if (size_t(p.subIndex) < meshes_.size()) {
                    const auto& entries = layout_.GetSubTextField(size_t(p.subIndex) - 1).toRendererChars();
                    if (p.subCharIndex >= 0 && size_t(p.subCharIndex) < entries.size())
                        count = entries[size_t(p.subCharIndex)].vertCount;
                }
            }
            if (count >= 1) Reveal(size_t(p.subIndex), count);
        }
        if (p.drawLineSubIndex >= 1 && p.drawLineCount != 0) {
            if (size_t(p.drawLineSubIndex) >= meshes_.size()) {
                Cancel();
                return false;
            }
            const auto& entries = layout_.GetSubTextField(size_t(p.drawLineSubIndex) - 1).toRendererChars();
            // The sum is taken in 64 bits, so a large start index cannot overflow before the range
            // check.
            const int64_t start = p.drawLineSubStartCharIndex, end = start + p.drawLineCount;
            if (start < 0 || end > int64_t(entries.size())) {
                Cancel();
                return false;
            }
            for (int64_t e = start; e < end; ++e)
                if (entries[size_t(e)].vertCount >= 1) Reveal(size_t(p.drawLineSubIndex), entries[size_t(e)].vertCount);
        }
        // imgIndex counts from 1, with 0 meaning no image. An image is a full step of its own, so
        // the white-space test is skipped.
        if (p.imgIndex > 0) {
            layout_.SetImageVisible(size_t(p.imgIndex) - 1, true);
            imagesShown_ = std::max(imagesShown_, int(p.imgIndex));
            return true;
        }
        // White space keeps the loop going: for "a b" the first step shows "a", the second passes
        // the space and shows "b". An index beyond the parsed text counts as visible.
        const size_t at = size_t(printIndex_ - 1);
        if (at >= parsedTextSnapshot_.size() || !IsSpace(parsedTextSnapshot_[at])) return true;
    }
    Cancel();
    return false;
}

int TypingEffect::totalTimes() {
    const auto& positions = layout_.charPositions();
    const auto& text = layout_.parsedText();
    int times = 0;
    // Written as k + 1 < size so that the closing position is left out and an empty list does not
    // wrap around.
    for (size_t k = 0; k + 1 < positions.size(); ++k) {
        if (positions[k].imgIndex > 0) ++times;
        else if (k < text.size() && !IsSpace(text[k])) ++times;
    }
    return times;
}

bool TypingEffect::MappingMatches() {
    // The mesh count is compared first because the later loops index sub text fields and shown_ by
    // the counts taken at the start.
    if (meshes_.size() != size_t(layout_.activeSubMeshCount()) + 1 || shown_.size() < meshes_.size()) return false;
    if (layout_.parsedText() != parsedTextSnapshot_) return false;
    const auto& positions = layout_.charPositions();
    if (positions.size() != charMappingSnapshot_.size()) return false;
    for (size_t k = 0; k < positions.size(); ++k)
        if (!charMappingSnapshot_[k].Matches(positions[k])) return false;
    for (size_t k = 0; k < batchKeySnapshot_.size(); ++k)
        if (!layout_.GetSubTextField(k).batchKey().Equals(batchKeySnapshot_[k])) return false;
    for (size_t m = 0; m < meshes_.size(); ++m)
        if (MeshAt(m).mesh().vertices.size() != meshes_[m].backup.size()) return false;
    return true;
}

void TypingEffect::OnMeshModified() {
    if (!started_) return;
    if (!MappingMatches()) {
        Cancel();
        return;
    }
    // A text field rebuilds its sub-meshes inside its own rebuild, so a notification may come
    // while another mesh is still being filled: only meshes rebuilt since their backup take part.
    for (size_t m = 0; m < meshes_.size(); ++m) {
        MeshGraphics& g = MeshAt(m);
        // A mesh that was not rebuilt still holds the partly zeroed vertices; backing it up would
        // lose the hidden characters for good.
        if (g.rebuildCount() == meshes_[m].rebuildCount) continue;
        meshes_[m].rebuildCount = g.rebuildCount();
        meshes_[m].backup = g.mesh().vertices;
        auto& shown = shown_[m];
        // Revealed vertices take their new places and zero ones stay hidden. MappingMatches has
        // already ensured that both arrays have equal length.
        for (size_t k = 0; k < shown.size(); ++k)
            if (Shown(shown[k])) shown[k] = meshes_[m].backup[k];
        g.SetVertices(shown);
    }
    // The rebuild showed every image again: only those already printed stay.
    const auto& images = layout_.images();
    // With imagesShown_ at 2, images 0 and 1 stay visible and the rest are hidden again.
    for (size_t k = 0; k < images.size(); ++k) layout_.SetImageVisible(k, int(k) < imagesShown_);
}

void TypingEffect::Cancel() {
    if (!started_) return;
    // The run is ended and the listeners removed before the mesh is marked dirty, so the rebuild
    // that brings back the full text is not treated as part of typing.
    started_ = false;
    paused_ = false;
    Unsubscribe();
    layout_.SetImagesVisible(true);
    layout_.SetMeshDirty();
}

}  // namespace stalwyn::ui
