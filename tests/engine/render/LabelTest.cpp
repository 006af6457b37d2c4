/*
 * Checks the size a label measures for its text and the parsing of bitmap font metrics. The label
 * tests build system, bitmap font and character map labels and compare content sizes, both when
 * new and after a change. The font tests read a fixture file, check that loadShared() hands out
 * one parsed font while the text stays the same, and feed parse() damaged lines. They run without
 * the render fixture, so those that open files set up and destroy the FileUtils instance
 * themselves.
 */
#include <fstream>
#include <functional>

#include "RenderFixture.h"
#include "engine/render/BMFontConfiguration.h"

namespace rendertest {
namespace {

using engine::Label;
using engine::Size;
using LabelTest = RenderTest;

Label* systemLabel(const std::string& text, float fontSize, float maxLineWidth = 0, bool breakWithoutSpace = false) {
    Label* label = Label::createWithSystemFont(text, "Arial", fontSize);
    label->setLineBreakWithoutSpace(breakWithoutSpace);
    label->setMaxLineWidth(maxLineWidth);
    return label;
}

TEST_F(LabelTest, ContentSizeOfEachKindOfFont) {
    // "aaa bbb" at size 10 is 7 x 5 = 35 wide, over its limit of 20, so it becomes two lines of
    // 15, and the space at the break does not count. In the wrapped bitmap font "10" is 24 wide
    // and "10 10" would be 54, over the limit of 30, so three lines of 30 give a height of 90.
    const struct {
        const char* name;
        // A function rather than a label, so each one is created in the loop below and not while
        // the table is built.
        std::function<Label*()> make;
        Size expected;
    } cases[] = {
        // system fonts: 0.5 x size per code point, 1.2 x size per line
        {"one line", [] { return systemLabel("abc", 20); }, Size(30, 24)},
        {"widest of two lines", [] { return systemLabel("ab\ncdef", 10); }, Size(20, 24)},
        {"code points, not bytes", [] { return systemLabel("\xe6\x97\xa5\xe6\x9c\xac", 20); }, Size(20, 24)},
        {"malformed UTF-8 byte by byte", [] { return systemLabel("a\xff\xc3", 10); }, Size(15, 12)},
        {"empty", [] { return systemLabel("", 20); }, Size(0, 0)},
        {"wrapped at spaces", [] { return systemLabel("aaa bbb", 10, 20); }, Size(15, 24)},
        {"long word broken", [] { return systemLabel("aaaaaa", 10, 20); }, Size(20, 24)},
        {"broken without spaces", [] { return systemLabel("aa aaaa", 10, 20, true); }, Size(20, 24)},
        {"dimensions win",
         [] { return Label::createWithSystemFont("abc", "Arial", 20, Size(100, 50)); }, Size(100, 50)},
        {"dimension width wraps, height measured",
         [] { return Label::createWithTTF("aaaa bbbb cccc", "font/a.ttf", 10, Size(40, 0)); }, Size(40, 36)},
        // bitmap font: '0' advances 14, '1' 10, ' ' 6; lineHeight 30
        {"bitmap font", [] { return Label::createWithBMFont("fnt/digits.fnt", "101"); }, Size(34, 30)},
        {"bitmap font lines", [] { return Label::createWithBMFont("fnt/digits.fnt", "10\n0"); }, Size(24, 60)},
        {"glyph the font lacks", [] { return Label::createWithBMFont("fnt/digits.fnt", "1Z"); }, Size(10, 30)},
        {"bitmap font wrapped",
         [] { return Label::createWithBMFont("fnt/digits.fnt", "10 10 10", Label::TextHAlignment::CENTER, 30); },
         Size(24, 90)},
        // character map: item width per code point by item height
        {"char map", [] { return Label::createWithCharMap("common/scoreNum.png", 21, 26, '0'); }, Size(0, 26)},
    };
    for (const auto& c : cases) {
        Label* label = c.make();
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_EQ(label->getContentSize(), c.expected) << c.name;
    }
}

TEST_F(LabelTest, ChangesRemeasure) {
    Label* label = Label::createWithSystemFont("ab", "Arial", 20);
    label->setString("abcd");
    EXPECT_EQ(label->getContentSize(), Size(40, 24));
    label->setSystemFontSize(10);
    EXPECT_EQ(label->getContentSize(), Size(20, 12));
    // A width of 0 keeps the measured 20, while the height of 40 replaces the measured 12.
    label->setDimensions(0, 40);
    EXPECT_EQ(label->getContentSize(), Size(20, 40));

    Label* score = Label::createWithCharMap("common/scoreNum.png", 21, 26, '0');
    score->setString("12345");
    EXPECT_EQ(score->getContentSize(), Size(105, 26));
    EXPECT_EQ(score->getString(), "12345");
    EXPECT_EQ(score->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
}

TEST(BMFontConfiguration, ReadsTheMetricsOfTheTextFormat) {
    engine::FileUtils::destroyInstance();
    engine::FileUtils::getInstance()->setSearchPaths({fixturesDir()});
    engine::BMFontConfiguration font;
    ASSERT_TRUE(font.loadFile("fnt/digits.fnt"));
    EXPECT_EQ(font.getLineHeight(), 30);
    EXPECT_EQ(font.getBase(), 24);
    EXPECT_EQ(font.getPageFile(), "digits page.png");
    EXPECT_EQ(font.glyphCount(), 4u);
    EXPECT_EQ(font.advanceOf(U'0'), 14);
    // A missing glyph advances by 0, which fits "1Z" measuring as wide as "1" in the table above.
    EXPECT_EQ(font.advanceOf(U'Z'), 0);
    // Drops the instance with its changed search paths, so later tests start with a new one.
    engine::FileUtils::destroyInstance();
}

// Labels share the parsed font of a file until its text changes, as an update may replace it.
TEST(BMFontConfiguration, SharedFontIsParsedAgainOnlyWhenItsTextChanged) {
    const std::string dir = ::testing::TempDir();
    const auto write = [&](const char* text) { std::ofstream(dir + "shared.fnt") << text; };
    engine::FileUtils::destroyInstance();
    engine::FileUtils::getInstance()->setSearchPaths({dir});

    write("common lineHeight=20\nchar id=65 xadvance=5\n");
    const auto first = engine::BMFontConfiguration::loadShared("shared.fnt");
    ASSERT_NE(first, nullptr);
    // The same pointer, so the unchanged file did not lead to a second font.
    EXPECT_EQ(engine::BMFontConfiguration::loadShared("shared.fnt"), first);

    write("common lineHeight=40\nchar id=65 xadvance=5\n");
    const auto replaced = engine::BMFontConfiguration::loadShared("shared.fnt");
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->getLineHeight(), 40);
    // Whoever holds the earlier font keeps its metrics: a changed text gives a new object and
    // leaves the old one as it was.
    EXPECT_EQ(first->getLineHeight(), 20);

    // Text that no longer parses gives null and not the font loaded before.
    write("not a font");
    EXPECT_EQ(engine::BMFontConfiguration::loadShared("shared.fnt"), nullptr);
    EXPECT_EQ(engine::BMFontConfiguration::loadShared("missing.fnt"), nullptr);
    engine::FileUtils::destroyInstance();
}

TEST(BMFontConfiguration, SkipsLinesItCannotUse) {
    // Unicode ends at 1114111 (0x10FFFF), so 1114112 is the first id beyond it. A faulty line does
    // not spoil the ones after it: past the unterminated quote, glyph 65 still counts.
    const struct {
        const char* name;
        const char* text;
        // Depends on a usable line height; glyphs are counted apart from it, so the first case
        // fails and still has one.
        bool ok;
        std::size_t glyphs;
    } cases[] = {
        {"no common line", "char id=65 xadvance=5\n", false, 1},
        {"zero line height", "common lineHeight=0\n", false, 0},
        {"line height not a number", "common lineHeight=3x\n", false, 0},
        {"CRLF line ends", "common lineHeight=20\r\nchar id=65 xadvance=5\r\n", true, 1},
        {"glyph without advance", "common lineHeight=20\nchar id=65 x=1\n", true, 0},
        {"glyph id not a number", "common lineHeight=20\nchar id=A xadvance=5\n", true, 0},
        {"glyph id beyond Unicode", "common lineHeight=20\nchar id=1114112 xadvance=5\n", true, 0},
        {"negative glyph id", "common lineHeight=20\nchar id=-1 xadvance=5\n", true, 0},
        {"unterminated quote", "common lineHeight=20\npage id=0 file=\"a b\nchar id=65 xadvance=5\n", true, 1},
        {"stray characters", "common lineHeight=20 = == x\nchar  id=65   xadvance=5 junk\n", true, 1},
    };
    for (const auto& c : cases) {
        engine::BMFontConfiguration font;
        EXPECT_EQ(font.parse(c.text), c.ok) << c.name;
        EXPECT_EQ(font.glyphCount(), c.glyphs) << c.name;
    }
}

}  // namespace
}  // namespace rendertest
