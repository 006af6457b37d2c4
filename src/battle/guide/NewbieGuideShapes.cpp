// The text formats of a tutorial row and the point tests of the swap gate.
#include <cmath>
#include <cstdlib>

#include "battle/guide/NewbieGuideLayer.h"

namespace {

// Reads the leading number and ignores what follows, so "12abc" gives 12; text without a number
// gives 0.
float number(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

}  // namespace

// Appends to list without clearing it, and points read before a bad piece stay in. "10,20|30,40"
// gives the pieces "10,20" and "30,40"; then start is 12, past the size of 11, and the loop ends.
void NewbieGuideLayer::getVecPtFromString(std::vector<engine::Vec2>& list, const std::string& text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('|', start);
        if (end == std::string::npos) end = text.size();
        const std::string piece = text.substr(start, end - start);
        const std::size_t comma = piece.find(',');
        if (comma == std::string::npos || comma == 0) return;
        list.emplace_back(number(piece.substr(0, comma)), number(piece.substr(comma + 1)));
        start = end + 1;
    }
}

engine::Vec2 NewbieGuideLayer::getVec2FromString(const std::string& text) {
    const std::size_t semicolon = text.find(';');
    if (semicolon == std::string::npos || semicolon == 0) return engine::Vec2(0, 0);
    return engine::Vec2(number(text.substr(0, semicolon)), number(text.substr(semicolon + 1)));
}

bool NewbieGuideLayer::getCenterPtAndRadiusFromStr(engine::Vec2& centre, float& radius, const std::string& text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos || comma == 0) return false;
    const std::size_t semicolon = text.find(';', comma + 1);
    if (semicolon == std::string::npos) return false;
    // Both separators are known by now, so a failed read leaves centre and radius untouched.
    // "300,400;60" gives (300, 400) and 60.
    centre = engine::Vec2(number(text.substr(0, comma)), number(text.substr(comma + 1, semicolon - comma - 1)));
    radius = number(text.substr(semicolon + 1));
    return true;
}

bool NewbieGuideLayer::isSpritesColliding(const engine::Vec2& p, const std::vector<engine::Vec2>& polygon) {
    bool inside = false;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vec2& a = polygon[i];
        // Pairs each vertex with the one before it; vertex 0 pairs with the last, which closes the
        // outline.
        const engine::Vec2& b = polygon[i == 0 ? n - 1 : i - 1];
        if (p_online(a, b, p)) return true;
        // One end must lie strictly below p and the other at or above it, so a vertex level with p
        // is not counted twice. It also rules out level edges, whose a.y equals b.y and would
        // divide by zero below.
        const bool crosses = (a.y < p.y && b.y >= p.y) || (b.y < p.y && a.y >= p.y);
        // Counts crossings to the left of p. In the square from (0, 0) to (10, 10), the point (5,
        // 5) has one, at x = 0, so it is inside.
        if (crosses && (a.x <= p.x || b.x <= p.x) && a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x) < p.x) {
            inside = !inside;
        }
    }
    return inside;
}

bool NewbieGuideLayer::p_online(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& p) {
    if (p == a || p == b) return true;
    const bool betweenX = (a.x < p.x && p.x < b.x) || (b.x < p.x && p.x < a.x);
    const bool betweenY = (a.y < p.y && p.y < b.y) || (b.y < p.y && p.y < a.y);
    if (!betweenX || !betweenY) return false;
    // The cross product is zero when the three points are in line: (0, 0), (10, 10) and (5, 5)
    // give -25 + 25 = 0.
    const double cross = double(a.x - p.x) * double(b.y - p.y) - double(b.x - p.x) * double(a.y - p.y);
    return std::fabs(cross) < 1e-7;
}
