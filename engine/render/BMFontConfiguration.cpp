/*
 * Turns the text form of a bitmap font into line metrics, a page image name and a map of glyphs.
 * splitLine breaks a line into a tag and key/value texts, FntLine::number converts and
 * range-checks the integers, and parse keeps what it needs from the tags it knows. loadFile and
 * loadShared both go through loadText, which parses and then puts the .fnt file's directory before
 * the page name. loadShared also keeps each parsed font with its source text, so equal text gives
 * back the same object.
 */
#include "engine/render/BMFontConfiguration.h"

#include <cstdlib>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "engine/services/FileUtils.h"

namespace engine {

namespace {
constexpr long kMaxCodePoint = 0x10ffff;
constexpr long kMaxMetric = 1 << 16;  // far beyond any real glyph; keeps sums from overflowing

// One "tag key=value key="quoted value" ..." line.
struct FntLine {
    std::string tag;
    std::map<std::string, std::string> values;

    // An integer value; false when absent or not a number within [-kMaxMetric, limit].
    bool number(const char* key, long limit, long& out) const {
        auto found = values.find(key);
        if (found == values.end() || found->second.empty()) return false;
        char* end = nullptr;
        const long value = std::strtol(found->second.c_str(), &end, 10);
        // strtol stops at the first character it can't use, so "12px" leaves end at the p and is
        // refused. Text too large for a long comes back as the largest or smallest long, which the
        // range test refuses. On failure out keeps its old value, which lets callers preset a
        // default.
        if (*end != '\0' || value < -kMaxMetric || value > limit) return false;
        out = value;
        return true;
    }
};

// For example, the line char id=65 file="a b.png" gives the tag char and the values id -> 65 and
// file -> a b.png. Without quotes the file value would end at the space.
FntLine splitLine(const std::string& line) {
    FntLine parsed;
    std::size_t i = 0;
    auto skipSpaces = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpaces();
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') parsed.tag += line[i++];
    // Every pass consumes at least one character.
    while (skipSpaces(), i < line.size()) {
        std::string key;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') key += line[i++];
        std::string value;
        // The equals sign must follow the key directly: in "x = 5", x gets an empty value and 5
        // becomes a key of its own.
        if (i < line.size() && line[i] == '=') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                const std::size_t close = line.find('"', i + 1);
                // Without a closing quote the value runs to the end of the line.
                const std::size_t stop = close == std::string::npos ? line.size() : close;
                value = line.substr(i + 1, stop - i - 1);
                i = close == std::string::npos ? line.size() : close + 1;
            } else {
                while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') value += line[i++];
            }
        } else if (key.empty()) {
            ++i;
        }
        // A value after a bare equals sign has no key and is dropped. A repeated key keeps its
        // last value.
        if (!key.empty()) parsed.values[key] = value;
    }
    return parsed;
}

// A glyph without a usable rectangle keeps its advance and draws nothing.
BMFontGlyph glyphOfLine(const FntLine& line, int xadvance) {
    BMFontGlyph glyph;
    glyph.xadvance = xadvance;
    long x = 0, y = 0, w = 0, h = 0, dx = 0, dy = 0;
    // All four numbers go to locals first and are taken over together, so one missing or negative
    // value leaves the whole rectangle at 0 rather than half filled. The offsets below are
    // independent of it and may be negative.
    if (line.number("x", kMaxMetric, x) && line.number("y", kMaxMetric, y) && line.number("width", kMaxMetric, w) &&
        line.number("height", kMaxMetric, h) && x >= 0 && y >= 0 && w >= 0 && h >= 0) {
        glyph.x = static_cast<int>(x), glyph.y = static_cast<int>(y);
        glyph.width = static_cast<int>(w), glyph.height = static_cast<int>(h);
    }
    if (line.number("xoffset", kMaxMetric, dx)) glyph.xoffset = static_cast<int>(dx);
    if (line.number("yoffset", kMaxMetric, dy)) glyph.yoffset = static_cast<int>(dy);
    return glyph;
}
}  // namespace

bool BMFontConfiguration::loadFile(const std::string& fntFile) {
    return loadText(fntFile, FileUtils::getInstance()->getDataFromFile(fntFile));
}

// Labels of a few fonts are made by the hundred as screens open; parsing each file once keeps
// that cheap, while an update that replaced a file is still seen.
std::shared_ptr<const BMFontConfiguration> BMFontConfiguration::loadShared(const std::string& fntFile) {
    struct Parsed {
        std::string text;
        std::shared_ptr<const BMFontConfiguration> font;
    };
    static std::unordered_map<std::string, Parsed> parsed;
    std::string text = FileUtils::getInstance()->getDataFromFile(fntFile);
    const auto known = parsed.find(fntFile);
    // The whole text is compared, so a changed file is noticed even if its length stayed the same.
    if (known != parsed.end() && known->second.text == text) return known->second.font;
    auto font = std::make_shared<BMFontConfiguration>();
    // A failed parse leaves the earlier entry in place, and it serves again if the file returns to
    // that text.
    if (!font->loadText(fntFile, text)) return nullptr;
    // Labels that hold the replaced font keep it alive through their own shared_ptr.
    parsed[fntFile] = Parsed{std::move(text), font};
    return font;
}

bool BMFontConfiguration::loadText(const std::string& fntFile, const std::string& text) {
    if (!parse(text)) return false;
    const std::size_t slash = fntFile.rfind('/');
    // With "fonts/a.fnt" and the page "a.png" the path becomes "fonts/a.png". A .fnt name without
    // a slash keeps the bare page name that parse stored.
    if (slash != std::string::npos && !pageFile_.empty()) pagePath_ = fntFile.substr(0, slash + 1) + pageFile_;
    return true;
}

// Starts from a fresh object, so nothing of an earlier font survives. Lines with other tags are
// passed over.
bool BMFontConfiguration::parse(const std::string& text) {
    *this = BMFontConfiguration();
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const FntLine parsed = splitLine(line);
        long value = 0;
        if (parsed.tag == "common") {
            if (parsed.number("lineHeight", kMaxMetric, value)) lineHeight_ = static_cast<int>(value);
            if (parsed.number("base", kMaxMetric, value)) base_ = static_cast<int>(value);
        } else if (parsed.tag == "page") {
            auto file = parsed.values.find("file");
            // The first page with a non-empty name wins; later pages are ignored.
            if (pageFile_.empty() && file != parsed.values.end()) pageFile_ = pagePath_ = file->second;
        } else if (parsed.tag == "char") {
            long id = 0;
            // The id has its own limit because code points go beyond kMaxMetric (65536). A line
            // without a valid id or xadvance adds no glyph, and a repeated id keeps the last
            // line's glyph.
            if (parsed.number("id", kMaxCodePoint, id) && id >= 0 && parsed.number("xadvance", kMaxMetric, value))
                glyphs_[static_cast<char32_t>(id)] = glyphOfLine(parsed, static_cast<int>(value));
        }
    }
    return lineHeight_ > 0;
}

int BMFontConfiguration::advanceOf(char32_t codePoint) const {
    const BMFontGlyph* glyph = glyphOf(codePoint);
    return glyph ? glyph->xadvance : 0;
}

// The pointer leads into glyphs_, so it must not outlive this font or a new parse of it.
const BMFontGlyph* BMFontConfiguration::glyphOf(char32_t codePoint) const {
    auto found = glyphs_.find(codePoint);
    return found == glyphs_.end() ? nullptr : &found->second;
}

}  // namespace engine
