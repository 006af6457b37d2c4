#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/TextLayout.h"

namespace engine {

// A line or block of text. Nothing is rasterised headless; the content size is measured:
// - system and TTF fonts: 0.5 x font size per code point of the widest line, by 1.2 x font size
//   per line;
// - bitmap fonts: the glyphs' xadvance summed over the widest line, by the font's lineHeight per
//   line;
// - character maps: item width x number of code points, by the item height.
// A set dimension (width or height above 0) replaces the measured one. A wrap width (the
// dimensions' width, else the maximum line width) breaks long lines.
class Label : public Node {
public:
    enum class TextHAlignment { LEFT, CENTER, RIGHT };
    enum class TextVAlignment { TOP, CENTER, BOTTOM };

    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size(), TextHAlignment h = TextHAlignment::LEFT,
                                       TextVAlignment v = TextVAlignment::TOP);
    // Measured like a system font; the font file is not read.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment h = TextHAlignment::LEFT,
                                TextVAlignment v = TextVAlignment::TOP);
    // Null when the .fnt file is missing or malformed.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment h = TextHAlignment::LEFT, int maxLineWidth = 0);
    // Glyphs of itemWidth x itemHeight laid out from the character startCharMap on; null when the
    // image is missing or not a PNG.
    static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap);

    const char* typeName() const override { return "Label"; }
    std::string describe() const override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // The font size and name of a system or TTF font; a bitmap font keeps its own metrics.
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return fontSize_; }
    void setSystemFontName(const std::string& font) { fontName_ = font; }
    const std::string& getSystemFontName() const { return fontName_; }

    void setTextColor(const Color4B& color) { textColor_ = color; }
    Color4B getTextColor() const { return textColor_; }
    void enableOutline(const Color4B& color, int size);
    int getOutlineSize() const { return outlineSize_; }
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2), int blur = 0);
    bool isShadowEnabled() const { return shadowEnabled_; }

    void setAlignment(TextHAlignment h) { hAlignment_ = h; }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    void setLineBreakWithoutSpace(bool breakWithoutSpace);

    // What drawing needs: a bitmap font's glyphs, a character map's image and cells, and the
    // lines the text was measured in (its code points in `codePoints`).
    bool isBitmapFont() const { return kind_ == Kind::BITMAP_FONT; }
    bool isCharMap() const { return kind_ == Kind::CHAR_MAP; }
    const BMFontConfiguration& getBMFontConfiguration() const;
    const std::string& getCharMapFile() const { return fontName_; }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }
    int getStartCharMap() const { return startCharMap_; }
    float getLineHeight() const;
    std::vector<TextLine> layoutLines(std::u32string* codePoints) const;

private:
    enum class Kind { SYSTEM_FONT, BITMAP_FONT, CHAR_MAP };

    bool initWithFont(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
                      TextHAlignment h, TextVAlignment v);
    bool initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment h, int maxLineWidth);
    bool initWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap);
    bool initAs(Kind kind, const std::string& fontName);
    void updateContentSize();
    float advanceOf(char32_t codePoint) const;

    Kind kind_ = Kind::SYSTEM_FONT;
    std::string text_;
    std::string fontName_;  // system font name, or the TTF, .fnt or character map file
    float fontSize_ = 0.f;
    std::shared_ptr<const BMFontConfiguration> bmFont_;  // bitmap fonts only
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int startCharMap_ = 0;

    Size dimensions_;
    float maxLineWidth_ = 0.f;
    bool lineBreakWithoutSpace_ = false;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    Color4B textColor_;
    Color4B outlineColor_;
    int outlineSize_ = 0;
    bool shadowEnabled_ = false;
    Color4B shadowColor_;
    Size shadowOffset_;
    int shadowBlur_ = 0;
};

}  // namespace engine
