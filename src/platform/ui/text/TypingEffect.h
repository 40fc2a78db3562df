#pragma once
// The toolkit's typing effect: builds a text once, hides every vertex and then shows one visible
// character per step (white space is shown together with the next visible character).
//
// A text field draws into several meshes: mesh 0 is its main mesh, mesh k >= 1 the mesh of sub
// text field k - 1 (a fallback glyph batch or a line-overlay batch). Each character position says
// which mesh holds its glyph and which holds its underline and strikethrough overlays; a step
// reveals the glyph in its mesh and its overlays together with it. A mesh may carry shadow and
// outline copies in front of its glyph layer (shadow, outlines, glyphs); a step reveals the
// character in every layer. A rebuild that keeps the layout (same parsed text, same mapping, same
// batches and vertex counts) moves the revealed vertices to their new places; any other rebuild
// cancels typing and the full text shows again. The text's images are hidden at the start and
// each shows at its own step; the end of typing shows them all. Every range is checked against its arrays.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/ui/text/MeshGraphics.h"
#include "platform/ui/text/TextFallbackBatch.h"
#include "platform/ui/text/TextLayout.h"

namespace stalwyn::engine {
class Component;
}

namespace stalwyn::ui {

class TypingEffect {
public:
    /// What a character position maps to when typing starts.
    struct CharMappingSnapshot {
        int16_t vertCount = 0;
        int16_t subIndex = 0;
        int32_t subCharIndex = 0;
        int16_t drawLineSubIndex = 0;
        int32_t drawLineSubStartCharIndex = 0;
        uint8_t drawLineCount = 0;

        static CharMappingSnapshot Of(const CharPosition& p) {
            return {p.vertCount, p.subIndex, p.subCharIndex, p.drawLineSubIndex, p.drawLineSubStartCharIndex, p.drawLineCount};
        }
        bool Matches(const CharPosition& p) const {
            return vertCount == p.vertCount && subIndex == p.subIndex && subCharIndex == p.subCharIndex &&
                   drawLineSubIndex == p.drawLineSubIndex && drawLineSubStartCharIndex == p.drawLineSubStartCharIndex &&
                   drawLineCount == p.drawLineCount;
        }
    };

    explicit TypingEffect(TextLayout& layout);
    ~TypingEffect();
    TypingEffect(const TypingEffect&) = delete;
    TypingEffect& operator=(const TypingEffect&) = delete;

    void Start();
    /// One step; true when something visible was printed and typing goes on. False, changing
    /// nothing, while paused or not started.
    bool Print();
    /// A routine printing one step every `interval` seconds of game time until the end; while
    /// paused it waits. It ends by itself when the effect is destroyed.
    engine::Routine Print(float interval);
    /// Runs Print(interval) on `host` (the toolkit's timer host).
    engine::RoutineHandle PrintAll(float interval, engine::Component& host);
    void Cancel();
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    bool IsPaused() const { return paused_; }
    /// Started and not yet past the last character.
    bool IsTypingIn() const;
    bool started() const { return started_; }
    int printIndex() const { return printIndex_; }
    /// Steps a full typing takes: one per image and per non-white-space character.
    int totalTimes();
    /// Meshes typed into (main mesh plus the active sub-meshes at start).
    size_t meshCount() const { return meshes_.size(); }

private:
    struct MeshState {
        std::vector<Vector3> backup;
        int mainLayerStart = 0;
        int strokeLayerStart = 0;
        int vertIndex = 0;
        int layerVertCount = 0;
        bool stroke = false;
        bool shadow = false;
        int strokeDirs = 0;
        /// The mesh's rebuild count the backup was taken at.
        int rebuildCount = 0;
    };

    MeshGraphics& MeshAt(size_t m);
    void Reveal(size_t mesh, int count);
    void OnMeshModified();
    bool MappingMatches();
    void Subscribe(int subMeshCount);
    void Unsubscribe();

    TextLayout& layout_;
    std::vector<MeshState> meshes_;
    std::vector<std::vector<Vector3>> shown_;  // only grows
    std::vector<CharMappingSnapshot> charMappingSnapshot_;
    std::vector<TextFallbackBatchKey> batchKeySnapshot_;
    std::u16string parsedTextSnapshot_;
    std::vector<std::pair<MeshGraphics*, MeshGraphics::ListenerId>> subscriptions_;
    /// Images printed so far (images print in text order).
    int imagesShown_ = 0;
    int printIndex_ = 0;
    bool started_ = false;
    bool paused_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace stalwyn::ui
