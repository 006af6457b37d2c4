/*
 * Plans falls on a grid of occupied cells without touching a cube: nextMove picks one step,
 * pathFrom repeats it, and fall and refill mark where a cube ends so that the next one stops
 * against it. Lines count downwards, and a row is a column of the board. The spawn cells and the
 * occupancy must be set first, because slides depend on both. Lower cubes have to fall before
 * those above them, and refill comes last, since a cell still marked blocks the path.
 */
#include "battle/board/DropPlanner.h"

#include <algorithm>

#include "battle/board/FallCells.h"

namespace {

constexpr int kLeft = -1;
constexpr int kRight = 1;

bool isCell(const CUBELINEROWDATA& cell) { return cell.line >= 0 && cell.row >= 0; }

bool onBoard(int line, int row) { return line >= 0 && line < kBoardSize && row >= 0 && row < kBoardSize; }

}  // namespace

std::vector<CUBELINEROWDATA> DropPlanner::findSpawnCells() const {
    std::vector<CUBELINEROWDATA> spawns;
    for (int row = 0; row < kBoardSize; ++row) {
        int top = 0;
        while (top < kBoardSize && !cells_.isCubeBlockExist(top, row)) ++top;
        if (top >= kBoardSize) continue;
        // With top at 0 this asks about line -1, above the board. The diagonal neighbours count
        // because a cube can slide in from them.
        const bool fedFromAbove = cells_.isCubeBlockExist(top - 1, row - 1) ||
                                  cells_.isCubeBlockExist(top - 1, row + 1) || cells_.isCubeBlockExist(top - 1, row);
        if (!fedFromAbove && !isPortalExit(top, row)) spawns.push_back({top, row});
    }
    return spawns;
}

void DropPlanner::setOccupied(int line, int row, bool on) {
    if (onBoard(line, row)) occupied_[line * kBoardSize + row] = on;
}

bool DropPlanner::isOccupied(int line, int row) const {
    return onBoard(line, row) && occupied_[line * kBoardSize + row];
}

bool DropPlanner::isSpawnCell(int line, int row) const {
    return std::any_of(spawnCells_.begin(), spawnCells_.end(),
                       [&](const CUBELINEROWDATA& cell) { return cell.line == line && cell.row == row; });
}

bool DropPlanner::isPortalExit(int line, int row) const { return isCell(cells_.getPortalEntranceOf(line, row)); }

bool DropPlanner::isFreeTarget(const CUBELINEROWDATA& cell) const {
    return isCell(cell) && !cells_.isNoMoveBuffExist(cell.line, cell.row) && !isOccupied(cell.line, cell.row);
}

FallMove DropPlanner::nextMove(int line, int row) const {
    // A portal entrance hands the cube to the cell below its exit's upper neighbour: the exit.
    const CUBELINEROWDATA exit = cells_.getPortalExitOf(line, row);
    const bool throughPortal = isCell(exit);
    // For an exit at (3, 4) the start becomes (2, 4), whose cell below is the exit itself. Rails
    // are ignored on this passage.
    const CUBELINEROWDATA from = throughPortal ? CUBELINEROWDATA{exit.line - 1, exit.row} : CUBELINEROWDATA{line, row};
    const CUBELINEROWDATA down = cells_.getNextDownCell(from.line, from.row, throughPortal);
    if (isFreeTarget(down)) return {throughPortal ? MOVESTEP_PORTAL : MOVESTEP_DOWN, down};
    // A cube still above the board, or one at a portal entrance, waits for its way to clear
    // instead of sliding aside.
    if (line < 0 || throughPortal) return {};
    FallMove left = slide(line, row, kLeft);
    if (left.type != 0) return left;
    return slide(line, row, kRight);
}

bool DropPlanner::isDownBlockedAndSideDead(int line, int row, int side) const {
    const bool downUnavailable = !cells_.isBlockCanMove(line + 1, row) || isOccupied(line + 1, row);
    return downUnavailable && !cells_.isBlockCanMove(line, row + side);
}

// For a cube at (4, 4) looking left, the side cell is (4, 3) and the target (5, 3). A rail below
// (4, 3) or a pinning buff on it stops the feed. Otherwise (4, 3) counts as fed when (3, 3)
// exists, or when it is a spawn cell or a portal exit.
bool DropPlanner::isSideUnableToFeed(int line, int row, int side) const {
    const int sideRow = row + side;
    if (cells_.isRailBetweenDownCube(line, sideRow) || cells_.isNoMoveBuffExist(line, sideRow)) return true;
    return !cells_.isCubeBlockExist(line - 1, sideRow) && !isSpawnCell(line, sideRow) && !isPortalExit(line, sideRow);
}

// A cube slides into the cell below its side neighbour only when that neighbour cannot feed it.
FallMove DropPlanner::slide(int line, int row, int side) const {
    const CUBELINEROWDATA target{line + 1, row + side};
    // These cells get their cubes from a spawn or a portal, so a slide would compete with that
    // supply.
    if (isPortalExit(target.line, target.row) || isSpawnCell(target.line, target.row)) return {};
    if (!isDownBlockedAndSideDead(line, row, side) && !isSideUnableToFeed(line, row, side)) return {};
    const CUBELINEROWDATA next = side == kLeft ? cells_.getNextLeftCell(line, row) : cells_.getNextRightCell(line, row);
    // A side that refuses the cube answers (-1, -1), which never equals a target on the board.
    if (!(next == target) || !isFreeTarget(target)) return {};
    return {side == kLeft ? MOVESTEP_DOWN_LEFT : MOVESTEP_DOWN_RIGHT, target};
}

std::vector<FallMove> DropPlanner::pathFrom(int line, int row) const {
    std::vector<FallMove> path;
    std::array<bool, kBoardCells> visited{};
    // The start counts as entered, so a portal loop cannot lead the cube back to it.
    if (onBoard(line, row)) visited[line * kBoardSize + row] = true;
    CUBELINEROWDATA at{line, row};
    // Every move enters a cell not entered before, so a path has at most 81 moves.
    for (int moves = 0; moves < kBoardCells; ++moves) {
        const FallMove move = nextMove(at.line, at.row);
        if (move.type == 0 || !onBoard(move.cell.line, move.cell.row)) break;
        bool& seen = visited[move.cell.line * kBoardSize + move.cell.row];
        if (seen) break;
        seen = true;
        path.push_back(move);
        at = move.cell;
    }
    return path;
}

std::vector<FallMove> DropPlanner::fall(int line, int row) {
    if (cells_.isNoMoveBuffExist(line, row)) return {};
    // Cleared before the end is marked: with an empty path both are the same cell, and the reverse
    // order would wipe the cube from the grid.
    setOccupied(line, row, false);
    std::vector<FallMove> path = pathFrom(line, row);
    const CUBELINEROWDATA end = path.empty() ? CUBELINEROWDATA{line, row} : path.back().cell;
    setOccupied(end.line, end.row, true);
    return path;
}

std::vector<NewCubePlan> DropPlanner::refill() {
    std::vector<NewCubePlan> plans;
    for (const CUBELINEROWDATA& spawn : spawnCells_) {
        if (!cells_.isCubeBlockExist(spawn.line, spawn.row)) continue;
        // A column takes at most one new cube per cell of the board.
        for (int number = 1; number <= kBoardCells; ++number) {
            std::vector<FallMove> path = pathFrom(spawn.line - 1, spawn.row);
            if (path.empty() || !(path.front().cell == spawn)) break;
            NewCubePlan plan{spawn, number, std::move(path)};
            const CUBELINEROWDATA end = plan.finalCell();
            setOccupied(end.line, end.row, true);
            plans.push_back(std::move(plan));
        }
    }
    return plans;
}

std::vector<MOVEPOSKIND> DropPlanner::stepsOf(const std::vector<FallMove>& moves,
                                              const std::function<engine::Vec2(int, int)>& centreOf) {
    std::vector<MOVEPOSKIND> steps;
    for (const FallMove& move : moves) {
        if (move.type == MOVESTEP_PORTAL) {
            steps.push_back({MOVESTEP_PORTAL, 0, centreOf(move.cell.line, move.cell.row)});
        } else if (!steps.empty() && steps.back().type == move.type) {
            ++steps.back().count;
        } else {
            // The count holds the repeats after the first move: three moves down give one step
            // with count 2.
            steps.push_back({move.type, 0, engine::Vec2()});
        }
    }
    return steps;
}
