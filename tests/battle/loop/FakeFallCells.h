/*
 * Stands in for the board's cells in fall tests, on a grid of nine by nine. Tests fill the public
 * sets and maps directly, and each query looks them up anew, so a change counts from the next
 * call. Occupancy is not known here, and a query without a result answers {-1, -1}.
 */
#pragma once

#include <map>
#include <set>
#include <utility>

#include "battle/board/FallCells.h"

// Cells for fall rules: every cell exists unless it is a hole; rails below cells, cells whose
// map item holds cubes, pinning buffs and portals are set by the test.
class FakeFallCells : public FallCells {
public:
    using Cell = std::pair<int, int>;

    bool isCubeBlockExist(int line, int row) const override {
        return line >= 0 && line < 9 && row >= 0 && row < 9 && holes.count({line, row}) == 0;
    }
    // A stuck cell exists but takes no cube, so the three next-cell queries treat it like a hole.
    bool isBlockCanMove(int line, int row) const override {
        return isCubeBlockExist(line, row) && stuck.count({line, row}) == 0;
    }
    CUBELINEROWDATA getNextDownCell(int line, int row, bool ignoreRails) const override {
        // A rail stops only the straight way down; the diagonal queries below do not look at
        // rails.
        if (!ignoreRails && isRailBetweenDownCube(line, row)) return {-1, -1};
        return enterable(line + 1, row);
    }
    CUBELINEROWDATA getNextLeftCell(int line, int row) const override { return enterable(line + 1, row - 1); }
    CUBELINEROWDATA getNextRightCell(int line, int row) const override { return enterable(line + 1, row + 1); }
    bool isRailBetweenDownCube(int line, int row) const override { return railsBelow.count({line, row}) > 0; }
    // Pins do not affect the next-cell queries; the caller has to ask for them separately.
    bool isNoMoveBuffExist(int line, int row) const override { return pins.count({line, row}) > 0; }
    CUBELINEROWDATA getPortalExitOf(int line, int row) const override { return find(exitOf, line, row); }
    CUBELINEROWDATA getPortalEntranceOf(int line, int row) const override { return find(entranceOf, line, row); }

    void addPortal(const Cell& entrance, const Cell& exit) {
        // Both directions are stored, so a portal can be looked up from either end; filling one
        // map alone would leave the two queries in disagreement.
        exitOf[entrance] = {exit.first, exit.second};
        entranceOf[exit] = {entrance.first, entrance.second};
    }

    std::set<Cell> holes, stuck, railsBelow, pins;
    std::map<Cell, CUBELINEROWDATA> exitOf, entranceOf;

private:
    CUBELINEROWDATA enterable(int line, int row) const {
        return isBlockCanMove(line, row) ? CUBELINEROWDATA{line, row} : CUBELINEROWDATA{-1, -1};
    }
    static CUBELINEROWDATA find(const std::map<Cell, CUBELINEROWDATA>& map, int line, int row) {
        auto it = map.find({line, row});
        return it == map.end() ? CUBELINEROWDATA{-1, -1} : it->second;
    }
};
