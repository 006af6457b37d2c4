#pragma once

#include <string>
#include <vector>

#include "base/CubeLineRowData.h"

// The cell syntax of the level grids. A level text holds 81 cell texts joined by "|", line-major
// (cell k is line k / 9, row k % 9); the board layers read their cells through these rules.
namespace LevelCell {

// Exactly 81 cell texts: cells that a short (or missing) text lacks read "0", extra ones are dropped.
std::vector<std::string> cellsOf(const std::string& levelText);

// "0" is no cell at all in the cell layout, and nothing in every other grid.
bool isEmpty(const std::string& cell);

// One item of a map stack (cell layout, ice below, ice above): an id and its parameter (-1 without).
struct MapEntry {
    int id = 0;
    int param = -1;
};

// Items bottom first: every ";" piece; a single piece only when its number is 2 or more.
std::vector<MapEntry> mapStack(const std::string& cell);

// Buff ids bottom first, by the same rule.
std::vector<int> buffStack(const std::string& cell);

struct InitCube {
    bool present = false;
    int kind = 0;
    int status = 1;
};

// An initial cube: one of the ":" alternatives at random, then kind, "-" and status (1 without).
InitCube initCube(const std::string& cell);

// A portal cell as written, lines and rows counted from 1 (0 and 0 for no link).
struct CPCSMDATASTR {
    int upLine = 0;
    int upRow = 0;
    int upItemId = -1;
    int downLine = 0;
    int downRow = 0;
    int downItemId = -1;
};

struct Portal {
    bool present = false;
    bool firstExit = false;
    CPCSMDATASTR data;
};

// Only a cell holding ";" is a portal: [flag "-"] line:row:item ";" line:row:item (exit, then
// entrance). A side without exactly three numbers makes the cell no portal.
Portal portal(const std::string& cell);

}  // namespace LevelCell
