#pragma once
// The toolkit's typing effect: builds a text once, hides every vertex and then shows one visible
// character per step (white space is shown together with the next visible character).
//
// The mesh may carry shadow and outline copies in front of the glyph layer (shadow, outlines,
// glyphs); a step reveals the character in every layer. A rebuild that keeps the layout (same
// parsed text and vertex count) moves the revealed vertices to their new places; any other
// rebuild cancels typing and the full text shows again.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"

#include "platform/ui/text/MeshGraphics.h"
#include "platform/ui/text/TextLayout.h"

namespace stalwyn::engine {
class Component;
}

namespace stalwyn::ui {

class TypingEffect {
public:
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

private:
    void Reveal(int count);
    void OnMeshModified();
    void Unsubscribe();

    TextLayout& layout_;
    std::vector<Vector3> backup_;
    std::vector<Vector3> shown_;
    std::u16string parsedSnapshot_;
    int mainLayerStart_ = 0;
    int strokeLayerStart_ = 0;
    int vertIndex_ = 0;
    int layerVertCount_ = 0;
    bool stroke_ = false;
    bool shadow_ = false;
    int strokeDirs_ = 0;
    int printIndex_ = 0;
    bool started_ = false;
    bool paused_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    MeshGraphics::ListenerId listener_ = 0;
};

}  // namespace stalwyn::ui
