#pragma once

#include "base/CubeLineRowData.h"
#include "base/Singleton.h"
#include "battle/BoardTypes.h"

class CubeBlock;
class CubeSprite;
class GameMapBALayer;
class GameMapLayer;

// The board's one way to the cells, the ice and the rails of the running battle. It holds only
// references to the layers the battle scene hands it; nothing may call it between battles.
// Every question about a missing layer answers as if that layer held nothing.
class GameMapHandler : public Singleton<GameMapHandler> {
public:
    void setMapLayers(GameMapLayer* cells, GameMapBALayer* below, GameMapBALayer* above);
    GameMapLayer* getMapLayer() const { return cells_; }
    GameMapBALayer* getBelowLayer() const { return below_; }
    GameMapBALayer* getAboveLayer() const { return above_; }

    // --- cells
    engine::Vec2 getPosWithLineRow(int line, int row) const;
    bool isCubeBlockExist(int line, int row) const;
    CubeBlock* getCubeBlockWithLineRow(int line, int row) const;
    int getLowestLineNumWithRow(int row) const;
    int getHighestLineNumWithRow(int row) const;

    // --- rails
    bool isRailBetweenTwoCube(const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) const;
    bool isTwoCubeCanSwap(const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) const {
        return !isRailBetweenTwoCube(a, b);
    }
    bool isRailBetweenDownCube(int line, int row) const;
    bool isRailBetweenNextLeftCube(int line, int row) const;
    bool isRailBetweenNextRightCube(int line, int row) const;

    // --- where a falling cube in (line, row) may go next
    NEXTBLOCKSTR getNextDownBlockWithLineRow(int line, int row, bool ignoreRails) const;
    NEXTBLOCKSTR getNextLeftBlockWithLineRow(int line, int row) const;
    NEXTBLOCKSTR getNextRightBlockWithLineRow(int line, int row) const;
    bool isBlockCanMove(int line, int row) const;
    // The cell exists and the ice above holds its cube in place.
    bool isNoMoveBlockHere(int line, int row) const;

    // --- ice
    int getIceScore(int line, int row) const;
    // The ice and blockers that a cleared cube breaks.
    void blocksplashed(CubeSprite* cube) const;
    void restoreStatus() const;
    void resetStatus() const;
    CubeBlock* isBlockContainsPoint(const engine::Vec2& point) const;
    CubeBlock* getBlockAbove(int line, int row) const;

private:
    friend class Singleton<GameMapHandler>;
    GameMapHandler() = default;
    void hitAbove(int line, int row) const;
    bool railStopsSlide(int line, int row, int side) const;

    GameMapLayer* cells_ = nullptr;
    GameMapBALayer* below_ = nullptr;
    GameMapBALayer* above_ = nullptr;
};
