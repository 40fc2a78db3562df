// Text objects of the toolkit laid out by the text engine: a field built from a package measures
// with the registered font (the fixed-advance face: narrow characters advance size / 2), its
// auto-size follows the text, wrapping fields count their lines, "ui://" font names reach the
// package's font item, and the stage lays texts out again after a font-atlas rebuild.
#include "FontsFixture.h"
#include "platform/ui/display/Stage.h"
#include "platform/ui/display/UIContentScaler.h"
#include "platform/ui/package/PackageSource.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/text/TextLayout.h"
#include "platform/ui/text/TextSettings.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/textfields/GTextField.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

std::shared_ptr<font::Font> FixedFont(const std::string& name) {
    return std::make_shared<font::Font>(name, std::make_shared<font::FixedAdvanceGlyphSource>(), 16);
}

constexpr const char* kTextSource = R"json({
  "id": "txt1", "name": "Texts", "version": 3,
  "items": [
    {"type": "font", "id": "f0", "name": "Mono", "file": "mono.fnt"},
    {"type": "component", "id": "v0", "name": "View", "width": 800, "height": 600,
     "children": [
       {"type": "text", "name": "auto", "text": "abcd", "format": {"font": "Fixed", "size": 20}},
       {"type": "text", "name": "wrap", "width": 64, "height": 10, "text": "aaaa bbbb cccc",
        "format": {"font": "Fixed", "size": 20, "autoSize": "height"}},
       {"type": "text", "name": "fixed", "width": 30, "height": 40, "text": "abcdef",
        "format": {"font": "Fixed", "size": 20, "autoSize": "none", "singleLine": true}},
       {"type": "text", "name": "mono", "text": "ab", "format": {"font": "ui://txt1f0", "size": 20}},
       {"type": "richtext", "name": "rich", "text": "a[b]bc[/b]", "format": {"font": "Fixed", "size": 20, "ubb": true}}
     ]}
  ]})json";

class TextFieldLayoutTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        text_module::Init();
        ui::UIContentScaler::ResetStatics();
        ui::Stage::inst().readEngineInput = false;
        ui::Stage::inst().SetStageSize(1920, 1080);
        fixed = std::make_shared<DynamicFont>("Fixed", FixedFont("Fixed"));
        FontManager::RegisterFont(fixed);
        FontManager::RegisterFont(std::make_shared<DynamicFont>("Mono", FixedFont("Mono")));
        std::string error;
        ASSERT_TRUE(ui::UIPackage::AddPackage(ui::PackPackageSource(kTextSource), "ui/", nullptr, &error)) << error;
        view = std::dynamic_pointer_cast<ui::GComponent>(ui::UIPackage::CreateObject("Texts", "View"));
        ASSERT_TRUE(view);
    }
    void TearDown() override {
        view.reset();
        ui::Stage::Shutdown();
        ui::UIPackage::RemoveAllPackages();
        text_module::Shutdown();
        ui::UIContentScaler::ResetStatics();
        EngineTest::TearDown();
    }
    std::shared_ptr<ui::GTextField> Field(const std::string& name) {
        return std::dynamic_pointer_cast<ui::GTextField>(view->GetChild(name));
    }
    /// A line's height for the fixed face at `size`, as the text engine measures it.
    int LineHeight(int size) { return fixed->GetLineHeight(size); }

    std::shared_ptr<DynamicFont> fixed;
    std::shared_ptr<ui::GComponent> view;
};

TEST_F(TextFieldLayoutTest, AFieldFromAPackageMeasuresWithItsFont) {
    auto f = Field("auto");
    ASSERT_TRUE(f);
    ASSERT_GT(LineHeight(20), 0);
    // Four narrow characters of 10 plus the 2-pixel gutters on both sides.
    EXPECT_EQ(f->textWidth(), 44);
    EXPECT_EQ(f->textHeight(), LineHeight(20) + 4);
    EXPECT_EQ(f->lineCount(), 1);
    // Auto-sized in both directions: the field takes the text's size.
    EXPECT_EQ(f->width(), 44);
    EXPECT_EQ(f->height(), f->textHeight());
    EXPECT_EQ(f->textLayout().font(), fixed);
    // The mesh lives in the layout's graphics: one quad per glyph.
    f->textLayout().graphics().UpdateMesh();
    EXPECT_EQ(f->textLayout().graphics().mesh().currentVertCount(), 4 * 4);
}

TEST_F(TextFieldLayoutTest, AutoSizeFollowsTheText) {
    auto f = Field("auto");
    f->setText("abcdefgh");
    EXPECT_EQ(f->width(), 84);
    f->setText("");
    EXPECT_EQ(f->width(), 0);
    f->setText("ab");
    EXPECT_EQ(f->width(), 24);
    ui::TextFormat bigger = f->textFormat();
    bigger.size = 40;
    f->setTextFormat(bigger);
    EXPECT_EQ(f->width(), 44);
    EXPECT_EQ(f->height(), LineHeight(40) + 4);
}

TEST_F(TextFieldLayoutTest, WrappingFieldsCountTheirLinesAndGrowInHeight) {
    auto f = Field("wrap");
    ASSERT_TRUE(f);
    // 60 pixels of room: "aaaa " fits, "bbbb" goes to the next line, and so does "cccc".
    EXPECT_EQ(f->lineCount(), 3);
    EXPECT_EQ(f->width(), 64);
    EXPECT_EQ(f->height(), f->textHeight());
    EXPECT_GT(f->textHeight(), 3 * LineHeight(20));
    f->SetSize(200, f->height());
    EXPECT_EQ(f->lineCount(), 1);
    EXPECT_EQ(f->height(), LineHeight(20) + 4);
}

TEST_F(TextFieldLayoutTest, FixedSizeFieldsKeepTheirSizeAndSingleLinesDoNotWrap) {
    auto f = Field("fixed");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->width(), 30);
    EXPECT_EQ(f->height(), 40);
    EXPECT_EQ(f->lineCount(), 1);
    EXPECT_EQ(f->textWidth(), 64);
    EXPECT_TRUE(f->textLayout().singleLine);
}

TEST_F(TextFieldLayoutTest, MarkupFieldsMeasureTheTextWithoutItsTags) {
    auto f = Field("rich");
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->ubbEnabled());
    EXPECT_EQ(f->textLayout().parsedText(), u"abc");
    EXPECT_EQ(f->width(), 34);
}

TEST_F(TextFieldLayoutTest, PackageFontNamesResolveToThePackagesFontItem) {
    auto f = Field("mono");
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->textLayout().font());
    EXPECT_EQ(f->textLayout().font()->name, "Mono");
    EXPECT_EQ(f->width(), 24);
    EXPECT_EQ(text_module::FindPackageFont("ui://txt1nothing"), nullptr);
    EXPECT_EQ(text_module::FindPackageFont("ui://txt1v0"), nullptr);  // a component, not a font
}

TEST_F(TextFieldLayoutTest, TheStageLaysTextsOutAgainAfterAFontRebuild) {
    auto f = Field("auto");
    ui::TextLayout& layout = f->textLayout();
    layout.graphics().UpdateMesh();
    ASSERT_FALSE(layout.graphics().meshDirty());
    const int before = layout.builtFontVersion();
    ui::Stage::inst().Tick(0);
    EXPECT_FALSE(layout.graphics().meshDirty());  // nothing rebuilt: nothing to do

    fixed->version += 1;
    ui::BaseFont::textRebuildFlag = true;
    ui::Stage::inst().Tick(0);
    EXPECT_FALSE(ui::BaseFont::textRebuildFlag);
    EXPECT_TRUE(layout.graphics().meshDirty());
    layout.graphics().UpdateMesh();
    EXPECT_EQ(layout.builtFontVersion(), before + 1);
    EXPECT_EQ(f->width(), 44);
}

TEST_F(TextFieldLayoutTest, TheContentScalerSetsTheTextContentScale) {
    ui::UIContentScaler& scaler = ui::Stage::inst().contentScaler();
    scaler.designResolutionX = 960;
    scaler.designResolutionY = 540;
    scaler.ApplyChange();
    ASSERT_FLOAT_EQ(scaler.scaleFactor, 2.0f);  // the 1920 x 1080 stage over a 960 x 540 design
    EXPECT_FLOAT_EQ(ui::TextSettings::contentScaleFactor(), 2.0f);
}

}  // namespace
}  // namespace stalwyn::test
