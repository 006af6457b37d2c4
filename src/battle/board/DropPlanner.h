#pragma once

#include <array>
#include <functional>
#include <vector>

#include "base/CubeLineRowData.h"
#include "battle/BoardTypes.h"

class FallCells;

// One cell of a fall: how the cube enters it (MOVESTEPTYPE) and the cell.
struct FallMove {
    int type = 0;
    CUBELINEROWDATA cell{-1, -1};
};

// A new cube of the refill: it enters above `spawn` as the n-th cube of that column in this
// refill and falls along `moves`.
struct NewCubePlan {
    CUBELINEROWDATA spawn{-1, -1};
    int number = 0;
    std::vector<FallMove> moves;
    CUBELINEROWDATA finalCell() const { return moves.empty() ? spawn : moves.back().cell; }
};

// Where cubes fall: straight down where they can, through portals, and diagonally into cells that
// nothing above can feed, and where new cubes enter the board. It knows the cells and which of
// them hold a cube; the board moves the cubes.
class DropPlanner {
public:
    explicit DropPlanner(const FallCells& cells) : cells_(cells) {}

    // The highest cell of each column, unless a cell lies above it or diagonally above it (that
    // column is fed by slides) or it is a portal exit (fed through its portal).
    std::vector<CUBELINEROWDATA> findSpawnCells() const;
    void setSpawnCells(std::vector<CUBELINEROWDATA> cells) { spawnCells_ = std::move(cells); }
    const std::vector<CUBELINEROWDATA>& getSpawnCells() const { return spawnCells_; }

    void clearOccupancy() { occupied_.fill(false); }
    void setOccupied(int line, int row, bool on);
    bool isOccupied(int line, int row) const;

    // The next move of a cube standing at (line, row); type 0 when it stays.
    FallMove nextMove(int line, int row) const;
    // The cube at (line, row) falls as far as it can: the cells it passes, in order. Its cell on
    // the occupancy grid moves with it. A cube pinned by a buff stays.
    std::vector<FallMove> fall(int line, int row);
    // New cubes for every spawn cell until each spawn cell stays occupied, in creation order. The
    // occupancy grid takes their final cells.
    std::vector<NewCubePlan> refill();

    // The fall steps handed to a cube: successive moves of one type make one step; each portal
    // passage is a step of its own carrying the centre of its exit cell.
    static std::vector<MOVEPOSKIND> stepsOf(const std::vector<FallMove>& moves,
                                            const std::function<engine::Vec2(int, int)>& centreOf);

private:
    bool isSpawnCell(int line, int row) const;
    bool isPortalExit(int line, int row) const;
    bool isFreeTarget(const CUBELINEROWDATA& cell) const;
    // D (the cell below) cannot take the cube and L (beside) cannot move cubes.
    bool isDownBlockedAndSideDead(int line, int row, int side) const;
    // The side cell cannot feed the target below it itself.
    bool isSideUnableToFeed(int line, int row, int side) const;
    FallMove slide(int line, int row, int side) const;
    // The path from a start cell, never entering a cell twice (a portal chain may feed itself).
    std::vector<FallMove> pathFrom(int line, int row) const;

    const FallCells& cells_;
    std::vector<CUBELINEROWDATA> spawnCells_;
    std::array<bool, kBoardCells> occupied_{};
};
