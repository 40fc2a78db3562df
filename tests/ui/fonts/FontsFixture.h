#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/Console.h"
#include "platform/font/BuiltinResources.h"
#include "platform/font/FixedAdvanceGlyphSource.h"
#include "platform/font/Font.h"
#include "ui/fonts/FontManager.h"
#include "ui/fonts/TextModule.h"

namespace stalwyn::test {

/// The text module started, engine errors captured; everything torn down after the test.
class FontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        text_module::Init();
        console_ = engine::Console::Subscribe([this](const std::string& m, const std::string&, engine::LogType t) {
            if (t == engine::LogType::Error) errors.push_back(m);
        });
    }
    void TearDown() override {
        engine::Console::Unsubscribe(console_);
        text_module::Shutdown();
    }
    /// A fresh engine font over the fixed-advance face (native size 16).
    static std::shared_ptr<font::Font> FixedEngineFont(const std::string& name = "Fixed") {
        return std::make_shared<font::Font>(name, std::make_shared<font::FixedAdvanceGlyphSource>(), 16);
    }
    static ui::TextFormat Format(int size) {
        ui::TextFormat f;
        f.size = size;
        return f;
    }

    std::vector<std::string> errors;

private:
    engine::Console::SubscriptionId console_ = 0;
};

}  // namespace stalwyn::test
