#pragma once
// Font chains over the fixed-advance face: a static main asset without "A" (but with "M", "_",
// U+25A1 and U+4E00) whose only fallback is a dynamic asset over the same face, which adds "A"
// (and anything else the face covers) at run time. The text module runs, engine errors and
// warnings are captured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/Console.h"
#include "platform/font/BuiltinResources.h"
#include "platform/font/FixedAdvanceGlyphSource.h"
#include "platform/font/Font.h"
#include "platform/ui/text/TextLayout.h"
#include "platform/ui/text/TextObjectSetup.h"
#include "platform/ui/text/TextSettings.h"
#include "ui/WidgetManager.h"
#include "ui/fonts/FallbackFontAssets.h"
#include "ui/fonts/FontManager.h"
#include "ui/fonts/TextFontFallbackContract.h"
#include "ui/fonts/TextFontFallbackDiagnostics.h"
#include "ui/fonts/TextModule.h"
#include "ui/fonts/DynamicFont.h"

namespace stalwyn::test {

struct FixtureChain {
    TextFontFallbackPair pair{"", ""};
    std::shared_ptr<font::FontAsset> main;
    std::shared_ptr<font::FontAsset> dynamic;
};

class FallbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        text_module::Init();
        console_ = engine::Console::Subscribe([this](const std::string& m, const std::string&, engine::LogType t) {
            if (t == engine::LogType::Error) errors.push_back(m);
            else if (t == engine::LogType::Warning) warnings.push_back(m);
        });
    }
    void TearDown() override {
        engine::Console::Unsubscribe(console_);
        TextFontFallbackContract::SimulateUnresolvedPackageFields(false);
        ui::TextObjectSetup::hooks() = {};
        text_module::Shutdown();
    }

    /// Characters baked into the main asset: printable ASCII without "A", "_", U+25A1, U+4E00.
    static std::u32string MainCharacters() {
        std::u32string s;
        for (char32_t c = 0x20; c <= 0x7E; ++c)
            if (c != U'A') s += c;
        s += U'\u25A1';
        s += U'\u4E00';
        return s;
    }
    static FontAssetParameters Params(const TextFontFallbackPair& pair) {
        FontAssetParameters p;
        p.sourceGuid = pair.ExpectedSourceGuid;
        p.pointSize = 32;
        p.padding = 4;
        return p;
    }
    static std::shared_ptr<font::Font> FixedSource(const std::string& name) {
        return std::make_shared<font::Font>(name, std::make_shared<font::FixedAdvanceGlyphSource>(), 16);
    }
    /// A valid chain for configured pair `index` (main -> dynamic).
    static FixtureChain Chain(size_t index = 1, std::u32string mainCharacters = MainCharacters()) {
        const auto& pair = TextFontFallbackContract::Pairs()[index];
        font::FixedAdvanceGlyphSource face;
        auto main = MakeStaticFontAsset(pair.MainName(), face, mainCharacters, Params(pair));
        auto dyn = MakeDynamicFontAsset(pair.FallbackName(), FixedSource(pair.ExpectedSourceName), Params(pair));
        LinkFallback(main, dyn);
        return {pair, main, dyn};
    }
    /// Registers both configured pairs' fixture chains as built-in resources.
    static std::vector<FixtureChain> RegisterConfiguredChains() {
        std::vector<FixtureChain> chains{Chain(0), Chain(1)};
        for (const auto& c : chains) {
            font::BuiltinResources::Register(c.pair.MainResourcePath, [a = c.main] { return a; });
            font::BuiltinResources::Register(c.pair.FallbackResourcePath, [a = c.dynamic] { return a; });
        }
        return chains;
    }
    static std::shared_ptr<TextFont> RegisterMain(const FixtureChain& c) {
        return FontManager::RegisterTextFont(c.main, c.pair.MainName());
    }
    static ui::TextFormat Format(int size = 32) {
        ui::TextFormat f;
        f.size = size;
        f.color = {1, 1, 1, 1};
        return f;
    }
    size_t Count(const std::vector<std::string>& lines, const std::string& part) const {
        size_t n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }

    std::vector<std::string> errors;
    std::vector<std::string> warnings;

private:
    engine::Console::SubscriptionId console_ = 0;
};

}  // namespace stalwyn::test
