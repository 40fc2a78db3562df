/*
 * Finds a font for each name a text asks for and remembers the answer. GetFont normalises the
 * name, then tries the package lookup, the registry, the built-in resources and the operating
 * system's fonts in that order, and hands over to Fallback when no asset turns up. What it builds
 * or aliases goes into the name map, so the next request for that name ends at the registry. A
 * second map holds one TextFont per asset instance id, which lets several names share a wrapper.
 * Both maps live in one State without a lock.
 */
#include "ui/fonts/FontManager.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/font/BuiltinResources.h"
#include "platform/font/Font.h"
#include "platform/ui/TextLayoutHook.h"
#include "platform/ui/text/TextSettings.h"

namespace stalwyn {

namespace {

struct State {
    std::map<std::string, std::shared_ptr<ui::BaseFont>> sFontFactory;
    // Keyed by the asset's instance id, not by its name, so two assets with the same name get
    // separate wrappers here, while in sFontFactory the later registration takes over the name.
    std::map<int32_t, std::shared_ptr<TextFont>> sTextFontByAssetInstanceId;
    FontManager::PackageFontLookup packageLookup;
};

// Built on the first call, so a font registered from another file's static initialiser still finds
// the maps constructed.
State& S() {
    static State state;
    return state;
}

bool EndsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
bool Contains(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

const std::map<std::string, std::shared_ptr<ui::BaseFont>>& FontManager::registry() { return S().sFontFactory; }
size_t FontManager::textFontCacheSize() { return S().sTextFontByAssetInstanceId.size(); }
void FontManager::SetPackageFontLookup(PackageFontLookup lookup) { S().packageLookup = std::move(lookup); }

// A font already standing under the name or the alias is replaced in the map but not disposed;
// whoever still holds it can go on using it.
void FontManager::RegisterFont(const std::shared_ptr<ui::BaseFont>& font, const std::optional<std::string>& alias) {
    if (!font) return;
    S().sFontFactory[font->name] = font;
    if (alias) S().sFontFactory[*alias] = font;
    // Texts laid out before the font came (or with the one it replaces) take its metrics now.
    ui::RelayoutTextFieldsUsingFont(font->name);
    if (alias && *alias != font->name) ui::RelayoutTextFieldsUsingFont(*alias);
}

// Returns null for a dead asset. The name is copied from the asset once, when the wrapper is made,
// and setFontAsset then computes the metrics; a later call with the same asset returns that same
// wrapper untouched.
std::shared_ptr<TextFont> FontManager::GetOrCreateTextFont(const std::shared_ptr<font::FontAsset>& asset) {
    if (!engine::IsAlive(asset)) return nullptr;
    auto& cache = S().sTextFontByAssetInstanceId;
    auto it = cache.find(asset->GetInstanceID());
    if (it != cache.end()) return it->second;
    auto font = std::make_shared<TextFont>();
    font->name = asset->name();
    font->setFontAsset(asset);
    cache.emplace(asset->GetInstanceID(), font);
    return font;
}

std::shared_ptr<TextFont> FontManager::RegisterTextFont(const std::shared_ptr<font::FontAsset>& asset,
                                                        const std::string& alias) {
    auto wrapper = GetOrCreateTextFont(asset);
    if (!wrapper) return nullptr;
    S().sFontFactory[wrapper->name] = wrapper;
    if (!alias.empty()) S().sFontFactory[alias] = wrapper;
    ui::RelayoutTextFieldsUsingFont(wrapper->name);
    if (!alias.empty() && alias != wrapper->name) ui::RelayoutTextFieldsUsingFont(alias);
    return wrapper;
}

void FontManager::UnregisterFont(const std::shared_ptr<ui::BaseFont>& font) {
    if (!font) return;
    auto& reg = S().sFontFactory;
    // A font may stand under several names, so the whole map is searched by pointer. erase returns
    // the following entry, which is why the iterator advances only in the other branch.
    for (auto it = reg.begin(); it != reg.end();) {
        if (it->second == font) it = reg.erase(it);
        else ++it;
    }
    // The cache key comes from the asset itself, so the entry can be found only while the asset is
    // alive.
    if (auto text = std::dynamic_pointer_cast<TextFont>(font); text && engine::IsAlive(text->fontAsset()))
        S().sTextFontByAssetInstanceId.erase(text->fontAsset()->GetInstanceID());
}

bool FontManager::IsTextDynamicFallbackBusinessName(const std::string& name) {
    return !name.empty() && EndsWith(name, DynamicFallbackSuffix);
}

// The two suffix tests must come before the Contains test. "SourceHanSansCN_Medium_EngineDynamic"
// contains the plain name and would otherwise collapse to it, losing the dynamic variant, whereas
// "SourceHanSansCN_Medium Bold" is meant to collapse to "SourceHanSansCN_Medium". An empty name
// passes through unchanged.
std::string FontManager::NormalizeFontName(const std::string& name) {
    if (!name.empty() && EndsWith(name, EngineDynamicSuffix)) return name;
    if (IsTextDynamicFallbackBusinessName(name)) return name;
    if (name.empty()) return name;
    if (Contains(name, SourceHanSansCnMediumFontName)) return SourceHanSansCnMediumFontName;
    return name;
}

bool FontManager::IsSdfFontName(const std::string& name) {
    if (name.empty() || EndsWith(name, EngineDynamicSuffix)) return false;
    return Contains(name, SourceHanSansCnMediumFontName) || Contains(name, FontSongNewFontName);
}

// Font_SongNew has to match exactly, since normalising does not shorten longer names that contain
// it; IsSdfFontName accepts those as well. "Font_SongNew" gives "Font_SongNew_EngineDynamic".
bool FontManager::TryGetEngineDynamicFontName(const std::string& fontName, std::optional<std::string>& dynamicName) {
    const std::string n = NormalizeFontName(fontName);
    if (n == SourceHanSansCnMediumFontName || n == FontSongNewFontName) {
        dynamicName = n + EngineDynamicSuffix;
        return true;
    }
    dynamicName.reset();
    return false;
}

// The out parameter receives whatever font stands under the name, even when the result is false
// because it is not a DynamicFont.
bool FontManager::TryGetRegisteredDynamicFont(const std::string& name, std::shared_ptr<ui::BaseFont>& font) {
    auto it = S().sFontFactory.find(name);
    font = it == S().sFontFactory.end() ? nullptr : it->second;
    return font && std::dynamic_pointer_cast<DynamicFont>(font) != nullptr;
}

// Ends the recursion with GetFont. If the default font's name itself carries the fallback suffix,
// the second round arrives with that name as the rejected one and switches to "Arial", which has
// no such suffix.
std::shared_ptr<ui::BaseFont> FontManager::GetDefaultFontWithoutAlias(const std::string& rejected) {
    std::string name = ui::TextSettings::defaultFont();
    if (name.empty() || name == rejected) name = "Arial";
    return GetFont(name);
}

std::shared_ptr<ui::BaseFont> FontManager::GetFont(const std::string& requested) {
    const std::string name = NormalizeFontName(requested);
    // Dynamic fallback assets are reached through their main asset's fallback list, so a text
    // naming one directly gets the default font instead.
    if (EndsWith(name, DynamicFallbackSuffix)) return GetDefaultFontWithoutAlias(name);
    if (name.rfind("ui://", 0) == 0 && S().packageLookup) {
        if (auto font = S().packageLookup(name)) return font;
    }
    if (auto it = S().sFontFactory.find(name); it != S().sFontFactory.end()) return it->second;

    std::shared_ptr<engine::Object> asset = font::BuiltinResources::Load(name);
    if (!asset) asset = font::BuiltinResources::Load("Fonts/" + name);
    if (!asset) {
        std::vector<std::string> names;
        if (Contains(name, ",")) {
            size_t start = 0;
            // Splits a comma list into family names, trimmed and without empty parts: "A, B,"
            // gives {"A", "B"}. After a trailing comma start equals the size, which substr still
            // accepts, and the loop ends on the empty rest.
            while (start <= name.size()) {
                const size_t comma = name.find(',', start);
                const std::string part = Trim(name.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
                if (!part.empty()) names.push_back(part);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (!name.empty()) {
            names.push_back(name);
        }
        asset = font::Font::CreateDynamicFontFromOSFont(names, 16);
    }
    if (!asset) return Fallback(name);
    if (auto engineFont = std::dynamic_pointer_cast<font::Font>(asset)) {
        auto font = std::make_shared<DynamicFont>();
        font->name = name;
        S().sFontFactory[name] = font;
        font->setNativeFont(engineFont);
        return font;
    }
    if (auto fontAsset = std::dynamic_pointer_cast<font::FontAsset>(asset)) return RegisterTextFont(fontAsset, name);
    return Fallback(name);
}

// Aliases the missing name to the registered default font. When the missing name is the default
// itself there is nothing to alias to, so the built-in font is wrapped and registered under that
// name.
std::shared_ptr<ui::BaseFont> FontManager::Fallback(const std::string& name) {
    const std::string& defaultName = ui::TextSettings::defaultFont();
    if (name != defaultName) {
        if (auto it = S().sFontFactory.find(defaultName); it != S().sFontFactory.end()) {
            auto font = it->second;
            S().sFontFactory[name] = font;
            return font;
        }
    }
    auto builtin = font::BuiltinResources::Load<font::Font>(font::BuiltinResources::kBuiltinFontName);
    if (!builtin) throw std::runtime_error("Failed to load font '" + name + "'");
    auto font = std::make_shared<DynamicFont>(name, builtin);
    S().sFontFactory[name] = font;
    return font;
}

void FontManager::Clear() {
    // One font can stand under several names and in the cache too; the set of pointers makes sure
    // Dispose runs once for each. The package lookup is left installed.
    std::set<const ui::BaseFont*> disposed;
    // Dispose may not touch the maps, but copy first anyway: a font's Dispose is outside code.
    const auto registry = S().sFontFactory;
    const auto cache = S().sTextFontByAssetInstanceId;
    for (const auto& [name, font] : registry)
        if (font && disposed.insert(font.get()).second) font->Dispose();
    for (const auto& [id, font] : cache)
        if (font && disposed.insert(font.get()).second) font->Dispose();
    S().sTextFontByAssetInstanceId.clear();
    S().sFontFactory.clear();
}

}  // namespace stalwyn
