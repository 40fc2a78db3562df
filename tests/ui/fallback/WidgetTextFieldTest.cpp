// The toolkit's text fields through the text path: set-up from package data (default font, the
// dynamic render option from the field's own custom data, the outline on the distance-field
// scale) and layout with fallback batches.
#include <gtest/gtest.h>

#include "platform/font/BuiltinResources.h"
#include "platform/font/FixedAdvanceGlyphSource.h"
#include "platform/ui/text/FixedTestFont.h"
#include "platform/ui/TextLayoutHook.h"
#include "platform/ui/display/TextField.h"
#include "platform/ui/widgets/textfields/GTextField.h"
#include "platform/ui/text/TextLayout.h"
#include "platform/ui/text/TextSettings.h"
#include "platform/ui/text/TextObjectSetup.h"
#include "ui/WidgetManager.h"
#include "ui/fonts/FallbackFontAssets.h"
#include "ui/fonts/FontManager.h"
#include "ui/fonts/TextFontFallbackContract.h"
#include "ui/fonts/TextModule.h"

namespace stalwyn::test {
namespace {

// Puts text fields through set-up, layout and drawing against fonts built from a fixed-advance
// face. SetUp registers a linked main and fallback asset for each contract pair, then installs the
// text set-up hooks and runs the font initialisation, so the resources are in place before either.
// The tests get a field from SetUpText or build one by hand, give it text and read its
// measurements or its mesh. The hooks and the text module are global state, so TearDown puts both
// back.
class WidgetTextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        text_module::Init();
        
        for (const auto& pair : TextFontFallbackContract::Pairs()) {
            FontAssetParameters p;
            p.sourceGuid = pair.ExpectedSourceGuid;
            font::FixedAdvanceGlyphSource face;
            std::u32string chars;
            // Printable ASCII goes into the static asset except 'A'. That gap is what later tests
            // lean on: "MA" has to take its 'A' from the linked dynamic asset, while "MM" needs no
            // fallback at all.
            for (char32_t c = 0x20; c <= 0x7E; ++c)
                if (c != U'A') chars += c;
            chars += U'\u25A1';
            auto main = MakeStaticFontAsset(pair.MainName(), face, chars, p);
            auto source = std::make_shared<font::Font>(pair.ExpectedSourceName, std::make_shared<font::FixedAdvanceGlyphSource>(), 16);
            auto dyn = MakeDynamicFontAsset(pair.FallbackName(), source, p);
            LinkFallback(main, dyn);
            // The lambda holds its own shared pointer, so the asset outlives this loop pass and
            // each load hands out the same linked instance.
            font::BuiltinResources::Register(pair.MainResourcePath, [main] { return main; });
            font::BuiltinResources::Register(pair.FallbackResourcePath, [dyn] { return dyn; });
        }
        WidgetManager::InstallTextSetupHooks();
        WidgetManager::initFont();
    }
    void TearDown() override {
        // The hooks live in a static object. Left in place, they would still run for fields set up
        // by later tests in the same process.
        ui::TextObjectSetup::hooks() = {};
        text_module::Shutdown();
    }
    // Calls only the first set-up step, with no package behind it. Each field asks for size 28 and
    // an outline of 1, so a test can tell from the resulting outline whether the value was
    // rescaled.
    static std::shared_ptr<ui::GTextField> SetUpText(const std::string& customData, const std::string& font) {
        ui::ObjectData d;
        d.type = ui::ObjectType::Text;
        d.customData = customData;
        d.format.font = font;
        d.format.size = 28;
        d.format.outline = true;
        d.format.outlineWidth = 1;
        auto field = std::make_shared<ui::GTextField>();
        field->Setup_BeforeAdd(d);
        return field;
    }
};

TEST_F(WidgetTextFieldTest, SetUpFromPackageData) {
    EXPECT_EQ(ui::TextSettings::defaultFont(), "Font_SongNew");
    const auto dynamic = SetUpText("render=dynamic; owner=child", "");
    // An empty font name first becomes the default font, and the render option then moves it to
    // that font's dynamic counterpart.
    EXPECT_EQ(dynamic->textFormat().font, "Font_SongNew_EngineDynamic");
    EXPECT_EQ(dynamic->textFormat().outline, 1);
    const auto plain = SetUpText("", "");
    EXPECT_EQ(plain->textFormat().font, "Font_SongNew");
    // The same outline of 1 comes out smaller here because this field stays on the distance-field
    // font, whereas the dynamic one above keeps its value.
    EXPECT_LT(plain->textFormat().outline, 1);
    // The "(1)" suffix is dropped before the dynamic name is formed; otherwise the result would
    // carry it in the middle.
    EXPECT_EQ(SetUpText("render=dynamic", "SourceHanSansCN_Medium(1)")->textFormat().font,
              "SourceHanSansCN_Medium_EngineDynamic");
}

TEST_F(WidgetTextFieldTest, LayoutMeasuresAndBatchesFallbackGlyphs) {
    const auto field = SetUpText("", "");
    field->setText("MA");
    EXPECT_GT(field->textWidth(), 0);
    EXPECT_EQ(field->lineCount(), 1);
    field->textLayout().UpdateMesh();
    // One sub mesh for the 'A', which the main asset lacks.
    EXPECT_EQ(field->textLayout().activeSubMeshCount(), 1);
    field->setText("MM");
    field->textLayout().UpdateMesh();
    // The count covers active sub meshes, so it must fall back to 0 once no character needs the
    // fallback.
    EXPECT_EQ(field->textLayout().activeSubMeshCount(), 0);
}

TEST_F(WidgetTextFieldTest, ItsDisplayObjectHoldsTheSubTextFieldsOfTheSameObject) {
    const auto field = SetUpText("", "");
    field->Init();
    ui::TextField* display = field->textField();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display, field->displayObject().get());
    field->setText("MA");
    field->textLayout().UpdateMesh();
    // One child draws the main font's glyphs and the other draws the single fallback batch.
    ASSERT_EQ(display->numChildren(), 2);
    const auto sub = display->GetSubTextFieldDisplay(0);
    EXPECT_EQ(sub->graphics, &field->textLayout().GetSubTextField(0).graphics());
    EXPECT_EQ(sub->gOwner(), field);  // events and ownership resolve to the text object
    EXPECT_EQ(display->textFieldDisplay()->gOwner(), field);
    // Resizing the field after its sub display exists must reach that display too, not just ones
    // created later.
    field->SetSize(90, 30);
    EXPECT_FLOAT_EQ(sub->width(), 90);
}

TEST_F(WidgetTextFieldTest, ADisplayObjectThatOutlivesItsTextDrawsNothing) {
    std::shared_ptr<ui::DisplayObject> kept;
    {
        const auto field = SetUpText("", "");
        field->Init();
        field->setText("MA");
        field->textLayout().UpdateMesh();
        // Keeping only the display object lets the field and its layout die at the end of the
        // block.
        kept = field->displayObject();
    }
    auto* display = static_cast<ui::TextField*>(kept.get());
    // The display refers to the layout and its graphics by plain pointers, so these must be null
    // after the field is gone or a later draw would read freed memory.
    EXPECT_EQ(display->layout(), nullptr);
    EXPECT_EQ(display->graphics, nullptr);
    EXPECT_EQ(display->GetSubTextFieldDisplay(0)->graphics, nullptr);
}

TEST_F(WidgetTextFieldTest, SettingTheShownTextAgainRebuildsNothing) {
    const auto field = SetUpText("", "");
    field->setText("MM 12");
    field->textLayout().UpdateMesh();
    field->setText("MM 12");
    // UpdateMesh returns whether it rebuilt, so false means the repeated text left the mesh valid.
    EXPECT_FALSE(field->textLayout().UpdateMesh());
    field->FlushVars();  // a layout pass with nothing changed
    EXPECT_FALSE(field->textLayout().UpdateMesh());
    field->setText("MM 13");
    // A change of one character must still rebuild, which shows that the two false results above
    // are not simply a mesh that never updates.
    EXPECT_TRUE(field->textLayout().UpdateMesh());
}

TEST_F(WidgetTextFieldTest, AFontRegisteredLaterLaysOutTheTextsThatUseIt) {
    // Until a font of its name comes, the field measures with the default font.
    const auto field = SetUpText("", "LaterFont");
    field->setText("MM");
    const float before = field->textWidth();
    // A font twice as wide as the fixture's.
    struct WideFont : FixedTestFont {
        // Doubles only the advance and leaves height and baseline alone, so a difference in text
        // width can come only from this font.
        bool GetGlyph(char16_t ch, float& w, float& h, float& b, bool& fallback) override {
            const bool found = FixedTestFont::GetGlyph(ch, w, h, b, fallback);
            w *= 2;
            return found;
        }
    };
    auto later = std::make_shared<WideFont>();
    later->name = "LaterFont";
    FontManager::RegisterFont(later);
    // A field created after the registration gives the reference width that the older field must
    // reach by itself.
    const auto fresh = SetUpText("", "LaterFont");
    fresh->setText("MM");
    EXPECT_NE(fresh->textWidth(), before);
    EXPECT_EQ(field->textWidth(), fresh->textWidth());  // without setting its text again
}

TEST_F(WidgetTextFieldTest, TheEllipsisAutoSizeEndsATextThatDoesNotFit) {
    // Built by hand because SetUpText offers no way to set the auto-size or single-line options.
    ui::ObjectData d;
    d.type = ui::ObjectType::Text;
    d.format.size = 28;
    d.format.autoSize = 4;
    d.format.singleLine = true;
    auto field = std::make_shared<ui::GTextField>();
    field->Setup_BeforeAdd(d);
    EXPECT_EQ(field->autoSize(), ui::GTextField::AutoSizeType::Ellipsis);
    field->SetSize(80, 40);
    field->setText("MMMMMMMMMMMMMMMMMMMM");
    EXPECT_EQ(field->width(), 80);  // the size stays
    // An index of 0 or more marks where the ellipsis starts; a negative one, as for the short text
    // below, means the whole text fits.
    EXPECT_GE(field->textLayout().ellipsisIndex(), 0);
    field->setText("M");
    EXPECT_LT(field->textLayout().ellipsisIndex(), 0);
}

}  // namespace
}  // namespace stalwyn::test
