#pragma once

// The board is kBoardSize lines of kBoardSize cells; the level grids hold one text per cell.
constexpr int kBoardSize = 9;
constexpr int kBoardCells = kBoardSize * kBoardSize;

// One cell of the 9 x 9 board: line 0 is the top line, row 0 the left row; cell index line x 9 + row.
struct CUBELINEROWDATA {
    int line;
    int row;

    bool operator==(const CUBELINEROWDATA& other) const { return line == other.line && row == other.row; }
};
