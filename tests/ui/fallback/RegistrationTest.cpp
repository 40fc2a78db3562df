/*
 * Runs the font start-up steps over the fixture chains and checks what reaches the font registry,
 * the default font setting and the log. A pair goes from preparation, which validates the chain
 * and chooses a decision, to application, which registers fonts; initFont drives this for both
 * configured pairs and returns a task. Strict mode registers nothing when a pair fails, while
 * release mode keeps whatever still works. The last tests cover the per-text option that swaps a
 * font name for its engine dynamic twin, which takes effect only after that twin is registered.
 */
#include <bit>
#include <map>

#include "FallbackFixture.h"
#include "ui/fonts/DynamicFont.h"

namespace stalwyn::test {
namespace {

using Decision = WidgetManager::FontPairRegistrationDecision;
using RegistrationTest = FallbackTest;

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& [name, font] : FontManager::registry()) names.push_back(name);
    return names;
}
bool Registered(const std::string& name) { return FontManager::registry().count(name) != 0; }
bool AnyEndsWith(const std::string& suffix) {
    // The length is compared first because the subtraction is unsigned and would wrap for a name
    // shorter than the suffix.
    for (const auto& n : Names())
        if (n.size() >= suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0) return true;
    return false;
}

TEST_F(RegistrationTest, InitFontRegistersBothPairs) {
    const auto chains = RegisterConfiguredChains();
    // Cleared so that the name found afterwards can only come from this initialization.
    ui::TextSettings::defaultFont() = "";
    auto task = WidgetManager::initFont();
    // With no step to wait for after the fonts, the task is already complete when it is returned.
    ASSERT_TRUE(task->isDone());
    for (const char* name : {"SourceHanSansCN_Medium", "Font_SongNew", "SourceHanSansCN_Medium_EngineDynamic",
                             "Font_SongNew_EngineDynamic"})
        EXPECT_TRUE(Registered(name)) << name;
    // Fallback assets are reachable through their main font and are not registered under their own
    // names.
    EXPECT_FALSE(AnyEndsWith("_DynamicFallback"));
    EXPECT_EQ(ui::TextSettings::defaultFont(), "Font_SongNew");
    for (const auto& c : chains) {
        auto dyn = std::dynamic_pointer_cast<DynamicFont>(FontManager::registry().at(c.pair.EngineDynamicName()));
        ASSERT_TRUE(dyn);
        // The engine dynamic font draws from the same source font object that feeds the dynamic
        // fallback.
        EXPECT_EQ(dyn->nativeFont(), c.dynamic->sourceFontFile);
        EXPECT_EQ(dyn->replacementCharacter(), u'\u25A1');
    }
    EXPECT_TRUE(errors.empty());
    // Every fallback entry has its font: the text font cache holds mains and dynamics.
    EXPECT_EQ(FontManager::textFontCacheSize(), 4u);
}

TEST_F(RegistrationTest, EngineDynamicFontNeedsASourceFont) {
    auto c = Chain();
    c.dynamic->sourceFontFile.reset();
    EXPECT_FALSE(WidgetManager::RegisterEngineDynamicFont(c.pair, c.dynamic));
    // The second call fails like the first but adds no message: the whole error list below holds a
    // single line.
    EXPECT_FALSE(WidgetManager::RegisterEngineDynamicFont(c.pair, c.dynamic));
    EXPECT_FALSE(Registered(c.pair.EngineDynamicName()));
    EXPECT_EQ(errors, (std::vector<std::string>{"[WidgetDynamicFont][SourceFontUnavailable] Font=Font_SongNew"}));
}

TEST_F(RegistrationTest, PreflightRegistersNothingWhenAPairFails) {
    auto chains = RegisterConfiguredChains();
    font::BuiltinResources::Unregister(chains[0].pair.MainResourcePath);
    // This is a copy, so the later comparison shows whether the strict run touched the registry.
    const auto before = FontManager::registry();
    // Only the first pair is broken, yet the intact second one must stay unregistered too.
    EXPECT_FALSE(WidgetManager::InitializeFontPairs(TextFontFallbackContract::Pairs(), true));
    EXPECT_EQ(FontManager::registry(), before);
    EXPECT_FALSE(WidgetManager::CompleteFontInitialization(false, true, true));
    EXPECT_NE(ui::TextSettings::defaultFont(), "Font_SongNew");

    // Release mode attempts both pairs.
    bool defaultRegistered = false;
    EXPECT_FALSE(WidgetManager::InitializeFontPairs(TextFontFallbackContract::Pairs(), false, defaultRegistered));
    // The result is false because one pair failed, while this flag reports separately that the
    // default font's pair made it.
    EXPECT_TRUE(defaultRegistered);
    EXPECT_TRUE(Registered("Font_SongNew_EngineDynamic"));
    EXPECT_FALSE(Registered("SourceHanSansCN_Medium"));
    // Logged once by each run.
    EXPECT_EQ(Count(errors, "[TextStaticFallback][MainMissing] Font=SourceHanSansCN_Medium Resource="), 2u);
}

TEST_F(RegistrationTest, PreflightWithEverythingMissingLeavesTheRegistry) {
    // An unrelated font shows that a failed run leaves earlier entries in place and does not just
    // end with an empty registry.
    FontManager::RegisterFont(std::make_shared<DynamicFont>("Keep", FixedSource("Keep")));
    const auto before = FontManager::registry();
    EXPECT_FALSE(WidgetManager::InitializeFontPairs(TextFontFallbackContract::Pairs(), true));
    EXPECT_EQ(FontManager::registry(), before);
}

TEST_F(RegistrationTest, ReleaseModeRepairsTheChain) {
    auto c = Chain();
    font::FixedAdvanceGlyphSource face;
    auto st = MakeStaticFontAsset("Intermediate", face, U"Q", Params(c.pair));
    // It carries the expected fallback name and the dynamic mode but has no source font to add
    // glyphs from, so validation has to drop it from the chain.
    auto broken = std::make_shared<font::FontAsset>(c.pair.FallbackName());
    broken->atlasPopulationMode = font::AtlasPopulationMode::Dynamic;
    *c.main->fallbackFontAssetTable = {st, broken};
    font::BuiltinResources::Register(c.pair.MainResourcePath, [a = c.main] { return a; });
    font::BuiltinResources::Register(c.pair.FallbackResourcePath, [a = broken] { return a; });
    const auto prepared = WidgetManager::PrepareFontPair(c.pair, false);
    // The main font alone is still worth registering. Only the broken dynamic entry leaves the
    // table, so the static "Intermediate" asset remains as its single fallback.
    EXPECT_EQ(prepared.Decision, Decision::RegisterMainWithoutFallback);
    EXPECT_FALSE(prepared.DynamicRetained);
    EXPECT_EQ(*c.main->fallbackFontAssetTable, (std::vector<std::shared_ptr<font::FontAsset>>{st}));
    EXPECT_EQ(Count(warnings, "[ReleaseSanitizedDynamic]"), 1u);
    EXPECT_TRUE(WidgetManager::ApplyFontPair(prepared));
    EXPECT_TRUE(Registered("Font_SongNew"));
    // No engine dynamic font appears, because it would need the source font of the dynamic asset
    // that was dropped.
    EXPECT_FALSE(AnyEndsWith("_EngineDynamic"));
    EXPECT_FALSE(AnyEndsWith("_DynamicFallback"));

    // Only an invalid dynamic: the list ends empty, the main is still registered.
    *c.main->fallbackFontAssetTable = {broken};
    const auto second = WidgetManager::PrepareFontPair(c.pair, false);
    EXPECT_TRUE(c.main->fallbackFontAssetTable->empty());
    EXPECT_TRUE(WidgetManager::ApplyFontPair(second));

    // Same prepared pair with only the decision changed; the registry is emptied first so that
    // anything found in it would come from this call.
    auto rejected = second;
    rejected.Decision = Decision::Reject;
    FontManager::Clear();
    EXPECT_FALSE(WidgetManager::ApplyFontPair(rejected));
    EXPECT_TRUE(FontManager::registry().empty());
}

TEST_F(RegistrationTest, DecisionTableAndCompletion) {
    // With the first argument false, both fonts are registered although the second is false and
    // the third true. With it true, the main survives only in the (true, false) case below;
    // changing either of those two values rejects the pair.
    EXPECT_EQ(WidgetManager::DecideFontPairRegistration(false, false, true), Decision::RegisterMainAndFallback);
    EXPECT_EQ(WidgetManager::DecideFontPairRegistration(true, true, false), Decision::RegisterMainWithoutFallback);
    EXPECT_EQ(WidgetManager::DecideFontPairRegistration(true, true, true), Decision::Reject);
    EXPECT_EQ(WidgetManager::DecideFontPairRegistration(true, false, false), Decision::Reject);
    ui::TextSettings::defaultFont() = "";
    // The second argument separates this from the strict call in the preflight test: there (false,
    // true, true) fails, here (false, false, true) succeeds and sets the default font.
    EXPECT_TRUE(WidgetManager::CompleteFontInitialization(false, false, true));
    EXPECT_EQ(ui::TextSettings::defaultFont(), "Font_SongNew");
    EXPECT_FALSE(WidgetManager::ShouldAbortFontInitialization());
}

TEST_F(RegistrationTest, AfterFontsStepCompletesTheTask) {
    auto step = std::make_shared<engine::CompletionSource<bool>>();
    // The fonts are done at once, but the returned task has to wait until this source gets its
    // result.
    WidgetManager::SetAfterFontsStep([step] { return step; });
    auto task = WidgetManager::initFont();
    EXPECT_FALSE(task->isDone());
    step->SetResult(true);
    EXPECT_TRUE(task->isDone());
    // The step is held statically and TearDown does not clear it, so it is removed here to keep
    // later initFont calls from waiting on it.
    WidgetManager::SetAfterFontsStep({});
}

TEST_F(RegistrationTest, DynamicRenderOption) {
    RegisterConfiguredChains();
    // The name is taken by value and changed in place, so the return value shows either the
    // swapped name or the untouched one.
    auto apply = [](std::optional<std::string> data, std::string name) {
        WidgetManager::ApplyDynamicTextRenderOption(data, name);
        return name;
    };
    // Nothing registered yet: every name stays.
    EXPECT_EQ(apply("render=dynamic", "Font_SongNew"), "Font_SongNew");
    EXPECT_EQ(apply("render=dynamic", "SourceHanSansCN_Medium"), "SourceHanSansCN_Medium");
    WidgetManager::initFont();
    // Spaces around the equals sign and letter case do not matter.
    EXPECT_EQ(apply("render = DYNAMIC", "Font_SongNew"), "Font_SongNew_EngineDynamic");
    EXPECT_EQ(apply(std::nullopt, "Font_SongNew"), "Font_SongNew");
    EXPECT_EQ(apply("render=dynamic", "UnconfiguredFont"), "UnconfiguredFont");
    EXPECT_EQ(apply("render=static", "Font_SongNew"), "Font_SongNew");
    // Options may be separated by semicolons or line breaks, and the "(1)" after the font name is
    // dropped before the lookup, so the result is the plain name plus "_EngineDynamic".
    EXPECT_EQ(apply("a=1; Render=Dynamic\nmat=x", "SourceHanSansCN_Medium(1)"), "SourceHanSansCN_Medium_EngineDynamic");
    EXPECT_TRUE(errors.empty());
}

TEST_F(RegistrationTest, TextObjectSetUpUsesTheTextsOwnCustomData) {
    RegisterConfiguredChains();
    WidgetManager::initFont();
    // The hooks connect text set-up with the font name swap; TearDown resets them.
    WidgetManager::InstallTextSetupHooks();
    struct Strings : ui::IStringTable {
        std::vector<std::string> table;
        std::optional<std::string_view> GetString(uint16_t index) const override {
            if (index >= table.size()) return std::nullopt;
            // The returned view points into the table, so the table must outlive the reading and
            // stay unchanged during it.
            return table[index];
        }
    };
    // Serializes one text block by hand and reads it back. The writes below must match the order
    // and width of the reader's fields, since one byte too many or too few shifts everything after
    // it.
    auto setUp = [](std::optional<std::string> userData, const std::string& fontName) {
        Strings strings;
        strings.table = {fontName};
        std::vector<uint8_t> bytes;
        auto u8 = [&](uint8_t v) { bytes.push_back(v); };
        // High byte first: 28 is written as 0x00, 0x1C.
        auto i16 = [&](int16_t v) { u8(uint8_t(uint16_t(v) >> 8)); u8(uint8_t(v)); };
        auto f32 = [&](float f) {
            const uint32_t v = std::bit_cast<uint32_t>(f);
            // Shifts of 24, 16, 8 and 0 write the float's bits high byte first, so 1.0 becomes 3F
            // 80 00 00.
            for (int sh = 24; sh >= 0; sh -= 8) u8(uint8_t(v >> sh));
        };
        // An empty name is written as the empty string marker, which makes the text take the
        // default font; otherwise index 0 picks the table's only entry.
        i16(int16_t(fontName.empty() ? ui::ObjectBuffer::kEmptyString : 0));
        i16(28);
        for (int k = 0; k < 4; ++k) u8(255);
        u8(0), u8(0), i16(3), i16(0), u8(0), u8(0);
        for (int k = 0; k < 4; ++k) u8(0);
        u8(1);
        for (int k = 0; k < 4; ++k) u8(255);
        f32(1.0f);
        u8(0), u8(0);
        u8(0), f32(0), f32(0), f32(0);
        ui::ObjectBuffer b(bytes, &strings, 3);
        ui::TextObjectContext context{std::move(userData), nullptr};
        return ui::TextObjectSetup::ReadTextBlock(b, context).format;
    };
    // The default font is resolved before the swap, so a text without a font name still ends up in
    // the engine dynamic twin. The unrelated "owner" option does not disturb it.
    const auto dynamic = setUp("render=dynamic; owner=child", "");
    EXPECT_EQ(dynamic.font, "Font_SongNew_EngineDynamic");
    EXPECT_EQ(dynamic.outline, 1);
    const auto plain = setUp(std::nullopt, "");
    EXPECT_EQ(plain.font, "Font_SongNew");
    // The same bytes give a smaller outline with the text font, so the width depends on the kind
    // of font chosen.
    EXPECT_LT(plain.outline, 1);
    EXPECT_EQ(setUp("render=dynamic", "SourceHanSansCN_Medium(1)").font, "SourceHanSansCN_Medium_EngineDynamic");
    // The dynamic font's texture is what a text in it draws with.
    auto font = ui::TextSettings::GetFont(dynamic.font);
    EXPECT_TRUE(std::dynamic_pointer_cast<DynamicFont>(font));
}

}  // namespace
}  // namespace stalwyn::test
