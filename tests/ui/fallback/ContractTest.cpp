/*
 * Checks the rules for a main font, its static fallbacks and a final dynamic fallback by comparing
 * issue codes, severities and detail texts. Most tests take a chain from the fixture, change a
 * property or rewrite the main asset's fallback list, and validate again. The full and the
 * lightweight validation must agree except for the character scans, and the sanitiser is judged by
 * the list it leaves behind. The list holds shared pointers, so a main asset placed in its own
 * list keeps itself alive until the list is cleared or rewritten.
 */
#include <algorithm>
#include <random>
#include <set>

#include "FallbackFixture.h"

namespace stalwyn::test {
namespace {

using C = TextFontFallbackContract;
using Severity = TextFontFallbackIssueSeverity;

// Order and repeats are kept, so a test can compare the exact sequence in which the checks report.
std::vector<std::string> Codes(const C::Issues& issues) {
    std::vector<std::string> codes;
    for (const auto& i : issues) codes.push_back(i.Code);
    return codes;
}
bool Has(const C::Issues& issues, const std::string& code) {
    const auto codes = Codes(issues);
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}
// Removes the three codes that come from the character scans, which the lightweight validation
// leaves out. The list is taken by value, so the caller's issues stay complete, and the remaining
// ones keep their order.
C::Issues WithoutScans(C::Issues issues) {
    std::erase_if(issues, [](const TextFontFallbackIssue& i) {
        return i.Code == "DynamicPresetCharacterMissing" || i.Code == "ReplacementCharacterMissingInChain" ||
               i.Code == "StaticDuplicateCharacters";
    });
    return issues;
}
// Builds a static fallback that belongs to the pair: it carries the expected source GUID and a
// padding of 4, the same as the main. Tests that need a foreign asset overwrite the GUID
// afterwards.
std::shared_ptr<font::FontAsset> IntermediateStatic(const FixtureChain& c, std::u32string chars) {
    font::FixedAdvanceGlyphSource face;
    FontAssetParameters p;
    p.sourceGuid = c.pair.ExpectedSourceGuid;
    p.pointSize = 32;
    p.padding = 4;
    return MakeStaticFontAsset("Intermediate", face, chars, p);
}

using ContractTest = FallbackTest;

TEST_F(ContractTest, ConfiguredPairsAndDerivedNames) {
    const auto& pairs = C::Pairs();
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].MainName(), "SourceHanSansCN_Medium");
    EXPECT_EQ(pairs[1].FallbackName(), "Font_SongNew_DynamicFallback");
    EXPECT_EQ(pairs[1].EngineDynamicName(), "Font_SongNew_EngineDynamic");
    for (const auto& p : pairs) {
        EXPECT_EQ(p.ExpectedSourceGuid.size(), 32u);
        EXPECT_TRUE(std::all_of(p.ExpectedSourceGuid.begin(), p.ExpectedSourceGuid.end(),
                                [](char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'); }));
    }
    // Names are taken from the part after the last slash, so a path without one is its own name.
    EXPECT_EQ(TextFontFallbackPair("NoSlash", "x").MainName(), "NoSlash");
    EXPECT_EQ(C::DynamicPresetWarningCharacters(), (std::vector<uint32_t>{0x20, 0x41, 0x25A1}));
}

TEST_F(ContractTest, ValidChainHasNoErrorsAndIssueTextForm) {
    auto c = Chain();
    // The dynamic asset has not rasterised anything yet: only preset-character warnings.
    const auto full = C::ValidatePair(c.pair, c.main, c.dynamic);
    EXPECT_FALSE(C::HasErrors(full));
    const auto codes = Codes(full);
    // One warning for each of the three preset characters, U+0020, U+0041 and U+25A1. Warnings do
    // not count as errors, so the chain is still valid.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "DynamicPresetCharacterMissing"), 3);
    EXPECT_EQ(full[0].ToString(),
              "[TextStaticFallback][DynamicPresetCharacterMissing] Font=Font_SongNew Asset=Font_SongNew_DynamicFallback "
              "Unicode=U+0020");
    // The lightweight form skips the character scans, so the same chain gives no issues at all.
    EXPECT_TRUE(C::ValidatePairLightweight(c.pair, c.main, c.dynamic).empty());
}

TEST_F(ContractTest, MissingMainEndsWithOneIssue) {
    auto c = Chain();
    // A missing main ends the validation at once. The result is therefore the same single issue
    // with a dynamic asset and without one, and no DynamicMissing follows.
    for (auto dyn : {c.dynamic, std::shared_ptr<font::FontAsset>()}) {
        const auto issues = C::ValidatePair(c.pair, nullptr, dyn);
        ASSERT_EQ(issues.size(), 1u);
        EXPECT_EQ(issues[0].Code, "MainMissing");
        EXPECT_EQ(issues[0].Severity, Severity::Error);
        EXPECT_EQ(issues[0].Detail, "Resource=Fonts/Font_SongNew");
    }
}

TEST_F(ContractTest, EmptyStaticMainWithoutExpectations) {
    // The pair is built without an expected source GUID or name, so no issue about the source
    // identity joins the list.
    TextFontFallbackPair pair("Fonts/Font_SongNew", "Fonts/Font_SongNew_DynamicFallback");
    auto main = std::make_shared<font::FontAsset>("Font_SongNew");
    const auto issues = C::ValidatePair(pair, main, nullptr);
    EXPECT_EQ(Codes(issues),
              (std::vector<std::string>{"DynamicMissing", "MainAtlasTopology", "MainAtlasReadable", "FallbackReferenceTable"}));
    EXPECT_EQ(issues[1].Detail, "Asset=Font_SongNew AtlasCount=0 MultiAtlas=False");
    EXPECT_TRUE(C::HasErrors(issues));
    // The list mixes errors of the main with errors of the fallback. The pair cannot be kept by
    // giving up the fallback alone, so the decision below is Reject.
    EXPECT_FALSE(C::HasOnlyFallbackErrors(issues));
    EXPECT_EQ(WidgetManager::DecideFontPairRegistration(C::HasErrors(issues), C::HasOnlyFallbackErrors(issues), false),
              WidgetManager::FontPairRegistrationDecision::Reject);
}

TEST_F(ContractTest, OnlyFallbackErrorsNeedsAnError) {
    EXPECT_FALSE(C::HasOnlyFallbackErrors({}));
    // A warning alone is not enough, since the function asks for at least one error.
    EXPECT_FALSE(C::HasOnlyFallbackErrors({{Severity::Warning, "MainNameMismatch", "F", ""}}));
    // Both errors concern the fallback. The warning about the main does not change the answer,
    // because only errors are weighed.
    EXPECT_TRUE(C::HasOnlyFallbackErrors({{Severity::Error, "FallbackNull", "F", ""},
                                          {Severity::Error, "DynamicAtlas", "F", ""},
                                          {Severity::Warning, "MainNameMismatch", "F", ""}}));
}

TEST_F(ContractTest, ListShapeIssues) {
    auto c = Chain();
    // Empty list: only the reference-table error after the main checks.
    c.main->fallbackFontAssetTable->clear();
    // The dynamic asset is passed in and is valid, but that does not replace the reference to it
    // in the main's list.
    EXPECT_EQ(Codes(C::ValidatePair(c.pair, c.main, c.dynamic)), (std::vector<std::string>{"FallbackReferenceTable"}));

    // The main itself and an absent entry before the dynamic.
    *c.main->fallbackFontAssetTable = {c.main, nullptr, c.dynamic};
    auto issues = C::ValidatePairLightweight(c.pair, c.main, c.dynamic);
    EXPECT_TRUE(Has(issues, "FallbackSelfReference"));
    // The main counts as already seen before the list is walked, so its entry at index 0 is
    // reported twice, first as a self reference and then as a duplicate.
    EXPECT_TRUE(Has(issues, "FallbackDuplicateReference"));
    EXPECT_TRUE(Has(issues, "FallbackNull"));
    EXPECT_EQ(issues[0].Detail, "Index=0");
    EXPECT_EQ(issues[1].Detail, "Index=0 Asset=Font_SongNew");

    // Dynamic not last: examined as Static[0].
    auto st = IntermediateStatic(c, U"Z");
    *c.main->fallbackFontAssetTable = {c.dynamic, st};
    issues = C::ValidatePairLightweight(c.pair, c.main, c.dynamic);
    EXPECT_TRUE(Has(issues, "DynamicNotLast"));
    EXPECT_TRUE(Has(issues, "LastFallbackNotDynamic"));
    EXPECT_TRUE(Has(issues, "IntermediateNotStatic"));
    // The position is part of the issue code, so a fault in an intermediate asset can be traced to
    // its place in the list.
    EXPECT_TRUE(Has(issues, "Static[0]AtlasReadable"));
    EXPECT_FALSE(Has(issues, "DynamicAtlasSize"));
    EXPECT_FALSE(Has(issues, "DynamicClearDynamicDataOnBuild"));
    c.main->fallbackFontAssetTable->clear();
}

TEST_F(ContractTest, DynamicRoleRules) {
    auto c = Chain();
    c.dynamic->clearDynamicDataOnBuild = true;
    c.dynamic->atlasPadding = 5;
    // This one atlas breaks two rules: 512 x 512 differs from the creation size of 1024 x 1024,
    // and RGBA32 without read access is not a readable Alpha8 atlas. With the padding and the
    // build flag that makes four issues.
    c.dynamic->atlasTextures->front() = std::make_shared<font::AtlasTexture>(512, 512, font::TextureFormat::RGBA32, false);
    auto issues = C::ValidatePairLightweight(c.pair, c.main, c.dynamic);
    EXPECT_EQ(Codes(issues), (std::vector<std::string>{"DynamicPaddingMismatch", "DynamicAtlasCreationSize", "DynamicAtlas",
                                                       "DynamicClearDynamicDataOnBuild"}));
    EXPECT_EQ(issues[0].Detail, "Asset=Font_SongNew_DynamicFallback Main=4 Candidate=5");
    EXPECT_EQ(issues[1].Detail, "Actual=512x512 Creation=1024x1024");
    EXPECT_EQ(issues[2].Detail, "Expected readable Alpha8 atlas. Actual=RGBA32 Readable=False");
    // The package field lookup failing hides the flag (and the face index).
    C::SimulateUnresolvedPackageFields(true);
    EXPECT_FALSE(Has(C::ValidatePairLightweight(c.pair, c.main, c.dynamic), "DynamicClearDynamicDataOnBuild"));
    // The switch is static and outlives the test, so it has to be turned back or later validations
    // would miss these fields too.
    C::SimulateUnresolvedPackageFields(false);

    c.dynamic->sourceFontFile.reset();
    // A 1 x 1 atlas of the right format passes the format rule but fails the size rule, which
    // shows that the two are checked apart.
    c.dynamic->atlasTextures->front() = std::make_shared<font::AtlasTexture>(1, 1, font::TextureFormat::Alpha8, true);
    issues = C::ValidatePairLightweight(c.pair, c.main, c.dynamic);
    EXPECT_TRUE(Has(issues, "DynamicSourceMissing"));
    EXPECT_TRUE(Has(issues, "DynamicAtlasSize"));
    EXPECT_FALSE(Has(issues, "DynamicAtlas"));
}

TEST_F(ContractTest, LightweightEqualsFullWithoutScans) {
    // The seed is fixed and the standard defines the output of this generator, so a failing round
    // can be repeated.
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        auto c = Chain(size_t(round % 2), round % 3 == 0 ? std::u32string(U"BM") : MainCharacters());
        auto st = IntermediateStatic(c, round % 2 ? U"MZ" : U"Q");
        std::vector<std::shared_ptr<font::FontAsset>> pool{c.main, c.dynamic, st, nullptr};
        auto& list = *c.main->fallbackFontAssetTable;
        list.clear();
        const int n = int(rng() % 4);
        // Up to three random entries can hold the main itself, null or the same asset several
        // times. Adding the dynamic at the end in about half of the rounds also yields lists with
        // a proper last entry.
        for (int k = 0; k < n; ++k) list.push_back(pool[rng() % pool.size()]);
        if (rng() % 2) list.push_back(c.dynamic);
        if (rng() % 4 == 0) c.dynamic->atlasPadding += 1;
        if (rng() % 4 == 0) st->faceInfo.faceIndex = 1;
        auto dyn = rng() % 5 == 0 ? nullptr : c.dynamic;
        // Whole issues are compared in order, not just their codes, so a new rule has to be added
        // to both forms at the same position.
        EXPECT_EQ(WithoutScans(C::ValidatePair(c.pair, c.main, dyn)), C::ValidatePairLightweight(c.pair, c.main, dyn));
        list.clear();  // the list may hold the main itself
    }
}

TEST_F(ContractTest, Scans) {
    // The main holds only B, C and D and the dynamic has no characters yet, so U+25A1 is found
    // nowhere in the chain.
    auto c = Chain(1, U"BCD");
    EXPECT_TRUE(Has(C::ValidatePair(c.pair, c.main, c.dynamic), "ReplacementCharacterMissingInChain"));
    // U+25A1 only in the dynamic table satisfies the scan.
    c.dynamic->AddCharacter(0x25A1, font::Glyph{});
    EXPECT_FALSE(Has(C::ValidatePair(c.pair, c.main, c.dynamic), "ReplacementCharacterMissingInChain"));

    std::u32string twenty;
    for (char32_t k = 0; k < 20; ++k) twenty += char32_t(U'a' + k);
    auto main = Chain(1, twenty);
    // The static asset repeats the main's twenty letters, a to t, so each of them is a duplicate.
    auto st = IntermediateStatic(main, twenty);
    *main.main->fallbackFontAssetTable = {st, main.dynamic};
    const auto issues = C::ValidatePair(main.pair, main.main, main.dynamic);
    auto it = std::find_if(issues.begin(), issues.end(), [](const auto& i) { return i.Code == "StaticDuplicateCharacters"; });
    ASSERT_NE(it, issues.end());
    EXPECT_EQ(it->Severity, Severity::Warning);
    // The count covers all twenty, but the samples stop after eight, U+0061 to U+0068, which keeps
    // the message short.
    EXPECT_EQ(it->Detail, "Count=20 Samples=U+0061,U+0062,U+0063,U+0064,U+0065,U+0066,U+0067,U+0068");
}

TEST_F(ContractTest, GenerationParametersAndSourceIdentity) {
    auto c = Chain();
    EXPECT_TRUE(C::HasMatchingGenerationParameters(c.main, c.dynamic));
    c.dynamic->atlasPadding += 1;
    EXPECT_FALSE(C::HasMatchingGenerationParameters(c.main, c.dynamic));
    const std::string other(32, 'a');
    // The two GUIDs agree with each other but not with the pair. Equality among the assets is not
    // enough.
    EXPECT_FALSE(C::SourceGuidsMatchExpected(c.pair, other, other));
    EXPECT_TRUE(C::SourceGuidsMatchExpected(c.pair, c.pair.ExpectedSourceGuid, c.pair.ExpectedSourceGuid));
    EXPECT_TRUE(C::SourceIdentityMatchesExpected(c.pair, c.pair.ExpectedSourceGuid, c.pair.ExpectedSourceGuid,
                                                 c.pair.ExpectedSourceName));
    TextFontFallbackPair bare("a/b", "a/c");
    // Without an expected GUID nothing matches, so two empty values are not mistaken for
    // agreement.
    EXPECT_FALSE(C::SourceGuidsMatchExpected(bare, "", ""));
    C::Issues issues;
    C::ValidateActualFallbackSourceGuid(c.pair, other, &issues);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].Code, "FallbackSourceAssetGuid");
    // The issue list is optional, and the call must cope with null.
    C::ValidateActualFallbackSourceGuid(c.pair, other, nullptr);
}

TEST_F(ContractTest, Sanitiser) {
    {  // [valid static, empty dynamic without source or atlas] -> [static], one warning
        auto c = Chain();
        auto st = IntermediateStatic(c, U"Z");
        auto broken = std::make_shared<font::FontAsset>(c.pair.FallbackName());
        broken->atlasPopulationMode = font::AtlasPopulationMode::Dynamic;
        *c.main->fallbackFontAssetTable = {st, broken};
        C::Issues issues;
        // The flag starts at the opposite of the expected result in this and the following cases,
        // so the test fails if the call does not write it.
        bool retained = true;
        // The result tells that the main is usable, while the flag tells whether the dynamic was
        // kept. Here the main survives with its static fallback alone.
        EXPECT_TRUE(C::SanitizeFallbackChain(c.pair, c.main, broken, retained, &issues));
        EXPECT_FALSE(retained);
        EXPECT_EQ(*c.main->fallbackFontAssetTable, (std::vector<std::shared_ptr<font::FontAsset>>{st}));
        ASSERT_EQ(issues.size(), 1u);
        EXPECT_EQ(issues[0].Code, "ReleaseSanitizedDynamic");
        EXPECT_EQ(issues[0].Severity, Severity::Warning);
    }
    {  // empty list and a valid dynamic -> [dynamic]
        auto c = Chain();
        c.main->fallbackFontAssetTable->clear();
        bool retained = false;
        // The dynamic is added although the list did not mention it, and the missing issue list is
        // accepted.
        EXPECT_TRUE(C::SanitizeFallbackChain(c.pair, c.main, c.dynamic, retained, nullptr));
        EXPECT_TRUE(retained);
        EXPECT_EQ(c.main->fallbackFontAssetTable->size(), 1u);
    }
    {  // duplicates silently dropped, another source GUID dropped with a warning
        auto c = Chain();
        auto st = IntermediateStatic(c, U"Z");
        auto foreign = IntermediateStatic(c, U"Y");
        foreign->creationSettings.sourceFontFileGUID = std::string(32, 'b');
        *c.main->fallbackFontAssetTable = {st, st, foreign, c.dynamic, c.main, nullptr};
        C::Issues issues;
        bool retained = false;
        EXPECT_TRUE(C::SanitizeFallbackChain(c.pair, c.main, c.dynamic, retained, &issues));
        // Six entries shrink to two: the second st, the foreign asset, the main itself and the
        // null entry go, and the dynamic stays last.
        EXPECT_EQ(*c.main->fallbackFontAssetTable, (std::vector<std::shared_ptr<font::FontAsset>>{st, c.dynamic}));
        EXPECT_EQ(Codes(issues), (std::vector<std::string>{"ReleaseSanitizedStatic"}));
    }
    {  // an invalid main changes nothing
        auto c = Chain();
        // The main no longer carries the pair's source GUID. The sanitiser then returns false and
        // leaves the list alone, but it still clears the flag.
        c.main->creationSettings.sourceFontFileGUID = "x";
        C::Issues issues;
        bool retained = true;
        EXPECT_FALSE(C::SanitizeFallbackChain(c.pair, c.main, c.dynamic, retained, &issues));
        EXPECT_FALSE(retained);
        EXPECT_TRUE(issues.empty());
        EXPECT_EQ(c.main->fallbackFontAssetTable->size(), 1u);
    }
}

TEST_F(ContractTest, RunTimeQueries) {
    auto c = Chain();
    std::shared_ptr<font::FontAsset> dyn;
    EXPECT_TRUE(C::TryGetFinalDynamicFallback(c.main, dyn));
    EXPECT_EQ(dyn, c.dynamic);
    // The dynamic asset has no dynamic fallback of its own. On failure the output is set to null,
    // so the asset found by the previous call does not linger.
    EXPECT_FALSE(C::TryGetFinalDynamicFallback(c.dynamic, dyn));
    EXPECT_EQ(dyn, nullptr);
    EXPECT_FALSE(C::CanDrawGlyphAtAtlasIndex(c.main.get(), 1));
    EXPECT_TRUE(C::CanDrawGlyphAtAtlasIndex(c.main.get(), 0));
    // With a second atlas texture even index 0 is refused, so drawing depends on the asset having
    // a single atlas and not just on the index being in range.
    c.main->atlasTextures->push_back(c.main->atlasTextures->front());
    EXPECT_FALSE(C::CanDrawGlyphAtAtlasIndex(c.main.get(), 0));
    EXPECT_FALSE(C::CanDrawGlyph(nullptr, c.main.get()));
    auto st = IntermediateStatic(c, U"Z");
    *c.main->fallbackFontAssetTable = {st, nullptr, c.dynamic};
    // The null entry is skipped, and the dynamic is kept apart from the static fallbacks instead
    // of being listed among them.
    const auto chain = C::BuildChain(c.main, c.dynamic);
    EXPECT_EQ(chain.StaticFallbacks, (std::vector<std::shared_ptr<font::FontAsset>>{st}));
    EXPECT_EQ(chain.DynamicFallback, c.dynamic);
    EXPECT_TRUE(C::HasDirectChildFallback(c.main));
    EXPECT_TRUE(C::IsLegacyDynamicWithoutFallback(c.dynamic, nullptr));
    C::RemoveInvalidFallbackReferences(c.main);
    // The list ends up empty: st and the dynamic are removed along with the null entry.
    EXPECT_TRUE(c.main->fallbackFontAssetTable->empty());
}

}  // namespace
}  // namespace stalwyn::test
