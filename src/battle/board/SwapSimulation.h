#pragma once

#include <array>
#include <map>
#include <vector>

#include "base/CubeLineRowData.h"
#include "battle/BoardTypes.h"

// One cell of the resting board as the swap rating sees it: the cube standing there and what lies
// under, above and over it.
struct SwapCell {
    bool onBoard = false;
    bool cube = false;
    int kind = -1;
    int form = DISMISS_NORMAL;
    int type = CUBETYPE_NONE;
    bool matchForbidden = false;  // a buff over the cube keeps it out of runs and blasts
    bool held = false;            // a map item above holds the cube: wrap blasts pass it by
    bool fixed = false;           // nothing falls into or out of the cell (held, a buff, a vine)
    int iceBelow = -1;            // goal id of the ice under the cube, -1 without
    int above = -1;               // goal id of the top map item above the cell, -1 without
    int buff = -1;                // goal id of the buff over the cell, -1 without
    int buffType = 0;             // CUBEBUFFTYPE
    bool buffLastStage = false;   // the next hit removes the buff, and none lies under it
    // The portal exit where cubes falling into this cell come out, (-1, -1) without a portal.
    CUBELINEROWDATA portalExit{-1, -1};
};

struct SwapBoard {
    std::array<SwapCell, kBoardCells> cells{};
    // Where collectables leave the board.
    std::vector<CUBELINEROWDATA> exits;

    SwapCell& at(const CUBELINEROWDATA& cell) { return cells[cell.line * kBoardSize + cell.row]; }
    const SwapCell& at(const CUBELINEROWDATA& cell) const { return cells[cell.line * kBoardSize + cell.row]; }
};

// What one swap does, by the board's rules, to a copy of the board: the swap's own removal wave
// and the cascades of the cubes already on the board falling down their columns and through portals (new cubes are not
// known yet, so their cells stay empty).
struct SwapOutcome {
    // Ids counted against goals: cube kinds cleared (colours, 207 silver), map items and buffs
    // hit, 1 to 3 the specials cleared by form (line or column, wrap, super), 4 to 13 the special
    // swaps, and 206 how much nearer the collectables came to their exits.
    using Hits = std::map<int, double>;

    bool matched = false;
    int waves = 0;
    double cleared = 0;  // cubes cleared
    double score = 0;    // the points the waves are worth, roughly
    // Specials made, by form.
    std::array<int, DISMISS_SUPER + 1> made{};
    // Collectables the waves bring onto an exit, where the board takes them.
    int collected = 0;
    Hits hits;
    // The hits on one id; 0 when the swap made none.
    double hitsOn(int id) const {
        const auto found = hits.find(id);
        return found == hits.end() ? 0 : found->second;
    }
    // The board the waves leave, the cells new cubes would fill empty.
    SwapBoard after;
};

// Plays one swap of two neighbouring cells on a copy of the board. `first` is the cube the player
// moved (pressed first), now at `second`'s cell and examined first.
class SwapSimulation {
public:
    // Later waves count this much of the first (the fall ignores slides).
    static constexpr double kCascadeWeight = 0.5;
    static constexpr int kMaxWaves = 4;
    // The goal id of the collectables.
    static constexpr int kCollectableGoal = 206;

    static SwapOutcome play(const SwapBoard& board, const CUBELINEROWDATA& first, const CUBELINEROWDATA& second);
    // The cell a cube on `cell` falls into next by the board's geometry (down, or through the
    // portal where the column breaks off); (-1, -1) at the foot of a column.
    static CUBELINEROWDATA nextFallCell(const SwapBoard& board, const CUBELINEROWDATA& cell);
    static bool isExit(const SwapBoard& board, const CUBELINEROWDATA& cell);
    // How far a collectable on `collectable` is from being taken at an exit, in cells of the way.
    static double wayLeft(const SwapBoard& board, const CUBELINEROWDATA& collectable);

private:
    // How a cube of the wave goes: matched (its neighbours take hits) or hit by a blast.
    enum Way { kStays = 0, kMatch = 1, kBlast = 2 };

    explicit SwapSimulation(const SwapBoard& board) : board_(board) {}

    void swapCubes(const CUBELINEROWDATA& a, const CUBELINEROWDATA& b);
    void countSwapTargets(int formA, int formB);
    bool settle(const CUBELINEROWDATA& moved, const CUBELINEROWDATA& other);
    bool combine(const CUBELINEROWDATA& a, const CUBELINEROWDATA& b);
    void superHitsColour(const CUBELINEROWDATA& super, const CUBELINEROWDATA& other);
    // The run rules on one cube: its runs clear, and it becomes a special or clears with them.
    bool examine(const CUBELINEROWDATA& cell);
    int runLength(const CUBELINEROWDATA& cell, int dLine, int dRow, std::vector<CUBELINEROWDATA>& partners) const;
    bool isRunPartner(const SwapCell& examined, const CUBELINEROWDATA& cell) const;

    void clear(const CUBELINEROWDATA& cell, Way way);
    // Every special reached fires once.
    void fireQueued();
    void fire(const CUBELINEROWDATA& cell, int form);
    void beam(const CUBELINEROWDATA& cell, bool alongLine);
    // `surround`: the cubes held by a map item stay.
    void hitArea(const std::vector<CUBELINEROWDATA>& cells, bool surround);
    void clearSilverBesideMatches();

    // Books the wave, removes its cubes, lets the rest fall; answers the cells that moved.
    std::vector<CUBELINEROWDATA> endWave(double weight);
    void bookHits(double weight);
    std::vector<CUBELINEROWDATA> fall();
    static double collectablesWayLeft(const SwapBoard& board);
    static int collectablesOnExits(const SwapBoard& board);
    void startWave();

    bool isCell(const CUBELINEROWDATA& cell) const;
    // The cube on the cell leaves in this wave (a new special stays).
    bool isGoing(int i) const;
    SwapCell* cubeAt(const CUBELINEROWDATA& cell);
    int index(const CUBELINEROWDATA& cell) const { return cell.line * kBoardSize + cell.row; }

    SwapBoard board_;
    SwapOutcome outcome_;
    std::array<int, kBoardCells> way_{};
    std::array<bool, kBoardCells> fired_{};
    // A special made this wave stays on its cell, and a plain copy of the cube's kind goes from
    // there; -1 elsewhere.
    std::array<int, kBoardCells> copyKind_{};
    std::array<bool, kBoardCells> blastReach_{};
    // A vine cut in this wave lets its cube fall with the others.
    std::array<bool, kBoardCells> vineCut_{};
    std::vector<CUBELINEROWDATA> toFire_;
    int wave_ = 0;
};
