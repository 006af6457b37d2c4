#pragma once

#include <string>
#include <vector>

#include "base/CubeLineRowData.h"
#include "battle/LevelGridLayer.h"
#include "battle/buff/BuffTypes.h"

class CubeBuff;
class CubeSprite;

// The buff layer of a battle: one CubeBuff for each of the 81 board positions, in line-major
// order, holes included. It answers the board's buff questions through the buff facade, takes the
// hits of cleared cubes and runs the end-of-move changes.
//
// A visible buff is a position that cubes may not pass now; every question of the board is about
// visible buffs.
class GameBuffLayer : public LevelGridLayer {
public:
    static GameBuffLayer* create(int level);
    bool init(int level);

    // The visible buff at (line, row), or null.
    CubeBuff* getCubeBuffWithLineRow(int line, int row) const;
    // The position at (line, row) whatever it holds; null off the board.
    CubeBuff* getCubeBuffContainEmpty(int line, int row) const;
    bool isCubeBuffExist(int line, int row) const { return getCubeBuffWithLineRow(line, row) != nullptr; }
    bool containsBuffWithType(CUBEBUFFTYPE type) const;
    const std::vector<CubeBuff*>& getAllBuffs() const { return buffs_; }

    // --- the board's questions
    // Any visible buff holds the cube there in place.
    bool isNoMoveBuffExist(int line, int row) const;
    // Every visible buff but a vine also keeps the cube there from being matched.
    bool isDismissRestrictBuffExist(int line, int row) const;
    bool isManTengHere(int line, int row) const;
    bool isTwoCubeCanSwap(CubeSprite* a, CubeSprite* b) const;
    bool isAnyBuffInActionMode() const;
    // The first position, line-major, whose top picture contains the point (layer space).
    CubeBuff* isBuffContainsPoint(const engine::Vec2& point) const;

    // --- what the board tells
    // The hits caused by a cleared cube.
    void blocksplashed(CubeSprite* cube);
    // The end-of-move changes. `venomCleared`: a venom was hit during the move, so none spreads;
    // `freeCells`: the cells whose cubes a buff may take.
    void allBuffDivide(bool venomCleared, const std::vector<CUBELINEROWDATA>& freeCells);
    // Every black furball marked to divide divides now.
    void allHeiSeMaoQiuDivide();
    // The board's answers: carry out a spread, a division or a jump to the cell it chose.
    void duYeDivideTo(CubeBuff* source, const CUBELINEROWDATA& cell);
    // (-1, -1): the furball divides in place without a copy.
    void maoqiuDivideTo(CubeBuff* source, const CUBELINEROWDATA& cell);
    void maoqiuJumpTo(CubeBuff* source, const CUBELINEROWDATA& cell);

    // Undo: every position takes its snapshot, and puts it back.
    void restoreStatus();
    void resetStatus();

    const char* typeName() const override { return "GameBuffLayer"; }

private:
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
    GameBuffLayer() = default;
    void addMapWithData();
    void hit(int line, int row);
    bool hasNeighbourIn(const CubeBuff* buff, const std::vector<CUBELINEROWDATA>& cells) const;

    std::vector<CubeBuff*> buffs_;  // children of the layer
};
