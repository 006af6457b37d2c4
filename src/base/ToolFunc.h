#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "base/CubeLineRowData.h"
#include "engine/core/Geometry.h"

namespace engine {
class Node;
class Sprite;
class SpriteFrame;
}  // namespace engine

// Stateless helpers shared by every part of the game. Random numbers come from the 48-bit
// generator and time from the engine's wall clock, so tests can fix both.
class ToolFunc {
public:
    // --- numbers and text
    static std::string getStringFromInt(int value);
    // Leading white space, an optional sign and the digits after it; 0 without digits.
    static int getIntFromString(const std::string& text);
    // As "%g" writes it.
    static std::string getStringFromFloat(float value);
    // The decimal number at the start of the text; 0 without one.
    static float getFloatFromString(const std::string& text);
    static std::string getFullPathWithParam(const std::string& a, const std::string& b) { return a + b; }
    // Every separator ends a piece; empty pieces are kept, so "" gives one empty piece and
    // "1;2;" gives "1", "2", "". An empty separator gives the whole text as one piece.
    static std::vector<std::string> getVecFromString(const std::string& text, const std::string& separator);
    // An empty part is found in any non-empty text.
    static bool isStringContainsStr(const std::string& text, const std::string& part);

    // --- random numbers and time
    // The generator's next value modulo n; 0 without drawing when n is 0.
    static int getRandomNum(int n);
    static int setRandomNum(int& out, int n);
    // Whole seconds since 1970-01-01 UTC.
    static long getCurrentTime();
    // The local calendar time of that second, in the C library's shared record (read it before
    // the next call).
    static std::tm* getLocalTime();

    // --- comparison and geometry
    // Equal within 0.00001.
    static bool isFloatEqualsToNum(float a, float b);
    // The arc tangent of the slope, in degrees (-90 to 90); the quadrant is not resolved.
    static float getDegreeFromTwoPoint(const engine::Vec2& p1, const engine::Vec2& p2);
    static engine::Vec2 getNodeWorldPos(engine::Node* node);
    // Position, anchor point and z-order.
    static void copyDataBetweenNode(engine::Node* dst, engine::Node* src);
    // Puts the new node exactly where the old one was, in its parent, and removes the old one.
    static void replaceNodeWithNewOne(engine::Node* newNode, engine::Node* oldNode);

    // --- sprites
    // The size of one board cell: the frame "game/gezibg.png"; `out` is unchanged without it.
    static void getResourceSize(engine::Size& out);
    static engine::SpriteFrame* getSpriteFrameFromLoadedPlist(const std::string& name);
    // The loaded frame of that name, else the image file of that name, else null.
    static engine::Sprite* getSpriteFromLoadedPlist(const std::string& name);
    // A frame covering the whole image, or null when the image cannot be loaded.
    static engine::SpriteFrame* getSpriteFrameWithFileName(const std::string& file);

    // --- board neighbourhood patterns (cells off the board included; callers drop them)
    static std::vector<CUBELINEROWDATA> getAllLinePosInGame(int line, int row);
    static std::vector<CUBELINEROWDATA> getAllRowPosInGame(int line, int row);
    // Left, right, above, below.
    static std::vector<CUBELINEROWDATA> getFourCubeAround(int line, int row);
    // The 12 cells at a distance of 1 or 2: the four neighbours, the four cells two away, then
    // the four diagonals.
    static std::vector<CUBELINEROWDATA> getAllSurroundPosInGame(int line, int row);
    // The 41 cells at a distance of at most 4, grouped by row offset -1, +1, -2, +2, -3, +3, -4,
    // +4, 0; within a group line offsets 0, -1, ... then +1, ...
    static std::vector<CUBELINEROWDATA> getAllSuperSurroundPosInGame(int line, int row);
    static bool isLineRowOnBoardInGame(int line, int row);
};
