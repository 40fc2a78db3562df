#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FixedTestFont.h"
#include "platform/text/Utf16.h"
#include "platform/ui/text/TextLayout.h"

namespace stalwyn::test {

/// A layout over the fixed test font, format size 20 (narrow 10 px, wide 20 px, lines 25 high).
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = std::make_shared<FixedTestFont>();
        layout.SetFont(font);
        format.size = 20;
        format.lineSpacing = 3;
        layout.SetFormat(format);
    }
    /// Lays `text` out with the available width `avail` (the field is 4 pixels wider).
    void Wrap(const std::string& text, float avail) {
        layout.SetFormat(format);
        layout.wordWrap = true;
        layout.SetSize(avail + 4, 200);
        layout.SetChanged();
        layout.SetText(text);
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        const auto& parsed = layout.parsedText();
        for (const auto& l : layout.lines())
            out.push_back(text::Utf16ToUtf8(std::u16string_view(parsed).substr(size_t(l.charIndex), size_t(l.charCount))));
        return out;
    }

    std::shared_ptr<FixedTestFont> font;
    ui::TextFormat format;
    ui::TextLayout layout;
};

}  // namespace stalwyn::test
