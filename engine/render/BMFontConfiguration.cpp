#include "engine/render/BMFontConfiguration.h"

#include <cstdlib>
#include <sstream>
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
        if (*end != '\0' || value < -kMaxMetric || value > limit) return false;
        out = value;
        return true;
    }
};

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
        if (i < line.size() && line[i] == '=') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                const std::size_t close = line.find('"', i + 1);
                const std::size_t stop = close == std::string::npos ? line.size() : close;
                value = line.substr(i + 1, stop - i - 1);
                i = close == std::string::npos ? line.size() : close + 1;
            } else {
                while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') value += line[i++];
            }
        } else if (key.empty()) {
            ++i;
        }
        if (!key.empty()) parsed.values[key] = value;
    }
    return parsed;
}
}  // namespace

bool BMFontConfiguration::loadFile(const std::string& fntFile) {
    return parse(FileUtils::getInstance()->getDataFromFile(fntFile));
}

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
            if (pageFile_.empty() && file != parsed.values.end()) pageFile_ = file->second;
        } else if (parsed.tag == "char") {
            long id = 0;
            if (parsed.number("id", kMaxCodePoint, id) && id >= 0 && parsed.number("xadvance", kMaxMetric, value)) {
                advances_[static_cast<char32_t>(id)] = static_cast<int>(value);
            }
        }
    }
    return lineHeight_ > 0;
}

int BMFontConfiguration::advanceOf(char32_t codePoint) const {
    auto found = advances_.find(codePoint);
    return found == advances_.end() ? 0 : found->second;
}

}  // namespace engine
