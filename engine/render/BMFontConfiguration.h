#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

// One glyph of a bitmap font: its rectangle in the page image, where that lies from the pen
// (xoffset right, yoffset down from the line's top) and how far the pen then moves.
struct BMFontGlyph {
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0;
    int xadvance = 0;
};

// A bitmap font in the AngelCode text format (.fnt): the "common" line's lineHeight and base,
// the first "page" line's image file, and each "char" line's glyph. Kerning pairs are skipped.
class BMFontConfiguration {
public:
    // False when the file is missing or has no "common" line with a positive lineHeight.
    bool loadFile(const std::string& fntFile);
    bool parse(const std::string& text);
    // The font of the file as loadFile reads it, shared by everyone who asks for that file: the
    // text is read each time, but parsed again only when it changed. Null where loadFile fails.
    static std::shared_ptr<const BMFontConfiguration> loadShared(const std::string& fntFile);

    int getLineHeight() const { return lineHeight_; }
    int getBase() const { return base_; }
    const std::string& getPageFile() const { return pageFile_; }
    // The page file beside the .fnt file that loadFile read (the page file itself after parse).
    const std::string& getPagePath() const { return pagePath_; }
    // 0 for a code point that the font has no glyph for.
    int advanceOf(char32_t codePoint) const;
    // Null for a code point that the font has no glyph for.
    const BMFontGlyph* glyphOf(char32_t codePoint) const;
    std::size_t glyphCount() const { return glyphs_.size(); }

private:
    bool loadText(const std::string& fntFile, const std::string& text);

    int lineHeight_ = 0;
    int base_ = 0;
    std::string pageFile_;
    std::string pagePath_;
    std::map<char32_t, BMFontGlyph> glyphs_;
};

}  // namespace engine
