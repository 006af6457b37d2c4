/*
 * Converts between text and numbers, draws random numbers, reads the clock, and helps with nodes,
 * sprites and board cells. The functions keep no state of their own; the random generator, the
 * clock and the frame, texture and file caches belong to the engine. Sprite lookup by name tries
 * the loaded frames before the image files. The pattern functions do not test the cells they
 * return; isLineRowOnBoardInGame does that.
 */
#include "base/ToolFunc.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Random48.h"
#include "engine/services/WallClock.h"

namespace {
constexpr float kFloatTolerance = 0.00001f;
constexpr float kDegreesPerRadian = 57.29578f;
}  // namespace

std::string ToolFunc::getStringFromInt(int value) { return std::to_string(value); }

int ToolFunc::getIntFromString(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Accumulated negatively so that the smallest int is reachable; overflow saturates.
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Further digits are dropped once the value is far outside the int range, which keeps the
        // product well inside a long long. "99999999999" reaches -9999999999 after ten digits,
        // skips the eleventh and ends as 2147483647.
        if (value > -(1LL << 32)) value = value * 10 - (text[i] - '0');
    }
    if (!negative) value = -value;
    if (value > 2147483647LL) return 2147483647;
    if (value < -2147483648LL) return -2147483647 - 1;
    return static_cast<int>(value);
}

std::string ToolFunc::getStringFromFloat(float value) {
    char buffer[64];
    // Six significant digits are kept, so 1234567 becomes "1.23457e+06" and does not convert back
    // exactly.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

float ToolFunc::getFloatFromString(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

std::vector<std::string> ToolFunc::getVecFromString(const std::string& text, const std::string& separator) {
    if (separator.empty()) return {text};
    std::vector<std::string> pieces;
    // The added separator closes the last piece, so the loop needs no case for the rest: "1;2" is
    // searched as "1;2;" and gives "1" and "2".
    const std::string padded = text + separator;
    std::size_t position = 0;
    while (position < padded.size()) {
        const std::size_t found = padded.find(separator, position);
        if (found == std::string::npos) break;
        pieces.push_back(padded.substr(position, found - position));
        position = found + separator.size();
    }
    return pieces;
}

bool ToolFunc::isStringContainsStr(const std::string& text, const std::string& part) {
    if (text.empty()) return false;
    return text.find(part) != std::string::npos;
}

int ToolFunc::getRandomNum(int n) {
    if (n == 0) return 0;
    return static_cast<int>(engine::Random48::next() % n);
}

int ToolFunc::setRandomNum(int& out, int n) {
    out = getRandomNum(n);
    return out;
}

long ToolFunc::getCurrentTime() { return static_cast<long>(engine::WallClock::now()); }

std::tm* ToolFunc::getLocalTime() {
    const std::time_t now = static_cast<std::time_t>(getCurrentTime());
    return std::localtime(&now);
}

bool ToolFunc::isFloatEqualsToNum(float a, float b) {
    // The bounds are rounded to float, so the tolerance vanishes for large numbers: near 1000
    // neighbouring floats lie about 0.00006 apart, both bounds round back to b, and just an equal
    // value passes.
    const float low = b - kFloatTolerance;
    const float high = b + kFloatTolerance;
    return low <= a && high >= a;
}

float ToolFunc::getDegreeFromTwoPoint(const engine::Vec2& p1, const engine::Vec2& p2) {
    // Opposite directions share a slope: from (0, 0), both (1, 1) and (-1, -1) give 45. A vertical
    // line yields an infinite slope and so 90 or -90. The points must differ, since 0 / 0 is not a
    // number.
    return std::atan((p2.y - p1.y) / (p2.x - p1.x)) * kDegreesPerRadian;
}

engine::Vec2 ToolFunc::getNodeWorldPos(engine::Node* node) {
    if (!node) return engine::Vec2();
    engine::Node* parent = node->getParent();
    // A position is in the parent's coordinates, so the parent converts it; without a parent it is
    // returned as it stands.
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

void ToolFunc::copyDataBetweenNode(engine::Node* dst, engine::Node* src) {
    if (!dst || !src) return;
    dst->setPosition(src->getPosition());
    dst->setAnchorPoint(src->getAnchorPoint());
    dst->setLocalZOrder(src->getLocalZOrder());
}

void ToolFunc::replaceNodeWithNewOne(engine::Node* newNode, engine::Node* oldNode) {
    if (!newNode || !oldNode) return;
    copyDataBetweenNode(newNode, oldNode);
    // The old node's z-order is read before its removal, the last use made of it. Without a
    // parent, the new node just receives the copied values.
    if (engine::Node* parent = oldNode->getParent()) {
        parent->addChild(newNode, oldNode->getLocalZOrder());
        oldNode->removeFromParent();
    }
}

void ToolFunc::getResourceSize(engine::Size& out) {
    if (engine::SpriteFrame* frame = getSpriteFrameFromLoadedPlist("game/gezibg.png")) out = frame->getOriginalSize();
}

engine::SpriteFrame* ToolFunc::getSpriteFrameFromLoadedPlist(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

engine::Sprite* ToolFunc::getSpriteFromLoadedPlist(const std::string& name) {
    if (engine::SpriteFrame* frame = getSpriteFrameFromLoadedPlist(name)) {
        return engine::Sprite::createWithSpriteFrame(frame);
    }
    if (engine::FileUtils::getInstance()->isFileExist(name)) return engine::Sprite::create(name);
    return nullptr;
}

engine::SpriteFrame* ToolFunc::getSpriteFrameWithFileName(const std::string& file) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    const engine::Size size = texture->getContentSize();
    // The frame is made from the file name; the texture is loaded first to learn the size and to
    // detect a failure.
    return engine::SpriteFrame::create(file, engine::Rect(0, 0, size.width, size.height));
}

std::vector<CUBELINEROWDATA> ToolFunc::getAllLinePosInGame(int line, int) {
    std::vector<CUBELINEROWDATA> cells;
    for (int row = 0; row < kBoardSize; ++row) cells.push_back({line, row});
    return cells;
}

std::vector<CUBELINEROWDATA> ToolFunc::getAllRowPosInGame(int, int row) {
    std::vector<CUBELINEROWDATA> cells;
    for (int line = 0; line < kBoardSize; ++line) cells.push_back({line, row});
    return cells;
}

std::vector<CUBELINEROWDATA> ToolFunc::getFourCubeAround(int line, int row) {
    return {{line, row - 1}, {line, row + 1}, {line - 1, row}, {line + 1, row}};
}

std::vector<CUBELINEROWDATA> ToolFunc::getAllSurroundPosInGame(int line, int row) {
    return {{line, row - 1},     {line, row + 1},     {line - 1, row},     {line + 1, row},
            {line, row - 2},     {line, row + 2},     {line - 2, row},     {line + 2, row},
            {line - 1, row - 1}, {line - 1, row + 1}, {line + 1, row - 1}, {line + 1, row + 1}};
}

std::vector<CUBELINEROWDATA> ToolFunc::getAllSuperSurroundPosInGame(int line, int row) {
    // Row offset of each group and how far its lines reach (the diamond |dl| + |dr| <= 4).
    static const int kGroupRowOffsets[] = {-1, 1, -2, 2, -3, 3, -4, 4, 0};
    std::vector<CUBELINEROWDATA> cells;
    for (int rowOffset : kGroupRowOffsets) {
        // Row offset -1 leaves a reach of 3: the first loop adds line offsets 0, -1, -2, -3 and
        // the second +1, +2, +3, seven cells. The second loop starts at 1 so that offset 0 is not
        // added twice.
        const int reach = 4 - std::abs(rowOffset);
        for (int d = 0; d <= reach; ++d) cells.push_back({line - d, row + rowOffset});
        for (int d = 1; d <= reach; ++d) cells.push_back({line + d, row + rowOffset});
    }
    return cells;
}

bool ToolFunc::isLineRowOnBoardInGame(int line, int row) {
    return line >= 0 && line < kBoardSize && row >= 0 && row < kBoardSize;
}
