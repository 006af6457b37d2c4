#pragma once

#include <vector>

#include "battle/BlockGrid.h"
#include "battle/BoardTypes.h"
#include "battle/LevelGridLayer.h"

class CubeBlock;

// The cell layer, the bottom layer of a battle: which of the 81 positions are cells, where each
// cell lies on the screen (every other board layer places its pieces through it), the cell
// backgrounds, the board's border and the exit markers of the collectables.
class GameMapLayer : public LevelGridLayer {
public:
    static GameMapLayer* create(int level, MAPDATAKIND kind);
    bool init(int level, MAPDATAKIND kind);
    void setCheckPointNum(int level) { level_ = level; }

    CubeBlock* getCubeBlockWithLineRow(int line, int row) const { return grid_.at(line, row); }
    bool isCubeBlockExist(int line, int row) const { return grid_.at(line, row) != nullptr; }
    // (-100, -100) without such a cell.
    engine::Vec2 getPosWithLineRow(int line, int row) const;
    NEXTBLOCKSTR getNextDownBlockWithLineRow(int line, int row) const;
    NEXTBLOCKSTR getNextLeftBlockWithLineRow(int line, int row) const;
    NEXTBLOCKSTR getNextRightBlockWithLineRow(int line, int row) const;
    // -1 when the row has no cell.
    int getLowestLineNumWithRow(int row) const;
    CubeBlock* getLowestBlockWithRow(int row) const;
    // 9 when the row has no cell.
    int getHighestLineNumWithRow(int row) const;
    bool containsBlockWithType(CUBEBLOCKKIND type) const { return grid_.containsTopType(type); }

    const std::vector<CubeBlock*>& getAllBlocks() const { return grid_.blocks(); }
    float getCellScale() const { return scale_; }

    const char* typeName() const override { return "GameMapLayer"; }

private:
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
    GameMapLayer() = default;
    void addMapWithData();
    void addMapBorder();
    void addDropMarkers();
    NEXTBLOCKSTR nextBlock(int type, int line, int row) const;

    BlockGrid grid_;
    MAPDATAKIND kind_ = MAPDATA_CELLS;
};
