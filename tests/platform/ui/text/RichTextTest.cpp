// The UBB subset: tags in both bracket forms, nesting, links, images, and text that only looks
// like a tag.
#include <gtest/gtest.h>

#include "platform/ui/text/RichText.h"

namespace stalwyn::test {
namespace {

using ui::RichElement;
using ui::RichText;

// Feeds marked-up strings to the parser and checks the two things it returns: the text without its
// tags, and a list of elements that say what changes at which index of that text. A format element
// carries the complete format in force from its index on, built from the base format and the tags
// open there. Input that does not form a known tag with a usable value must come back unchanged.
TEST(RichTextTest, FormatsNestAndCloseInOrder) {
    ui::TextFormat base;
    base.size = 20;
    const RichText r = RichText::Parse(u"a[b]b<i>c</i>[/b]d", base);
    EXPECT_EQ(r.text, u"abcd");
    // Switches at one index collapse into the last one: </i>[/b] leaves plain text at 'd'.
    ASSERT_EQ(r.elements.size(), 3u);
    EXPECT_EQ(r.elements[0].textIndex, 1u);
    EXPECT_TRUE(r.elements[0].format.bold);
    EXPECT_TRUE(r.elements[1].format.bold && r.elements[1].format.italic);
    EXPECT_EQ(r.elements[2].textIndex, 3u);
    EXPECT_FALSE(r.elements[2].format.bold || r.elements[2].format.italic);
    EXPECT_EQ(r.elements[2].format.size, 20);
}

TEST(RichTextTest, SizeColourUnderlineStrikethroughAndFont) {
    const RichText r = RichText::Parse(u"<size=30>[u][s][color=#00FF0080][font=Song]x", ui::TextFormat{});
    ASSERT_FALSE(r.elements.empty());
    const ui::TextFormat& f = r.elements.back().format;
    EXPECT_EQ(f.size, 30);
    EXPECT_TRUE(f.underline);
    EXPECT_TRUE(f.strikethrough);
    EXPECT_EQ(f.font, "Song");
    EXPECT_FLOAT_EQ(f.color.g, 1.0f);
    // Hex 80 is 128, the fourth colour byte, read as alpha.
    EXPECT_NEAR(f.color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(r.text, u"x");
}

TEST(RichTextTest, LinksImagesAndBreaks) {
    const RichText r = RichText::Parse(u"[url=http://a]go[/url][br][img]ui://p/i[/img]", ui::TextFormat{});
    // The break becomes a line feed in the text and makes no element. The image's address is taken
    // out, and one object character stands for it at index 3.
    EXPECT_EQ(r.text, std::u16string(u"go\n") + RichText::kObjectCharacter);
    ASSERT_EQ(r.elements.size(), 3u);
    EXPECT_EQ(r.elements[0].type, RichElement::Type::LinkStart);
    EXPECT_EQ(r.elements[0].href, "http://a");
    EXPECT_EQ(r.elements[1].type, RichElement::Type::LinkEnd);
    EXPECT_EQ(r.elements[1].textIndex, 2u);
    EXPECT_EQ(r.elements[2].type, RichElement::Type::Image);
    EXPECT_EQ(r.elements[2].src, "ui://p/i");
}

TEST(RichTextTest, TextThatIsNoTagStaysAsWritten) {
    // Known names fail here through their value or a missing end: size needs a number other than
    // zero, and img needs its closing tag.
    for (std::u16string s : {u"1 < 2 and 3 > 2", u"[unknown]x[/unknown]", u"[size=abc]x", u"[b", u"[img]never closed",
                             u"[size=0]x"}) {
        const RichText r = RichText::Parse(s, ui::TextFormat{});
        EXPECT_EQ(r.text, s);
    }
    // A closing tag without its opening tag is dropped.
    EXPECT_EQ(RichText::Parse(u"a[/b]c", ui::TextFormat{}).text, u"ac");
}

TEST(RichTextTest, UnclosedBracketsStayText) {
    const std::u16string s = std::u16string(100000, u'[') + u"[img]" + std::u16string(100000, u'<');
    EXPECT_EQ(RichText::Parse(s, ui::TextFormat{}).text, s);
    // A tag longer than 512 characters is text too.
    const std::u16string longTag = u"[font=" + std::u16string(600, u'x') + u"]a";
    // The tag is 6 + 600 + 1 = 607 characters long.
    EXPECT_EQ(RichText::Parse(longTag, ui::TextFormat{}).text, longTag);
}

TEST(RichTextTest, DeepNestingIsBounded) {
    std::u16string s;
    for (int k = 0; k < 1000; ++k) s += u"[b]";
    s += u"x";
    for (int k = 0; k < 1000; ++k) s += u"[/b]";
    const RichText r = RichText::Parse(s, ui::TextFormat{});
    EXPECT_EQ(r.text, u"x");
    // However deep the input nests, the element count stays bounded, and the 1000 closing tags
    // still have to bring the format back to plain.
    EXPECT_LE(r.elements.size(), RichText::kMaxDepth + 2);
    EXPECT_FALSE(r.elements.back().format.bold);
}

}  // namespace
}  // namespace stalwyn::test
