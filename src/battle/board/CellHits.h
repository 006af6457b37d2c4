#pragma once

#include <vector>

#include "base/CubeLineRowData.h"

class CubeBuff;
class CubeSprite;

// What a removal wave and the end of a move do to the cells: the ice score under a cube, the hits
// of a removed cube on the map items and the buff of its cell, and the buffs' end-of-move changes.
class CellHits {
public:
    virtual ~CellHits() = default;

    // The score of the ice below the cube on this cell, 0 without ice.
    virtual int getIceScore(int line, int row) const = 0;
    virtual void hitMapCells(CubeSprite* removed) = 0;
    virtual void hitBuffCells(CubeSprite* removed) = 0;
    // `venomCleared`: a venom was hit during the move, so none spreads; `freeCells`: the cells
    // whose cubes a buff may take.
    virtual void allBuffChange(bool venomCleared, const std::vector<CUBELINEROWDATA>& freeCells) = 0;
    // The buffs' moves to the cell the board chose for them: a venom spreads, a black furball
    // divides ((-1, -1): in place, without a copy), a furball jumps.
    virtual void DuYeDivideTo(CubeBuff* venom, const CUBELINEROWDATA& cell) = 0;
    virtual void MaoQiuDivideTo(CubeBuff* furball, const CUBELINEROWDATA& cell) = 0;
    virtual void MaoQiuJumpTo(CubeBuff* furball, const CUBELINEROWDATA& cell) = 0;
};
