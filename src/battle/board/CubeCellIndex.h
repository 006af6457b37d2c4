#pragma once

#include <array>
#include <vector>

#include "base/CubeLineRowData.h"

class CubeSprite;

// The board's cubes by cell, kept with the board's cube list: the first cube of the list that
// stands on a cell, as a scan of the list would find it. The index is built again on the next
// lookup after the list changed (the board says so) or any cube moved to another cell (each
// cube's cell change is counted by CubeSprite).
class CubeCellIndex {
public:
    void listChanged() { stale_ = true; }
    // Null when no cube stands there, or when the list holds more cubes than the board has cells.
    CubeSprite* find(const std::vector<CubeSprite*>& cubes, int line, int row);

private:
    void rebuild(const std::vector<CubeSprite*>& cubes);

    std::array<CubeSprite*, kBoardCells> cells_{};
    bool anyOffBoard_ = false;
    bool stale_ = true;
    unsigned long cellRevision_ = 0;
};
