/*
 * Gives layout tests one layout over a main and dynamic font chain, and a single way to rebuild it
 * that also proves the result consistent. SetUp links and registers the chain before the layout
 * takes its font. Build pushes text through the layout, then CheckInvariants compares three views
 * of the same drawing: the meshes, the entries of the sub-mesh batches and the character
 * positions.
 */
#pragma once
#include <set>

#include "FallbackFixture.h"
#include "platform/ui/text/TextLayout.h"

namespace stalwyn::test {

/// A text layout over the fixture chain's main font (size 32, white), character positions on.
class FallbackLayoutTest : public FallbackTest {
protected:
    // The base runs first because it starts the text module and the console capture that the font
    // calls rely on. Character positions must be on, since the invariants add up their vertex
    // counts.
    void SetUp() override {
        FallbackTest::SetUp();
        chain = Chain();
        font = RegisterMain(chain);
        layout.SetFont(font);
        layout.SetFormat(Format(32));
        layout.SetSize(2000, 400);
        layout.EnableCharPositionSupport();
    }
    // Marking the mesh dirty forces a redraw even when the text equals the previous one, for
    // example after only the format changed.
    void Build(const std::string& text, bool html = true) {
        layout.SetHtml(html);
        layout.SetText(text);
        layout.SetMeshDirty();
        layout.UpdateMesh();
        CheckInvariants();
    }
    ui::TextSubTextField& Sub(size_t k) { return layout.GetSubTextField(k); }

    /// What must hold after every build.
    void CheckInvariants() {
        const int active = layout.activeSubMeshCount();
        // A failed ASSERT leaves only this function, so a calling test carries on with its next
        // statement.
        ASSERT_LE(size_t(active), layout.subTextFieldCount());
        bool overlaySeen = false;
        for (size_t k = 0; k < layout.subTextFieldCount(); ++k) {
            auto& sub = Sub(k);
            EXPECT_EQ(sub.owner(), &layout);
            if (int(k) < active) {
                EXPECT_TRUE(sub.visible());
                const bool overlay = sub.batchKey().lineOverlay;
                // Once one overlay has been seen no glyph batch may follow, which keeps lines
                // drawn after glyphs.
                EXPECT_TRUE(overlay || !overlaySeen) << "glyph batch " << k << " after an overlay batch";
                overlaySeen = overlaySeen || overlay;
                int verts = 0;
                for (const auto& e : sub.toRendererChars()) {
                    EXPECT_EQ(e.type == ui::SubMeshDrawType::Char, !overlay);
                    verts += e.vertCount;
                }
                EXPECT_EQ(size_t(verts), sub.graphics().mesh().vertices.size());
            } else {
                // Fields left from an earlier, larger build must be hidden and hold neither
                // entries nor vertices.
                EXPECT_FALSE(sub.visible());
                EXPECT_TRUE(sub.toRendererChars().empty());
                EXPECT_TRUE(sub.graphics().mesh().vertices.empty());
            }
        }
        int mainVerts = 0;
        // Pairs of sub-mesh and entry index already claimed; a failed insertion means two
        // characters point at the same entry.
        std::set<std::pair<int, int>> glyphEntries, lineEntries;
        for (const auto& p : layout.charPositions()) {
            mainVerts += p.vertCount;
            if (p.subIndex >= 1) {
                // vertCount covers the main mesh only, so a character drawn by a sub-mesh has none
                // there.
                EXPECT_EQ(p.vertCount, 0);
                ASSERT_LE(p.subIndex, active);
                const auto& entries = Sub(size_t(p.subIndex - 1)).toRendererChars();
                ASSERT_LT(size_t(p.subCharIndex), entries.size());
                EXPECT_EQ(entries[size_t(p.subCharIndex)].type, ui::SubMeshDrawType::Char);
                EXPECT_TRUE(glyphEntries.emplace(p.subIndex, p.subCharIndex).second);
            }
            if (p.drawLineCount != 0) {
                ASSERT_LE(p.drawLineSubIndex, active);
                const auto& sub = Sub(size_t(p.drawLineSubIndex - 1));
                EXPECT_TRUE(sub.batchKey().lineOverlay);
                // The line entries form a range: start 0 with count 2 claims entries 0 and 1, so
                // the sub-mesh needs at least two.
                ASSERT_LE(size_t(p.drawLineSubStartCharIndex) + p.drawLineCount, sub.toRendererChars().size());
                for (int e = 0; e < p.drawLineCount; ++e)
                    EXPECT_TRUE(lineEntries.emplace(p.drawLineSubIndex, p.drawLineSubStartCharIndex + e).second);
            }
        }
        EXPECT_EQ(size_t(mainVerts), layout.graphics().mesh().vertices.size());
        // Every glyph entry belongs to exactly one character position.
        size_t glyphTotal = 0;
        for (int k = 0; k < active; ++k)
            if (!Sub(size_t(k)).batchKey().lineOverlay) glyphTotal += Sub(size_t(k)).toRendererChars().size();
        EXPECT_EQ(glyphTotal, glyphEntries.size());
    }

    // Members are destroyed in reverse order: the layout goes first, then the font, then the
    // assets.
    FixtureChain chain;
    std::shared_ptr<TextFont> font;
    ui::TextLayout layout;
};

}  // namespace stalwyn::test
