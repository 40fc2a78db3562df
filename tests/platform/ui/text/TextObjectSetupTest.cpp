// Reading a text object's set-up from package bytes: the field order, the UI layer's hooks and
// refusal of truncated data and bad string references.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "platform/ui/text/TextObjectSetup.h"
#include "platform/ui/text/TextSettings.h"

namespace stalwyn::test {
namespace {

// Builds text-object bytes by hand and checks how they are read back: a writer produces the block,
// a small string table resolves its font reference, and the reader turns both into set-up values.
// The reader also calls hooks through which the UI layer can change the font name and the outline
// width. Hooks and text settings are shared between tests, so the fixture clears them after each
// one.
struct Strings : ui::IStringTable {
    std::vector<std::string> table;
    // An index past the table gives no value, which the reader has to turn into an error. The view
    // points into the table, so the table must stay unchanged while the view is in use.
    std::optional<std::string_view> GetString(uint16_t index) const override {
        if (index >= table.size()) return std::nullopt;
        return table[index];
    }
};

struct Writer {
    std::vector<uint8_t> bytes;
    void U8(uint8_t v) { bytes.push_back(v); }
    // High byte first: 28 is written as 00 1C. Going through uint16_t keeps the bit pattern of
    // negative values.
    void I16(int16_t v) { bytes.push_back(uint8_t(uint16_t(v) >> 8)); bytes.push_back(uint8_t(v)); }
    void F32(float f) {
        const uint32_t v = std::bit_cast<uint32_t>(f);
        for (int s = 24; s >= 0; s -= 8) bytes.push_back(uint8_t(v >> s));
    }
    void Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        for (const uint8_t v : {r, g, b, a}) bytes.push_back(v);
    }
};

/// A text block: font ref, size 28, white, centred, middle, spacing 4/1, markup, auto-size
/// height, bold, an outline of width 1 and a shadow, version-3 tail.
Writer Block(uint16_t fontRef) {
    Writer w;
    // The cast keeps the 16 bits, so references above 32767 survive it.
    w.I16(int16_t(fontRef));
    w.I16(28);
    w.Rgba(255, 255, 255, 255);
    w.U8(1);
    w.U8(1);
    w.I16(4);
    w.I16(1);
    w.U8(1);
    w.U8(2);
    w.U8(0);  // underline
    w.U8(0);  // italic
    w.U8(1);  // bold
    w.U8(0);  // single line
    w.U8(1);
    w.Rgba(255, 0, 0, 255);
    w.F32(1.0f);
    w.U8(1);
    w.Rgba(0, 0, 255, 255);
    w.F32(2.0f);
    w.F32(3.0f);
    w.U8(0);
    w.U8(1);  // strikethrough
    w.F32(0.1f);
    w.F32(0.15f);
    w.F32(0.2f);
    return w;
}

class TextObjectSetupTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Hooks in these tests capture local variables by reference; left installed, they could be
        // called after those are gone.
        ui::TextObjectSetup::hooks() = {};
        ui::TextSettings::Reset();
    }
    Strings strings;
};

TEST_F(TextObjectSetupTest, ReadsTheBlockInOrder) {
    strings.table = {"Font_SongNew"};
    const Writer w = Block(0);
    ui::ObjectBuffer buffer(w.bytes, &strings, 3);
    const auto s = ui::TextObjectSetup::ReadTextBlock(buffer, {});
    EXPECT_EQ(buffer.remaining(), 0u);
    EXPECT_EQ(s.format.font, "Font_SongNew");
    EXPECT_EQ(s.format.size, 28);
    EXPECT_EQ(s.format.align, ui::AlignType::Center);
    EXPECT_EQ(s.verticalAlign, ui::VertAlignType::Middle);
    EXPECT_EQ(s.format.lineSpacing, 4);
    EXPECT_EQ(s.format.letterSpacing, 1);
    EXPECT_TRUE(s.ubbEnabled);
    EXPECT_EQ(s.autoSize, ui::AutoSizeType::Height);
    EXPECT_TRUE(s.format.bold);
    EXPECT_FLOAT_EQ(s.format.outline, 1.0f);
    EXPECT_EQ(s.format.shadowOffset, Vector2(2, 3));
    EXPECT_TRUE(s.format.strikethrough);
    EXPECT_FLOAT_EQ(s.format.underlaySoftness, 0.2f);

    // Before version 3 the tail is not there.
    Writer old = Block(0);
    // The tail is one flag byte and three floats: 1 + 3 * 4 = 13 bytes.
    old.bytes.resize(old.bytes.size() - 13);
    ui::ObjectBuffer oldBuffer(old.bytes, &strings, 2);
    EXPECT_FALSE(ui::TextObjectSetup::ReadTextBlock(oldBuffer, {}).format.strikethrough);
    EXPECT_EQ(oldBuffer.remaining(), 0u);
}

TEST_F(TextObjectSetupTest, HooksSeeTheDefaultFontAndConvertTheOutline) {
    ui::TextSettings::defaultFont() = "Font_SongNew";
    std::string seen;
    ui::TextObjectSetup::hooks().fontName = [&](const ui::TextObjectContext& c, const std::string& name) {
        seen = name;
        return c.userData == "render=dynamic" ? name + "_EngineDynamic" : name;
    };
    // This hook receives the name already converted by the font hook, so the suffix tells the two
    // cases apart: a width of 1 stays 1 with it and becomes 0.15 without.
    ui::TextObjectSetup::hooks().outlineWidth = [](const std::string& font, int size, float width) {
        return font.ends_with("_EngineDynamic") ? width : width * 0.15f + float(size) * 0;
    };
    // The empty reference makes the reader fall back to the default font before it calls the font
    // hook.
    const Writer w = Block(ui::ObjectBuffer::kEmptyString);
    ui::ObjectBuffer a(w.bytes, &strings, 3);
    const auto plain = ui::TextObjectSetup::ReadTextBlock(a, {});
    EXPECT_EQ(seen, "Font_SongNew");
    EXPECT_EQ(plain.format.font, "Font_SongNew");
    EXPECT_FLOAT_EQ(plain.format.outline, 0.15f);

    ui::ObjectBuffer b(w.bytes, &strings, 3);
    const auto dynamic = ui::TextObjectSetup::ReadTextBlock(b, ui::TextObjectContext{"render=dynamic", nullptr});
    EXPECT_EQ(dynamic.format.font, "Font_SongNew_EngineDynamic");
    EXPECT_FLOAT_EQ(dynamic.format.outline, 1.0f);
}

TEST_F(TextObjectSetupTest, TruncatedDataAndBadReferencesAreRefused) {
    strings.table = {"Font"};
    const Writer w = Block(0);
    // Each shorter prefix of the 56-byte block must fail, from no bytes up to 55; the full length
    // is left out because it reads well.
    for (size_t cut = 0; cut < w.bytes.size(); ++cut) {
        std::vector<uint8_t> part(w.bytes.begin(), w.bytes.begin() + ptrdiff_t(cut));
        ui::ObjectBuffer buffer(part, &strings, 3);
        EXPECT_THROW(ui::TextObjectSetup::ReadTextBlock(buffer, {}), ui::ObjectBufferError) << cut;
    }
    // Index 7 lies outside a table of one string.
    const Writer bad = Block(7);
    ui::ObjectBuffer buffer(bad.bytes, &strings, 3);
    EXPECT_THROW(ui::TextObjectSetup::ReadTextBlock(buffer, {}), ui::ObjectBufferError);
}

TEST_F(TextObjectSetupTest, TextIsReadAfterTheObjectWasAdded) {
    strings.table = {"hello"};
    bool added = false;
    ui::TextObjectSetup::hooks().afterAdded = [&](const ui::TextObjectContext&) { added = true; };
    // Two zero bytes form string reference 0.
    const std::vector<uint8_t> bytes{0, 0};
    ui::ObjectBuffer buffer(bytes, &strings);
    EXPECT_EQ(ui::TextObjectSetup::ReadText(buffer, {}), "hello");
    EXPECT_TRUE(added);
}

}  // namespace
}  // namespace stalwyn::test
