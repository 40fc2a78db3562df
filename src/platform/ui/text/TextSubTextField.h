#pragma once
// One fallback batch of a text field: the glyphs that come from one fallback font asset under one
// draw state, or the underlines and strikethroughs laid over them. It has its own mesh, drawn
// with the batch font's atlas; the owning text field adds its entries on every build and the mesh
// is filled from them (the format restored from the batch's snapshot before every fill).
//
// A sub text field belongs to one text field for life and is reused by batch index across builds.
// A build that gives it what it drew last time (the same font with the same glyph data, batch,
// format and entries, and a mesh nobody marked dirty or edited since) keeps its mesh as it is.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/text/BaseFont.h"
#include "platform/ui/text/MeshGraphics.h"
#include "platform/ui/text/TextFallbackBatch.h"
#include "platform/ui/text/TextFormat.h"

namespace stalwyn::font {
struct TextCharacter;
}

namespace stalwyn::ui {

class TextLayout;

enum class SubMeshDrawType : uint8_t { Char = 0, Underline = 1, Strikethrough = 2 };

class TextSubTextField final : public IMeshFactory {
public:
    struct CharInfo {
        SubMeshDrawType type = SubMeshDrawType::Char;
        const font::TextCharacter* character = nullptr;
        float width = 0;
        int32_t fontSize = 0;
        float px = 0, py = 0;
        /// Vertices this entry produced in the last fill.
        int16_t vertCount = 0;
        TextFallbackVertexColorSnapshot vertexColors;

        /// Draws the same as `other` (the vertex count it produced aside).
        bool DrawsAs(const CharInfo& other) const {
            return type == other.type && character == other.character && width == other.width &&
                   fontSize == other.fontSize && px == other.px && py == other.py && vertexColors == other.vertexColors;
        }
    };

    explicit TextSubTextField(TextLayout* owner);
    TextSubTextField(const TextSubTextField&) = delete;
    TextSubTextField& operator=(const TextSubTextField&) = delete;

    TextLayout* owner() const { return owner_; }
    const std::shared_ptr<BaseFont>& font() const { return font_; }
    /// Stores the font and gives the graphics object its shader and atlas texture.
    void setFont(std::shared_ptr<BaseFont> font);
    const std::vector<CharInfo>& toRendererChars() const { return chars_; }
    const TextFallbackBatchKey& batchKey() const { return batchKey_; }
    const TextFallbackFormatSnapshot& formatSnapshot() const { return snapshot_; }

    void ConfigureBatch(std::shared_ptr<BaseFont> font, const TextFallbackBatchKey& key,
                        const TextFallbackFormatSnapshot& snapshot);
    int AddToRendererChar(const font::TextCharacter* character, float px, float py,
                          const TextFallbackVertexColorSnapshot& colors);
    /// Line type 0 adds an underline, any other value a strikethrough.
    int AddToRendererLine(int lineType, float px, float py, float width, int fontSize, Color32 color);
    bool ForceUpdateMesh() { return graphics_.ForceUpdateMesh(); }
    /// Rebuilds the mesh unless it already holds what the entries draw: the owner's build calls
    /// it for every active batch. True when it rebuilt; otherwise each entry takes its vertex
    /// count from the last fill.
    bool UpdateMeshIfChanged();
    /// Drops the entries; the mesh stays until the next fill.
    void CleanUp();
    /// Drops the entries and leaves an empty mesh.
    void Clear();

    bool visible() const { return graphics_.visible; }
    void setVisible(bool v) {
        if (graphics_.visible == v) return;
        graphics_.visible = v;
        if (onVisibleChanged) onVisibleChanged(v);
    }
    /// Called when the sub text field is shown or hidden (its display object follows).
    std::function<void(bool)> onVisibleChanged;
    MeshGraphics& graphics() { return graphics_; }
    const MeshGraphics& graphics() const { return graphics_; }
    /// The display object's name.
    static constexpr const char* kName = "SubTextField";

    void OnPopulateMesh(VertexBuffer& vb) override;

private:
    /// What the last fill drew from.
    struct Filled {
        const BaseFont* font = nullptr;
        int32_t fontVersion = 0;
        uint64_t glyphDataVersion = 0;
        TextFallbackFormatSnapshot snapshot;
        TextFallbackBatchKey batchKey;
        /// The entries filled from; while `fromCurrentEntries`, the current list itself is.
        std::vector<CharInfo> chars;
        bool fromCurrentEntries = false;
        uint64_t vertexEdits = 0;
        bool valid = false;
    };
    bool DrawsAsLastFill() const;
    void EntryAdded();

    TextLayout* owner_;
    std::shared_ptr<BaseFont> font_;
    std::vector<CharInfo> chars_;
    TextFormat privateFormat_;
    TextFallbackFormatSnapshot snapshot_;
    TextFallbackBatchKey batchKey_;
    MeshGraphics graphics_;
    Filled filled_;
};

}  // namespace stalwyn::ui
