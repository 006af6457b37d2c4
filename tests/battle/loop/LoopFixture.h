#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FakeFallCells.h"
#include "battle/board/BoardCells.h"
#include "battle/board/CellHits.h"
#include "battle/board/GameLayer.h"
#include "support/battle/FakeGameMenu.h"
#include "support/engine/AppFixture.h"

// Cells without pictures for a running board: the fall rules of FakeFallCells, no rails between
// neighbours, ice scores per cell, and counters of what the board hit.
class LoopCells : public BoardCells, public FakeFallCells, public CellHits {
public:
    static constexpr float kPitch = 80;
    static engine::Vec2 centre(int line, int row) { return engine::Vec2(100 + row * kPitch, 1100 - line * kPitch); }

    bool isCubeBlockExist(int line, int row) const override { return FakeFallCells::isCubeBlockExist(line, row); }
    engine::Vec2 getPosWithLineRow(int line, int row) const override { return centre(line, row); }
    int getLowestLineNumWithRow(int row) const override;
    bool isRailBetweenTwoCube(const CUBELINEROWDATA&, const CUBELINEROWDATA&) const override { return false; }
    bool isTwoCubeCanSwap(const CUBELINEROWDATA&, const CUBELINEROWDATA&) const override { return true; }
    bool isNoMoveBlockHere(int line, int row) const override { return stuck.count({line, row}) > 0; }
    bool findBlockAbovePoint(const engine::Vec2&, CUBELINEROWDATA&) const override { return false; }
    void restoreMapStatus() override {}
    void resetMapStatus() override {}
    bool isManTengHere(int, int) const override { return false; }
    bool isDismissRestrictBuffExist(int line, int row) const override { return pins.count({line, row}) > 0; }
    bool isNoMoveBuffExist(int line, int row) const override { return FakeFallCells::isNoMoveBuffExist(line, row); }
    bool isBuffSwapAllowed(CubeSprite*, CubeSprite*) const override { return true; }
    bool isAnyBuffInAction() const override { return false; }
    bool findBuffAtPoint(const engine::Vec2&, CUBELINEROWDATA&) const override { return false; }
    void restoreBuffStatus() override {}
    void resetBuffStatus() override {}
    std::vector<CUBELINEROWDATA> getAllFirstUpCSM() const override { return {}; }
    CUBELINEROWDATA getTopCSMWithLineRow(int line, int row) const override { return getPortalEntranceOf(line, row); }
    CUBELINEROWDATA getBottomCSMWithLineRow(int line, int row) const override { return getPortalExitOf(line, row); }

    int getIceScore(int line, int row) const override;
    void hitMapCells(CubeSprite*) override { ++mapHits; }
    void hitBuffCells(CubeSprite*) override { ++buffHits; }
    void allBuffChange(bool, const std::vector<CUBELINEROWDATA>&) override { ++buffChanges; }
    void DuYeDivideTo(CubeBuff*, const CUBELINEROWDATA&) override {}
    void MaoQiuDivideTo(CubeBuff*, const CUBELINEROWDATA&) override {}
    void MaoQiuJumpTo(CubeBuff*, const CUBELINEROWDATA&) override {}

    std::map<Cell, int> ice;
    int mapHits = 0, buffHits = 0, buffChanges = 0;
};

// A running scene with one board over LoopCells, the cube table of the tests and drop chances
// that refill column c (counted from 1) with one kind each. Boards are nine lines of nine tokens:
// "." no cube, a to f the colours 200 to 205, k a collectable (kind 400).
class LoopTest : public AppFixture {
protected:
    static constexpr int kLevel = 902;
    static constexpr int kNormalScore = 10;
    static constexpr int kCollectableKind = 400;
    static constexpr int kCollectableScore = 500;

    void SetUp() override;
    void TearDown() override;

    // Refill kinds of the board's rows 0 to 8 (rows 0 and 1 share the first drop column).
    void setRefillKinds(const std::string& kindsOfColumns1To8);
    // The same weighted entries for every drop column.
    void setRefillChances(const std::string& chance, float extraDropRatio);
    void start(const std::vector<std::string>& lines);
    CubeSprite* at(int line, int row) const { return board->getCubeWithLineRow(line, row); }
    // A player's swap by two taps, then every move and animation ends.
    void swapAndSettle(int line, int row, int toLine, int toRow) {
        tap(LoopCells::centre(line, row));
        tap(LoopCells::centre(toLine, toRow));
        settle();
    }
    // The board's kinds as tokens, "." where no cube stands.
    std::vector<std::string> kinds() const;
    void settle() { stepSeconds(4); }

    LoopCells cells;
    FakeGameMenu menu;
    engine::Scene* scene = nullptr;
    GameLayer* board = nullptr;
    // Tutorial checks the board asked for after a move.
};

std::vector<std::string> playedEffects();

// A board without any run or move, of the colours c to f.
std::vector<std::string> deadBoard();
