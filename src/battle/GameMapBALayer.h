#pragma once

#include "base/CubeLineRowData.h"
#include "battle/BlockGrid.h"
#include "battle/BoardTypes.h"
#include "battle/LevelGridLayer.h"

class CubeBlock;

// An ice layer: the ice below the cubes (kind 1), or the ice and blockers above them together
// with the rails along the sides of cells (kind 2). Its stacks lie on the cells of the cell layer.
class GameMapBALayer : public LevelGridLayer {
public:
    static GameMapBALayer* create(int level, MAPDATAKIND kind);
    bool init(int level, MAPDATAKIND kind);
    void setCheckPointNum(int level) { level_ = level; }

    CubeBlock* getCubeBlockWithLineRow(int line, int row) const { return grid_.at(line, row); }
    bool isCubeBlockExist(int line, int row) const { return grid_.at(line, row) != nullptr; }

    // Whether a cube may come into (line, row) from above: on the board, and no stack there or a
    // stack that lets it in.
    bool isBlockCanMoveTo(int line, int row) const;
    bool isNextDownBlockCanMoveTo(int line, int row) const;
    bool isNextLeftBlockCanMoveTo(int line, int row) const;
    bool isNextRightBlockCanMoveTo(int line, int row) const;

    // A rail stored on either of the two facing sides separates the cells.
    bool isRailBetweenTwoCubes(const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) const;
    bool isTwoCubeCanSwap(const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) const {
        return !isRailBetweenTwoCubes(a, b);
    }

    void restoreStatus() { grid_.restoreStatus(); }
    void resetStatus() { grid_.resetStatus(); }
    CubeBlock* isBlockContainsPoint(const engine::Vec2& point) const;
    bool containsBlockWithType(CUBEBLOCKKIND type) const { return grid_.containsTopType(type); }
    const std::vector<CubeBlock*>& getAllBlocks() const { return grid_.blocks(); }

    const char* typeName() const override { return "GameMapBALayer"; }

private:
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
    GameMapBALayer() = default;
    void addMapWithData();
    bool canEnter(int line, int row, GOTOFROM from) const;
    bool hasRail(const CUBELINEROWDATA& cell, RAILDIRECTION side) const;

    BlockGrid grid_;
    MAPDATAKIND kind_ = MAPDATA_ICE_BELOW;
};
