#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/board/BoardCells.h"
#include "battle/board/GameLayer.h"
#include "support/battle/FakeGameMenu.h"
#include "support/engine/AppFixture.h"

class CubeSprite;

// Records the senders of one notification key while it lives.
class NoteSenders : public engine::Ref {
public:
    explicit NoteSenders(const char* key);
    ~NoteSenders() override;
    void heard(engine::Ref* sender) { senders.push_back(sender); }
    std::vector<engine::Ref*> senders;

private:
    std::string key_;
};

// A board of cells without pictures: every cell exists unless it is a hole, 80 points apart, with
// rails, buffs and map items set per cell by the test.
class FakeBoardCells : public BoardCells {
public:
    static constexpr float kPitch = 80;
    static engine::Vec2 centre(int line, int row) { return engine::Vec2(100 + row * kPitch, 1100 - line * kPitch); }

    bool isCubeBlockExist(int line, int row) const override;
    engine::Vec2 getPosWithLineRow(int line, int row) const override;
    int getLowestLineNumWithRow(int row) const override;
    bool isRailBetweenTwoCube(const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) const override;
    bool isTwoCubeCanSwap(const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) const override;
    bool isNoMoveBlockHere(int line, int row) const override { return held.count({line, row}) > 0; }
    bool findBlockAbovePoint(const engine::Vec2& point, CUBELINEROWDATA& cell) const override;
    void restoreMapStatus() override { ++mapSnapshots; }
    void resetMapStatus() override { ++mapRestores; }

    bool isManTengHere(int line, int row) const override { return vines.count({line, row}) > 0; }
    bool isDismissRestrictBuffExist(int line, int row) const override { return restricting.count({line, row}) > 0; }
    bool isNoMoveBuffExist(int line, int row) const override { return hasBuff(line, row); }
    bool isBuffSwapAllowed(CubeSprite* a, CubeSprite* b) const override;
    bool isAnyBuffInAction() const override { return buffBusy; }
    bool findBuffAtPoint(const engine::Vec2&, CUBELINEROWDATA&) const override { return false; }
    void restoreBuffStatus() override { ++buffSnapshots; }
    void resetBuffStatus() override { ++buffRestores; }

    std::vector<CUBELINEROWDATA> getAllFirstUpCSM() const override { return firstExits; }
    CUBELINEROWDATA getTopCSMWithLineRow(int line, int row) const override;
    CUBELINEROWDATA getBottomCSMWithLineRow(int line, int row) const override;

    bool hasBuff(int line, int row) const;

    using Cell = std::pair<int, int>;
    std::set<Cell> holes, vines, restricting, held, blocksAbove, mapRefuses;
    std::set<std::pair<Cell, Cell>> rails;
    bool buffBusy = false;
    std::vector<CUBELINEROWDATA> firstExits;
    std::map<Cell, CUBELINEROWDATA> entranceOfExit, exitOfEntrance;
    int mapSnapshots = 0, mapRestores = 0, buffSnapshots = 0, buffRestores = 0;
};

// A running scene holding one board over a fake board of cells, the cube table of the tests
// loaded, the sheets bound. Boards are written as nine lines of nine tokens: "." no cube, a to f
// the colours 200 to 205 (a digit after one is its status: 2 line, 3 column, 4 wrap), S a super
// cube, s a silver cube, k a collectable, g a gift box.
class BoardTest : public AppFixture {
protected:
    static constexpr int kLevel = 901;
    // Cube table scores and multipliers of the tests.
    static constexpr int kNormalScore = 10;
    static constexpr int kLineScore = 20;
    static constexpr float kLineTimes = 1.25f;
    static constexpr int kLineExtra = 60;
    static constexpr int kWrapScore = 30;
    static constexpr float kWrapTimes = 2.0f;
    static constexpr int kWrapExtra = 90;
    static constexpr int kSuperScore = 50;
    static constexpr float kSuperTimes = 3.0f;
    static constexpr int kSuperExtra = 150;
    static constexpr int kSilverKind = 300;
    static constexpr int kCollectableKind = 400;
    static constexpr int kGiftBoxKind = 450;

    void SetUp() override;
    void TearDown() override;

    // Builds the level grid from the board text and starts the board.
    void start(const std::vector<std::string>& lines);
    static std::string cellText(const std::string& token);
    CubeSprite* at(int line, int row) const { return board->getCubeWithLineRow(line, row); }
    // Nine lines, "x" where the cube list's cube is queued for removal.
    std::string queuedMask() const;
    // The removal list's cells, in its order.
    std::vector<std::pair<int, int>> queuedCells() const;
    engine::Vec2 pointOf(int line, int row) const { return FakeBoardCells::centre(line, row); }
    // A touch pressed and released at a cell, then one frame.
    void tapCell(int line, int row) { tap(pointOf(line, row)); }
    // Lets every move and animation end.
    void settle() { stepSeconds(3); }
    // A player's swap by two taps, settled by the next logic pass once the cubes rest.
    bool swapAndSettle(int line, int row, int toLine, int toRow) {
        tapCell(line, row);
        tapCell(toLine, toRow);
        settle();
        return board->settleSwapPair();
    }

    FakeBoardCells cells;
    FakeGameMenu menu;
    engine::Scene* scene = nullptr;
    GameLayer* board = nullptr;
};

std::string mask(const std::vector<std::string>& lines);

// The effect sounds played since the fixture started, in order.
std::vector<std::string> playedEffects();

// A board without a run anywhere, of the colours c to f only (so runs of a and b stand alone),
// with some cells replaced by other tokens.
std::vector<std::string> quietBoardWith(const std::map<std::pair<int, int>, std::string>& tokens);
