#pragma once

#include <vector>

#include "base/CubeLineRowData.h"

// The cells as a falling cube sees them: which cells exist, which let cubes through, where a cube
// may go next, the rails under a cell, the buffs that pin cubes and the portals. A cell answer of
// (-1, -1) means none.
class FallCells {
public:
    virtual ~FallCells() = default;

    virtual bool isCubeBlockExist(int line, int row) const = 0;
    // The cell exists and its map item lets cubes move.
    virtual bool isBlockCanMove(int line, int row) const = 0;
    // The cell below (line, row) when it accepts a cube from above and, unless `ignoreRails`, no
    // rail separates them. (line, row) itself need not be a cell: new cubes start above the board.
    virtual CUBELINEROWDATA getNextDownCell(int line, int row, bool ignoreRails) const = 0;
    // The cell one line down and one row to the left (right) when it accepts a cube from that side
    // and no rail stands in the way.
    virtual CUBELINEROWDATA getNextLeftCell(int line, int row) const = 0;
    virtual CUBELINEROWDATA getNextRightCell(int line, int row) const = 0;
    virtual bool isRailBetweenDownCube(int line, int row) const = 0;
    // A buff holds whatever cube stands there.
    virtual bool isNoMoveBuffExist(int line, int row) const = 0;
    // The portal exit where cubes falling into this entrance come out.
    virtual CUBELINEROWDATA getPortalExitOf(int line, int row) const = 0;
    // The portal entrance whose cubes come out at this exit.
    virtual CUBELINEROWDATA getPortalEntranceOf(int line, int row) const = 0;
};
