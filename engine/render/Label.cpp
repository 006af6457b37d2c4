/*
 * Builds text nodes of three kinds (system font, bitmap font, character map) and works out their
 * content size. Each create function runs an init function, which calls initAs for the common
 * part, stores its own settings and measures last. Measuring goes through updateContentSize, which
 * uses layoutLines, advanceOf and getLineHeight, and these switch on kind_. Setters that affect
 * the layout measure again, so the content size follows the text and its settings.
 */
#include "engine/render/Label.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/CreateWith.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {
// Headless stand-ins for a system font's metrics.
constexpr float kSystemAdvancePerSize = 0.5f;
constexpr float kSystemLineHeightPerSize = 1.2f;
}  // namespace

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    return createWith(&Label::initWithFont, text, font, fontSize, dimensions, h, v);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    return createWith(&Label::initWithFont, text, fontFile, fontSize, dimensions, h, v);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment h,
                               int maxLineWidth) {
    return createWith(&Label::initWithBMFont, fntFile, text, h, maxLineWidth);
}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap) {
    return createWith(&Label::initWithCharMap, charMapFile, itemWidth, itemHeight, startCharMap);
}

bool Label::initWithFont(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
                         TextHAlignment h, TextVAlignment v) {
    if (!initAs(Kind::SYSTEM_FONT, font)) return false;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = h;
    vAlignment_ = v;
    // Comes last because it measures the text with the font size and dimensions set above.
    setString(text);
    return true;
}

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment h, int maxLineWidth) {
    // Loaded before initAs, so an unreadable font fails before the node is set up.
    std::shared_ptr<const BMFontConfiguration> font = BMFontConfiguration::loadShared(fntFile);
    if (!font || !initAs(Kind::BITMAP_FONT, fntFile)) return false;
    // Must be set before setString, since measuring a bitmap font label dereferences bmFont_.
    bmFont_ = std::move(font);
    hAlignment_ = h;
    maxLineWidth_ = static_cast<float>(maxLineWidth);
    setString(text);
    return true;
}

bool Label::initWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap) {
    // Sizes of 0 are accepted. The image is requested here so that a label without its character
    // map fails to be created.
    if (itemWidth < 0 || itemHeight < 0 || !TextureCache::getInstance()->addImage(charMapFile)) return false;
    if (!initAs(Kind::CHAR_MAP, charMapFile)) return false;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startCharMap_ = startCharMap;
    updateContentSize();
    return true;
}

// kind_ has to be set before the first measurement, because it selects the metrics.
bool Label::initAs(Kind kind, const std::string& fontName) {
    if (!init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    kind_ = kind;
    fontName_ = fontName;
    return true;
}

std::string Label::describe() const {
    // The text and font name are joined as strings, so their length is not bound by the fixed
    // buffer, which takes only numbers.
    std::string line = Node::describe() + " text=\"" + text_ + "\" font=\"" + fontName_ + "\"";
    char extra[160];
    if (kind_ == Kind::SYSTEM_FONT) {
        std::snprintf(extra, sizeof extra, " fontSize=%.1f", fontSize_);
        line += extra;
    } else if (kind_ == Kind::CHAR_MAP) {
        std::snprintf(extra, sizeof extra, " item=(%d,%d) start=%d", itemWidth_, itemHeight_, startCharMap_);
        line += extra;
    }
    // A size of 0 or less counts as no outline and is left out.
    if (outlineSize_ > 0) {
        std::snprintf(extra, sizeof extra, " outline=%d(%d,%d,%d,%d)", outlineSize_, outlineColor_.r, outlineColor_.g,
                      outlineColor_.b, outlineColor_.a);
        line += extra;
    }
    if (shadowEnabled_) {
        std::snprintf(extra, sizeof extra, " shadow=(%d,%d,%d,%d) offset=(%.1f,%.1f) blur=%d", shadowColor_.r,
                      shadowColor_.g, shadowColor_.b, shadowColor_.a, shadowOffset_.width, shadowOffset_.height,
                      shadowBlur_);
        line += extra;
    }
    return line;
}

void Label::setString(const std::string& text) {
    text_ = text;
    updateContentSize();
}

void Label::setSystemFontSize(float size) {
    fontSize_ = size;
    updateContentSize();
}

void Label::enableOutline(const Color4B& color, int size) {
    outlineColor_ = color;
    outlineSize_ = size;
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blur) {
    shadowEnabled_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadowBlur_ = blur;
}

// No new measurement is needed, as updateContentSize reads neither alignment.
void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlignment_ = h;
    vAlignment_ = v;
}

// Each axis stands alone: a value above 0 fixes that side of the content size, while 0 or less
// leaves it to the measured text. The width also sets where fonts wrap.
void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    updateContentSize();
}

// Has an effect only while the dimensions' width is 0 or less, and none on a character map.
void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = width;
    updateContentSize();
}

void Label::setLineBreakWithoutSpace(bool breakWithoutSpace) {
    lineBreakWithoutSpace_ = breakWithoutSpace;
    updateContentSize();
}

const BMFontConfiguration& Label::getBMFontConfiguration() const {
    // Labels of the other kinds share this one empty font, which has line height 0 and no glyphs,
    // so callers need no null check.
    static const BMFontConfiguration kNone;
    return bmFont_ ? *bmFont_ : kNone;
}

// Only a bitmap font looks at the code point; the other kinds give every character the same width.
// A character that the bitmap font lacks takes no room.
float Label::advanceOf(char32_t codePoint) const {
    switch (kind_) {
        case Kind::SYSTEM_FONT: return kSystemAdvancePerSize * fontSize_;
        case Kind::BITMAP_FONT: return static_cast<float>(bmFont_->advanceOf(codePoint));
        case Kind::CHAR_MAP: return static_cast<float>(itemWidth_);
    }
    return 0.f;
}

float Label::getLineHeight() const {
    switch (kind_) {
        case Kind::SYSTEM_FONT: return kSystemLineHeightPerSize * fontSize_;
        case Kind::BITMAP_FONT: return static_cast<float>(bmFont_->getLineHeight());
        case Kind::CHAR_MAP: return static_cast<float>(itemHeight_);
    }
    return 0.f;
}

// A character map is one line; fonts wrap at the dimensions' width, else the maximum line width.
std::vector<TextLine> Label::layoutLines(std::u32string* codePoints) const {
    *codePoints = decodeUtf8(text_);
    if (kind_ == Kind::CHAR_MAP) {
        // Empty text gives no line at all, rather than one line of width 0.
        if (codePoints->empty()) return {};
        return {TextLine{0, codePoints->size(), static_cast<float>(itemWidth_) * codePoints->size()}};
    }
    // With a dimensions' width of 200 and a maximum line width of 120, text wraps at 200; with a
    // width of 0 it wraps at 120.
    const float wrapWidth = dimensions_.width > 0 ? dimensions_.width : maxLineWidth_;
    return layoutText(*codePoints, [this](char32_t c) { return advanceOf(c); }, wrapWidth, lineBreakWithoutSpace_);
}

// Takes the widest line and the sum of the line heights, then lets positive dimensions override
// each side. At system font size 20, two lines of widths 50 and 30 measure 50 by 48; with
// dimensions of (100, 0) the result is 100 by 48, provided the wrapping stays the same.
void Label::updateContentSize() {
    std::u32string codePoints;
    Size measured;
    if (kind_ == Kind::CHAR_MAP) {
        // Counts code points, not bytes, so a character of several bytes takes one item. Three
        // characters with items of 16 by 20 measure 48 by 20, and empty text still keeps the
        // height of 20.
        measured = Size(static_cast<float>(itemWidth_) * decodeUtf8(text_).size(), static_cast<float>(itemHeight_));
    } else {
        float width = 0.f;
        const std::vector<TextLine> lines = layoutLines(&codePoints);
        for (const TextLine& line : lines) width = std::max(width, line.width);
        measured = Size(width, getLineHeight() * lines.size());
    }
    setContentSize(Size(dimensions_.width > 0 ? dimensions_.width : measured.width,
                        dimensions_.height > 0 ? dimensions_.height : measured.height));
}

}  // namespace engine
