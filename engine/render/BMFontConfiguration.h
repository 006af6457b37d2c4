#pragma once

#include <map>
#include <string>

namespace engine {

// The metrics of a bitmap font in the AngelCode text format (.fnt): the "common" line's
// lineHeight and base, the first "page" line's image file, and each "char" line's xadvance.
// Kerning pairs and glyph rectangles are not needed to measure text and are skipped.
class BMFontConfiguration {
public:
    // False when the file is missing or has no "common" line with a positive lineHeight.
    bool loadFile(const std::string& fntFile);
    bool parse(const std::string& text);

    int getLineHeight() const { return lineHeight_; }
    int getBase() const { return base_; }
    const std::string& getPageFile() const { return pageFile_; }
    // 0 for a code point that the font has no glyph for.
    int advanceOf(char32_t codePoint) const;
    std::size_t glyphCount() const { return advances_.size(); }

private:
    int lineHeight_ = 0;
    int base_ = 0;
    std::string pageFile_;
    std::map<char32_t, int> advances_;
};

}  // namespace engine
