/*
 * Checks, repairs and queries the fallback chains of font assets. Validate applies a fixed
 * sequence of rules to one main asset and its expected dynamic fallback, and a Reporter turns each
 * broken rule into an issue with a code and a detail text. SanitizeFallbackChain does not read
 * those issues: it decides with the IsValid...ForRegistration predicates, which answer yes or no
 * from much the same conditions, and rewrites the main's list. A changed limit therefore usually
 * has to be changed in both the rule and the predicate. The state shared by the functions is the
 * pair of flags in Fields(), which steers ClearDynamicDataOnBuild and FaceIndex.
 */
#include "ui/fonts/TextFontFallbackContract.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

#include "platform/font/BuiltinResources.h"

namespace stalwyn {

namespace {

using font::AtlasPopulationMode;
using font::FontAsset;
using Asset = TextFontFallbackContract::Asset;
using Issues = TextFontFallbackContract::Issues;
using Severity = TextFontFallbackIssueSeverity;

// How the package's non-public fields are reached; looked up once.
struct PackageFields {
    bool clearDynamicDataOnBuildFound = true;
    bool faceIndexFound = true;
};
// One instance serves the whole process, so a change made through SimulateUnresolvedPackageFields
// stays in force for all later validation until it is called again with false.
PackageFields& Fields() {
    static PackageFields fields;
    return fields;
}

bool Alive(const Asset& a) { return engine::IsAlive(a); }
bool Alive(const FontAsset* a) { return engine::IsAlive(a); }
const char* Bool(bool b) { return b ? "True" : "False"; }
std::string Num(long long v) { return std::to_string(v); }

// Relative comparison for point sizes: at 90 the tolerance is 90 * 0.000001 = 0.00009, so 90 and
// 90.00005 match while 90 and 90.001 do not. The denormal floor matters for two zeros: the
// relative part is then 0, and the strict less-than would reject a difference of 0 without it.
bool ApproximatelyEqual(float a, float b) {
    return std::fabs(b - a) <
           std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
}

// Identity goes by instance ID, not by pointer. Two missing assets are not the same asset, so an
// empty list slot never matches an absent dynamic fallback.
bool SameAsset(const FontAsset* a, const FontAsset* b) {
    return Alive(a) && Alive(b) && a->GetInstanceID() == b->GetInstanceID();
}

// A missing texture list counts as 0, so the rules can print a count without a null test of their
// own.
size_t AtlasCount(const FontAsset& a) { return a.atlasTextures ? a.atlasTextures->size() : 0; }

// The result is borrowed from the asset's texture list and must not outlive it. A missing list, an
// empty list and a dead first texture all give nullptr.
const font::AtlasTexture* FirstAtlas(const FontAsset& a) {
    if (!a.atlasTextures || a.atlasTextures->empty()) return nullptr;
    const auto& t = a.atlasTextures->front();
    return engine::IsAlive(t) ? t.get() : nullptr;
}

// The texture list, the stored count and the multi-atlas flag must all agree on one page. One
// texture with the multi-atlas flag set still fails.
bool SingleAtlasTopology(const FontAsset& a) {
    return a.atlasTextures && a.atlasTextures->size() == 1 && a.atlasTextureCount == 1 && !a.isMultiAtlasTexturesEnabled;
}

// Boolean counterpart of StaticAtlasRule, used when choosing assets to keep rather than to report
// on.
bool HasSingleStaticAtlas(const Asset& a) {
    if (!Alive(a) || !SingleAtlasTopology(*a)) return false;
    const auto* t = FirstAtlas(*a);
    return t && !t->isReadable;
}

// Boolean counterpart of DynamicAtlasRule. The texture must have the size recorded in the creation
// settings: a 1024x1024 texture with settings of 2048x2048 is refused, and so is a 1x1 texture
// even when the settings say 1x1.
bool HasUsableDynamicAtlas(const Asset& a) {
    if (!Alive(a) || !SingleAtlasTopology(*a)) return false;
    const auto* t = FirstAtlas(*a);
    if (!t || t->width <= 1 || t->height <= 1) return false;
    if (t->width != a->creationSettings.atlasWidth || t->height != a->creationSettings.atlasHeight) return false;
    return t->format == font::TextureFormat::Alpha8 && t->isReadable;
}

bool HasFallbacks(const Asset& a) { return Alive(a) && a->fallbackFontAssetTable && !a->fallbackFontAssetTable->empty(); }

// Writes straight into the caller's issue vector, so issues appear in the order in which the rules
// run. The vector is held by reference and must outlive the reporter.
class Reporter {
public:
    Reporter(Issues& issues, std::string fontName) : issues_(issues), fontName_(std::move(fontName)) {}
    void Error(std::string code, std::string detail) { Add(Severity::Error, std::move(code), std::move(detail)); }
    void Warning(std::string code, std::string detail) { Add(Severity::Warning, std::move(code), std::move(detail)); }

private:
    // The code and detail are moved because each belongs to one issue; the font name is copied
    // because every issue of this reporter carries it.
    void Add(Severity s, std::string code, std::string detail) {
        issues_.emplace_back(s, std::move(code), fontName_, std::move(detail));
    }
    Issues& issues_;
    std::string fontName_;
};

// The role is the prefix of the issue code, giving for example MainAtlasTopology or
// Static[0]AtlasReadable. Both tests always run, so an asset without a texture list gets two
// errors, the first with AtlasCount=0.
void StaticAtlasRule(Reporter& r, const std::string& role, const FontAsset& a) {
    const size_t count = AtlasCount(a);
    if (!a.atlasTextures || count != 1 || a.atlasTextureCount != 1 || a.isMultiAtlasTexturesEnabled)
        r.Error(role + "AtlasTopology", "Asset=" + a.name() + " AtlasCount=" + Num((long long)(count)) +
                                            " MultiAtlas=" + Bool(a.isMultiAtlasTexturesEnabled));
    const auto* t = FirstAtlas(a);
    if (!t || t->isReadable)
        r.Error(role + "AtlasReadable", "Asset=" + a.name() + " Static atlas must exist and be non-readable.");
}

// Compares a fallback with its main, so that both come from the same source font and were
// generated alike. Each difference is a separate error.
void SourceAndGenerationRule(Reporter& r, const std::string& role, const TextFontFallbackPair& pair,
                             const FontAsset& main, const FontAsset& candidate) {
    const std::string& mainGuid = main.creationSettings.sourceFontFileGUID;
    const std::string& candGuid = candidate.creationSettings.sourceFontFileGUID;
    // This fails when either side differs from the expected GUID. A wrong main GUID is therefore
    // reported once for the main and again for each candidate checked: with two live intermediates
    // and the dynamic asset in last place, that makes four errors.
    if (!TextFontFallbackContract::SourceGuidsMatchExpected(pair, mainGuid, candGuid))
        r.Error(role + "SourceGuid", "Asset=" + candidate.name() + " Expected=" + pair.ExpectedSourceGuid +
                                         " Main=" + mainGuid + " Candidate=" + candGuid);
    auto mismatch = [&](const char* suffix, long long m, long long c) {
        r.Error(role + suffix, "Asset=" + candidate.name() + " Main=" + Num(m) + " Candidate=" + Num(c));
    };
    // When the face index field counts as unresolved both sides read as 0, so no face mismatch is
    // reported.
    const int mainFace = TextFontFallbackContract::FaceIndex(&main);
    const int candFace = TextFontFallbackContract::FaceIndex(&candidate);
    if (mainFace != candFace) mismatch("FaceIndexMismatch", mainFace, candFace);
    if (!ApproximatelyEqual(main.faceInfo.pointSize, candidate.faceInfo.pointSize))
        mismatch("PointSizeMismatch", (long long)main.faceInfo.pointSize, (long long)candidate.faceInfo.pointSize);
    if (main.atlasPadding != candidate.atlasPadding) mismatch("PaddingMismatch", main.atlasPadding, candidate.atlasPadding);
    if (main.atlasRenderMode != candidate.atlasRenderMode)
        mismatch("RenderModeMismatch", main.atlasRenderMode, candidate.atlasRenderMode);
}

// Topology is checked first and does not stop the rule, so a wrong page count and a wrong size can
// be reported together.
void DynamicAtlasRule(Reporter& r, const FontAsset& d) {
    const size_t count = AtlasCount(d);
    if (!d.atlasTextures || count != 1 || d.atlasTextureCount != 1 || d.isMultiAtlasTexturesEnabled)
        r.Error("DynamicAtlasTopology",
                "AtlasCount=" + Num((long long)(count)) + " MultiAtlas=" + Bool(d.isMultiAtlasTexturesEnabled));
    const auto* t = FirstAtlas(d);
    if (!t || t->width < 2 || t->height < 2) {
        r.Error("DynamicAtlasSize", "Dynamic atlas must exist and be larger than 1x1.");
        // The remaining tests read the texture, which may be null here; for a tiny texture they
        // would only add follow-on errors.
        return;
    }
    if (t->width != d.creationSettings.atlasWidth || t->height != d.creationSettings.atlasHeight)
        r.Error("DynamicAtlasCreationSize", "Actual=" + Num(t->width) + "x" + Num(t->height) +
                                                " Creation=" + Num(d.creationSettings.atlasWidth) + "x" +
                                                Num(d.creationSettings.atlasHeight));
    if (t->format != font::TextureFormat::Alpha8 || !t->isReadable)
        r.Error("DynamicAtlas", std::string("Expected readable Alpha8 atlas. Actual=") + font::ToString(t->format) +
                                    " Readable=" + Bool(t->isReadable));
}

bool TableHas(const FontAsset& a, uint32_t cp) { return a.HasCharacter(cp); }

}  // namespace

// Four digits is a minimum, not a limit: 0x20 gives U+0020 and 0x1F600 gives U+1F600. The longest
// result, U+ with eight digits and the terminator, takes 11 of the 16 bytes.
std::string FormatUnicode(uint32_t codePoint) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", unsigned(codePoint));
    return buffer;
}

// Characters the dynamic asset is expected to hold already. A missing one is only a warning, and
// the list includes ReplacementUnicode, whose absence from the whole chain is an error of its own.
const std::vector<uint32_t>& TextFontFallbackContract::DynamicPresetWarningCharacters() {
    static const std::vector<uint32_t> characters{0x0020, 0x0041, 0x25A1};
    return characters;
}

const std::vector<TextFontFallbackPair>& TextFontFallbackContract::Pairs() {
    // Built after the preset characters and the field accessors.
    DynamicPresetWarningCharacters();
    // Function statics are destroyed in the reverse order of their construction, so touching these
    // first also lets them outlast the pairs.
    Fields();
    static const std::vector<TextFontFallbackPair> pairs{
        {"Fonts/SourceHanSansCN_Medium", "Fonts/SourceHanSansCN_Medium_DynamicFallback",
         "6b1f0c5e9a2d4f7b8c3e1a0d5f9b2c47", "SourceHanSansCN_Medium"},
        {"Fonts/Font_SongNew", "Fonts/Font_SongNew_DynamicFallback", "d24e8a1f7c3b49e0a6f5c2b81e9d0374",
         "Font_SongNew"},
    };
    return pairs;
}

// An unresolved field and a missing asset both read as false, which means the flag counts as
// disabled and the asset is not rejected for it.
bool TextFontFallbackContract::ClearDynamicDataOnBuild(const FontAsset* asset) {
    return Fields().clearDynamicDataOnBuildFound && Alive(asset) && asset->clearDynamicDataOnBuild;
}
int TextFontFallbackContract::FaceIndex(const FontAsset* asset) {
    return Fields().faceIndexFound && Alive(asset) ? asset->faceInfo.faceIndex : 0;
}
void TextFontFallbackContract::SimulateUnresolvedPackageFields(bool unresolved) {
    Fields().clearDynamicDataOnBuildFound = !unresolved;
    Fields().faceIndexFound = !unresolved;
}

// Loaded assets go to ValidatePair as they are; one that loads as null becomes a MainMissing or
// DynamicMissing issue instead of stopping the loop, so every pair is covered.
Issues TextFontFallbackContract::ValidateConfiguredResources() {
    Issues all;
    for (const auto& pair : Pairs()) {
        auto main = font::BuiltinResources::Load<FontAsset>(pair.MainResourcePath);
        auto dyn = font::BuiltinResources::Load<FontAsset>(pair.FallbackResourcePath);
        auto issues = ValidatePair(pair, main, dyn);
        all.insert(all.end(), issues.begin(), issues.end());
    }
    return all;
}

Issues TextFontFallbackContract::ValidatePair(const TextFontFallbackPair& pair, const Asset& main, const Asset& dyn) {
    return Validate(pair, main, dyn, true);
}
Issues TextFontFallbackContract::ValidatePairLightweight(const TextFontFallbackPair& pair, const Asset& main,
                                                         const Asset& dyn) {
    return Validate(pair, main, dyn, false);
}

// Collects as many issues as it can in one run. It ends early in two cases, without a main and
// without any fallback entry, because the later rules need both. The full flag adds the preset,
// replacement character and duplicate scans.
Issues TextFontFallbackContract::Validate(const TextFontFallbackPair& pair, const Asset& mainIn, const Asset& dynIn,
                                          bool full) {
    Issues issues;
    Reporter r(issues, pair.MainName());
    // Dead handles are turned into null once, so the rest of the method can use plain null tests.
    const Asset main = Alive(mainIn) ? mainIn : nullptr;
    const Asset dyn = Alive(dynIn) ? dynIn : nullptr;
    if (!main) {
        r.Error("MainMissing", "Resource=" + pair.MainResourcePath);
        return issues;
    }
    // A missing dynamic asset does not end validation: the main and the entries in its list are
    // still checked.
    if (!dyn) r.Error("DynamicMissing", "Resource=" + pair.FallbackResourcePath);

    if (main->name() != pair.MainName()) r.Warning("MainNameMismatch", "Actual=" + main->name());
    if (main->atlasPopulationMode != AtlasPopulationMode::Static)
        r.Error("MainNotStatic", std::string("Actual=") + font::ToString(main->atlasPopulationMode));
    if (main->creationSettings.sourceFontFileGUID != pair.ExpectedSourceGuid)
        r.Error("MainSourceGuid",
                    "Expected=" + pair.ExpectedSourceGuid + " Actual=" + main->creationSettings.sourceFontFileGUID);
    StaticAtlasRule(r, "Main", *main);

    if (!main->fallbackFontAssetTable || main->fallbackFontAssetTable->empty()) {
        r.Error("FallbackReferenceTable", "Main fallback list must end with the configured Dynamic fallback.");
        return issues;
    }
    const auto& list = *main->fallbackFontAssetTable;
    const size_t n = list.size();
    // Gives nullptr for a dead slot. The index must be below n.
    auto entry = [&](size_t i) -> const FontAsset* { return Alive(list[i]) ? list[i].get() : nullptr; };

    // Seeding the set with the main means a self-reference is reported twice: a list of main and
    // dynamic gives FallbackSelfReference and FallbackDuplicateReference, both for index 0.
    std::set<int32_t> seen{main->GetInstanceID()};
    for (size_t i = 0; i < n; ++i) {
        const FontAsset* e = entry(i);
        if (!e) {
            r.Error("FallbackNull", "Index=" + Num((long long)(i)));
            continue;
        }
        if (SameAsset(e, main.get())) r.Error("FallbackSelfReference", "Index=" + Num((long long)(i)));
        if (!seen.insert(e->GetInstanceID()).second)
            r.Error("FallbackDuplicateReference", "Index=" + Num((long long)(i)) + " Asset=" + e->name());
        // Chains are one level deep, so a fallback that has a non-empty list of its own is an
        // error even when that list's entries would be valid.
        if (e->fallbackFontAssetTable && !e->fallbackFontAssetTable->empty())
            r.Error("FallbackNestedChain", "Index=" + Num((long long)(i)) + " Asset=" + e->name());
    }
    // The early return above guarantees at least one entry, so n - 1 cannot wrap around.
    const FontAsset* last = entry(n - 1);
    const bool dynIsLast = dyn && SameAsset(last, dyn.get());
    if (dyn && !dynIsLast) r.Error("DynamicNotLast", "Expected=" + dyn->name() + " Actual=" + (last ? last->name() : ""));
    // Judges whatever asset stands last, even when it is not the expected one. If the expected
    // dynamic asset is last but in another mode, DynamicNotDynamic is raised as well.
    if (last && last->atlasPopulationMode != AtlasPopulationMode::Dynamic)
        r.Error("LastFallbackNotDynamic",
                "Actual=" + last->name() + " Mode=" + font::ToString(last->atlasPopulationMode));
    for (size_t i = 0; i + 1 < n; ++i) {
        const FontAsset* e = entry(i);
        if (e && e->atlasPopulationMode != AtlasPopulationMode::Static)
            r.Error("IntermediateNotStatic", "Index=" + Num((long long)(i)) + " Asset=" + e->name() +
                                                 " Mode=" + font::ToString(e->atlasPopulationMode));
    }

    // The dynamic asset's own rules run only when it really ends the list. If it stands elsewhere,
    // DynamicNotLast is reported and its source, atlas and build flag are left unchecked in this
    // run.
    if (dynIsLast) {
        if (dyn->name() != pair.FallbackName())
            r.Warning("DynamicNameMismatch", "Expected=" + pair.FallbackName() + " Actual=" + dyn->name());
        if (dyn->atlasPopulationMode != AtlasPopulationMode::Dynamic)
            r.Error("DynamicNotDynamic", std::string("Actual=") + font::ToString(dyn->atlasPopulationMode));
        if (!engine::IsAlive(dyn->sourceFontFile))
            r.Error("DynamicSourceMissing", "Dynamic fallback must retain its source font.");
        else if (dyn->sourceFontFile->name() != pair.ExpectedSourceName)
            r.Error("DynamicSourceIdentity",
                    "Expected=" + pair.ExpectedSourceName + " Actual=" + dyn->sourceFontFile->name());
        SourceAndGenerationRule(r, "Dynamic", pair, *main, *dyn);
        DynamicAtlasRule(r, *dyn);
        if (ClearDynamicDataOnBuild(dyn.get()))
            r.Error("DynamicClearDynamicDataOnBuild", "Clear Dynamic Data On Build must be disabled.");
        if (full)
            for (uint32_t cp : DynamicPresetWarningCharacters())
                if (!TableHas(*dyn, cp))
                    r.Warning("DynamicPresetCharacterMissing", "Asset=" + dyn->name() + " Unicode=" + FormatUnicode(cp));
    }

    // Every live intermediate is held to the static rules, including one already reported as
    // IntermediateNotStatic, so one misplaced dynamic asset can raise several errors.
    for (size_t i = 0; i + 1 < n; ++i) {
        const FontAsset* e = entry(i);
        if (!e) continue;
        const std::string role = "Static[" + Num((long long)(i)) + "]";
        StaticAtlasRule(r, role, *e);
        SourceAndGenerationRule(r, role, pair, *main, *e);
    }

    if (full) {
        // Any asset of the chain may supply the replacement character, the last one included; the
        // search stops at the first hit.
        bool found = TableHas(*main, ReplacementUnicode);
        for (size_t i = 0; i < n && !found; ++i)
            if (const FontAsset* e = entry(i)) found = TableHas(*e, ReplacementUnicode);
        if (!found) r.Error("ReplacementCharacterMissingInChain", "Unicode=" + FormatUnicode(ReplacementUnicode));

        std::set<uint32_t> met;
        std::vector<uint32_t> samples;
        long long count = 0;
        // The set of met code points is shared by all walks, and count rises on each repeat. A
        // character held by the main and two intermediates counts 2 and can take two of the eight
        // sample places.
        auto walk = [&](const FontAsset& a) {
            if (!a.characterLookupTable()) return;
            for (const auto& [cp, c] : *a.characterLookupTable()) {
                (void)c;
                if (!met.insert(cp).second) {
                    ++count;
                    if (samples.size() < 8) samples.push_back(cp);
                }
            }
        };
        // Each asset's own characters count once; a code point repeats only across assets.
        walk(*main);
        // The last entry is left out by position and non-static entries by mode, since overlap is
        // reported only among static assets.
        for (size_t i = 0; i + 1 < n; ++i) {
            const FontAsset* e = entry(i);
            if (e && e->atlasPopulationMode == AtlasPopulationMode::Static) walk(*e);
        }
        if (count > 0) {
            std::string list;
            for (size_t k = 0; k < samples.size(); ++k) {
                if (k != 0) list += ',';
                list += FormatUnicode(samples[k]);
            }
            r.Warning("StaticDuplicateCharacters", "Count=" + Num(count) + " Samples=" + list);
        }
    }
    return issues;
}

bool TextFontFallbackContract::HasErrors(const Issues& issues) {
    for (const auto& i : issues)
        if (i.Severity == Severity::Error) return true;
    return false;
}

// True when there is at least one error and each error code starts with Fallback or Dynamic. The
// prefix must be at position 0: FallbackNull with DynamicMissing gives true, while adding
// LastFallbackNotDynamic or MainNotStatic gives false. Warnings are ignored, so a list of warnings
// alone gives false.
bool TextFontFallbackContract::HasOnlyFallbackErrors(const Issues& issues) {
    bool any = false;
    for (const auto& i : issues) {
        if (i.Severity != Severity::Error) continue;
        any = true;
        if (i.Code.rfind("Fallback", 0) != 0 && i.Code.rfind("Dynamic", 0) != 0) return false;
    }
    return any;
}

// An empty expected GUID matches nothing; without that test, two assets that both lack a GUID
// would pass as having the same source.
bool TextFontFallbackContract::SourceGuidsMatchExpected(const TextFontFallbackPair& pair, const std::string& mainGuid,
                                                        const std::string& fallbackGuid) {
    return !pair.ExpectedSourceGuid.empty() && mainGuid == pair.ExpectedSourceGuid &&
           fallbackGuid == pair.ExpectedSourceGuid;
}

bool TextFontFallbackContract::SourceIdentityMatchesExpected(const TextFontFallbackPair& pair,
                                                             const std::string& mainGuid,
                                                             const std::string& fallbackGuid,
                                                             const std::string& fallbackSourceName) {
    return SourceGuidsMatchExpected(pair, mainGuid, fallbackGuid) && fallbackSourceName == pair.ExpectedSourceName;
}

// Takes a GUID the caller has found by its own means rather than the one in the creation settings.
// A null issue list makes the call do nothing.
void TextFontFallbackContract::ValidateActualFallbackSourceGuid(const TextFontFallbackPair& pair,
                                                                const std::string& actual, Issues* issues) {
    if (!issues || actual == pair.ExpectedSourceGuid) return;
    Reporter(*issues, pair.MainName())
        .Error("FallbackSourceAssetGuid", "Expected=" + pair.ExpectedSourceGuid + " Actual=" + actual);
}

// Covers point size, padding and render mode only. Source GUID and face index are left to the
// callers, which test them separately.
bool TextFontFallbackContract::HasMatchingGenerationParameters(const Asset& main, const Asset& fallback) {
    return Alive(main) && Alive(fallback) && ApproximatelyEqual(main->faceInfo.pointSize, fallback->faceInfo.pointSize) &&
           main->atlasPadding == fallback->atlasPadding && main->atlasRenderMode == fallback->atlasRenderMode;
}

bool TextFontFallbackContract::IsValidMainForRegistration(const TextFontFallbackPair& pair, const Asset& main) {
    return Alive(main) && main->atlasPopulationMode == AtlasPopulationMode::Static &&
           main->creationSettings.sourceFontFileGUID == pair.ExpectedSourceGuid && HasSingleStaticAtlas(main);
}

// HasMatchingGenerationParameters already fails for a missing main, so the later reads of main are
// reached only with a live one. The GUID is compared with the main's, not with the pair's;
// SanitizeFallbackChain has matched the main to the pair beforehand.
bool TextFontFallbackContract::IsValidIntermediateStaticForRegistration(const Asset& main, const Asset& c) {
    return Alive(c) && c->atlasPopulationMode == AtlasPopulationMode::Static && !HasFallbacks(c) &&
           HasSingleStaticAtlas(c) && HasMatchingGenerationParameters(main, c) && Alive(main) &&
           c->creationSettings.sourceFontFileGUID == main->creationSettings.sourceFontFileGUID &&
           FaceIndex(c.get()) == FaceIndex(main.get());
}

// The liveness tests of the source font and the main must stay ahead of the identity check, whose
// arguments dereference both.
bool TextFontFallbackContract::IsValidDynamicForRegistration(const TextFontFallbackPair& pair, const Asset& main,
                                                             const Asset& d) {
    return Alive(d) && d->atlasPopulationMode == AtlasPopulationMode::Dynamic && !HasFallbacks(d) &&
           engine::IsAlive(d->sourceFontFile) && Alive(main) &&
           SourceIdentityMatchesExpected(pair, main->creationSettings.sourceFontFileGUID,
                                         d->creationSettings.sourceFontFileGUID, d->sourceFontFile->name()) &&
           FaceIndex(d.get()) == FaceIndex(main.get()) && HasMatchingGenerationParameters(main, d) &&
           HasUsableDynamicAtlas(d) && !ClearDynamicDataOnBuild(d.get());
}

// Builds the new list aside and swaps the contents at the end. For example, dynamic, A, A, null, B
// becomes A, B, dynamic when all three qualify. Null slots, self-references and duplicates are
// dropped without an issue; assets that fail their test are dropped with a warning.
bool TextFontFallbackContract::SanitizeFallbackChain(const TextFontFallbackPair& pair, const Asset& main,
                                                     const Asset& dyn, bool& dynamicRetained, Issues* issues) {
    // Set before any return, so the caller never sees a stale value when the result is false.
    dynamicRetained = false;
    if (!Alive(main) || !main->fallbackFontAssetTable || !IsValidMainForRegistration(pair, main)) return false;
    Issues local;
    // Without an issue list from the caller, the warnings go to a local one and are discarded.
    Reporter r(issues ? *issues : local, pair.MainName());
    std::vector<Asset> retained;
    std::set<int32_t> seen;
    const bool dynAlive = Alive(dyn);
    for (const auto& e : *main->fallbackFontAssetTable) {
        if (!Alive(e) || SameAsset(e.get(), main.get())) continue;
        if (!seen.insert(e->GetInstanceID()).second) continue;
        // The dynamic asset is skipped wherever it stands and added once after the loop, which
        // keeps it last. It is added even if the list did not contain it.
        if (dynAlive && SameAsset(e.get(), dyn.get())) continue;
        // A dynamic asset other than the expected one fails the static mode test here and is
        // removed. With no expected asset passed in, that applies to every dynamic entry.
        if (IsValidIntermediateStaticForRegistration(main, e)) retained.push_back(e);
        else r.Warning("ReleaseSanitizedStatic", "Removed=" + e->name());
    }
    if (dynAlive) {
        if (IsValidDynamicForRegistration(pair, main, dyn)) {
            retained.push_back(dyn);
            dynamicRetained = true;
        } else {
            r.Warning("ReleaseSanitizedDynamic", "Removed=" + dyn->name());
        }
    }
    // The existing list object is refilled, not replaced. The retained vector holds its own
    // shares, so clearing the list cannot release an asset that is about to go back in.
    auto& list = *main->fallbackFontAssetTable;
    list.clear();
    list.insert(list.end(), retained.begin(), retained.end());
    // True means the list was rewritten, even if nothing qualified and it is now empty.
    return true;
}

// The output is emptied first, so after false it holds nothing from an earlier call. On success
// the caller gets a share of the asset.
bool TextFontFallbackContract::TryGetFinalDynamicFallback(const FontAsset* main, Asset& dynamicFallback) {
    dynamicFallback.reset();
    if (!FinalDynamicFallback(main)) return false;
    dynamicFallback = main->fallbackFontAssetTable->back();
    return true;
}

// Only the last position counts: a list of static, dynamic, static gives nullptr. The pointer is
// not owned by the caller and stays valid only while something else, such as the list, keeps the
// asset.
FontAsset* TextFontFallbackContract::FinalDynamicFallback(const FontAsset* main) {
    if (!Alive(main) || !main->fallbackFontAssetTable || main->fallbackFontAssetTable->empty()) return nullptr;
    const auto& last = main->fallbackFontAssetTable->back();
    if (!Alive(last) || last->atlasPopulationMode != AtlasPopulationMode::Dynamic) return nullptr;
    return last.get();
}

// The asset must be the one that holds the character, since the glyph's atlas index refers to that
// asset's pages.
bool TextFontFallbackContract::CanDrawGlyph(const font::TextCharacter* character, const FontAsset* asset) {
    if (!character || !character->glyph) return false;
    return CanDrawGlyphAtAtlasIndex(asset, character->glyph->atlasIndex);
}

// Called per glyph, so it reads only the texture list. Index 1 is refused even in a single-page
// asset, and index 0 is refused once an asset has two textures.
bool TextFontFallbackContract::CanDrawGlyphAtAtlasIndex(const FontAsset* asset, int atlasIndex) {
    return Alive(asset) && atlasIndex == 0 && asset->atlasTextures && asset->atlasTextures->size() == 1 &&
           asset->atlasTextures->front() != nullptr;
}

// Copies the chain without validating it. The dynamic asset is taken from the argument, and the
// last list entry is left out by position whatever it is, so a list with one static asset yields
// no static fallbacks.
TextFontFallbackChain TextFontFallbackContract::BuildChain(const Asset& main, const Asset& dyn) {
    TextFontFallbackChain chain;
    chain.Main = main;
    chain.DynamicFallback = dyn;
    if (Alive(main) && main->fallbackFontAssetTable) {
        const auto& list = *main->fallbackFontAssetTable;
        // Written as i + 1 < size because size - 1 would wrap around for an empty list.
        for (size_t i = 0; i + 1 < list.size(); ++i)
            if (Alive(list[i])) chain.StaticFallbacks.push_back(list[i]);
    }
    return chain;
}

bool TextFontFallbackContract::HasDirectChildFallback(const Asset& asset) { return HasFallbacks(asset); }

// Goes by the main's mode and the fallback passed in; the main's own fallback list is not
// consulted.
bool TextFontFallbackContract::IsLegacyDynamicWithoutFallback(const Asset& main, const Asset& fallback) {
    return Alive(main) && main->atlasPopulationMode == AtlasPopulationMode::Dynamic && !Alive(fallback);
}

// Empties the whole list without judging single entries. The list object itself remains, so
// SanitizeFallbackChain can still run afterwards and add a qualifying dynamic asset.
void TextFontFallbackContract::RemoveInvalidFallbackReferences(const Asset& main) {
    if (Alive(main) && main->fallbackFontAssetTable) main->fallbackFontAssetTable->clear();
}

}  // namespace stalwyn
