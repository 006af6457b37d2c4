/*
 * Plays one swap on a copy of the board and adds up what it clears, makes and hits, without
 * bringing in new cubes. A wave first marks cells in way_ through combinations, runs and blasts,
 * while the cubes stay in place; endWave then books the hits from those marks and lets the cubes
 * fall. The cells where cubes came to rest are examined for the next wave, until nothing falls,
 * nothing matches or kMaxWaves is reached. The marks belong to one wave, so startWave must clear
 * them before anything is examined.
 */
#include "battle/board/SwapSimulation.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "base/ToolFunc.h"
#include "battle/board/BoardRules.h"
#include "battle/buff/BuffTypes.h"

namespace {

// Runs are counted up to four cells away in each direction.
constexpr int kRunReach = 4;
// Points of a plain cube in the first wave, and of a map item or buff hit.
constexpr double kCubePoints = 20;
constexpr double kItemPoints = 100;
// Replaces the colour of a cube that turns super, so that it no longer counts for runs and colour
// blasts of its old kind.
constexpr int kSuperKind = 10000;

// Relies on the order of the enum: the special forms stand above DISMISS_NORMAL.
bool isSpecial(int form) { return form > DISMISS_NORMAL; }

// Cleared specials count as these goals in a level that counts specials.
int clearedSpecialGoal(int form) {
    // These ids are the cases 1 to 3 of SwapRating::targetValue; lines and columns share one.
    if (form == DISMISS_LINE || form == DISMISS_COLUMN) return 1;
    if (form == DISMISS_WRAP) return 2;
    if (form == DISMISS_SUPER) return 3;
    return -1;
}

// The cube table's bonus for a new special.
double creationPoints(int form) {
    if (form == DISMISS_WRAP) return 90;
    if (form == DISMISS_SUPER) return 150;
    return 60;
}

bool isSilverOrCollectable(const SwapCell& cell) {
    return cell.type == CUBETYPE_SILVER || cell.type == CUBETYPE_COLLECTABLE;
}

}  // namespace

SwapOutcome SwapSimulation::play(const SwapBoard& board, const CUBELINEROWDATA& first, const CUBELINEROWDATA& second) {
    SwapSimulation simulation(board);
    // Measured before the swap, so that a collectable moved by the swap itself gains or loses way
    // as well.
    const double wayLeft = collectablesWayLeft(board);
    // The forms are read before the cubes change places, for afterwards each cell holds the
    // other's cube.
    const int formFirst = board.at(first).form;
    const int formSecond = board.at(second).form;
    simulation.swapCubes(first, second);
    // After the exchange the cube from first stands on second, so that cell is passed as the moved
    // one. Without a match the default outcome goes back and the changed copy is dropped.
    if (!simulation.settle(second, first)) return {};
    simulation.outcome_.matched = true;
    simulation.countSwapTargets(formFirst, formSecond);
    double weight = 1;
    std::vector<CUBELINEROWDATA> moved = simulation.endWave(weight);
    while (!moved.empty() && simulation.wave_ < kMaxWaves) {
        // The weight shrinks or grows by the same factor per wave: the second wave counts
        // kCascadeWeight, the third its square.
        weight *= kCascadeWeight;
        simulation.startWave();
        bool found = false;
        // The call stands before the ||, as the other order would stop examining cells after the
        // first match.
        for (const CUBELINEROWDATA& cell : moved) found = simulation.examine(cell) || found;
        // A wave without a match is left before endWave, so it is neither booked nor counted in
        // wave_.
        if (!found) break;
        simulation.fireQueued();
        simulation.clearSilverBesideMatches();
        moved = simulation.endWave(weight);
    }
    simulation.outcome_.waves = simulation.wave_;
    // A way of 7 before and 4 after books 3 steps; a collectable moved further off books a
    // negative number.
    simulation.outcome_.hits[kCollectableGoal] += wayLeft - collectablesWayLeft(simulation.board_);
    simulation.outcome_.collected = collectablesOnExits(simulation.board_) - collectablesOnExits(board);
    simulation.outcome_.after = simulation.board_;
    return simulation.outcome_;
}

int SwapSimulation::collectablesOnExits(const SwapBoard& board) {
    int count = 0;
    for (const CUBELINEROWDATA& exit : board.exits) count += board.at(exit).cube && board.at(exit).type == CUBETYPE_COLLECTABLE;
    return count;
}

double SwapSimulation::collectablesWayLeft(const SwapBoard& board) {
    double way = 0;
    for (int i = 0; i < kBoardCells; ++i) {
        if (board.cells[i].cube && board.cells[i].type == CUBETYPE_COLLECTABLE) {
            way += wayLeft(board, {i / kBoardSize, i % kBoardSize});
        }
    }
    return way;
}

// A collectable falls down its column and through the portals at the column's foot. Where that
// fall ends away from an exit, only swaps bring it across to an exit's column, so each column to
// cross counts thrice, and the whole fall still lies ahead; lower down fewer runs reach its cell
// for such a swap, so each cell it fell there counts half a cell more. A cell on the way that holds
// its cube (a vine) stops the fall until it is cleared: it counts three cells more. One on an exit
// is taken, worth a whole column of cells.
double SwapSimulation::wayLeft(const SwapBoard& board, const CUBELINEROWDATA& collectable) {
    // Without exits the way is the number of lines down to the bottom one.
    if (board.exits.empty()) return kBoardSize - 1 - collectable.line;
    CUBELINEROWDATA at = collectable;
    int fall = 0;
    int stops = 0;
    // The guard ends the walk after kBoardCells steps, should portals lead round in a circle.
    for (int guard = 0; guard < kBoardCells && !isExit(board, at); ++guard) {
        const CUBELINEROWDATA next = nextFallCell(board, at);
        if (next.line < 0) break;
        at = next;
        ++fall;
        if (board.at(at).fixed) ++stops;
    }
    // A fall of 3 cells with one fixed cell among them counts 3 + 3 = 6. Standing on an exit is
    // negative, so arriving there gains more than the last step alone.
    if (isExit(board, at)) return fall == 0 ? -kBoardSize : fall + 3 * stops;
    int across = kBoardSize;
    for (const CUBELINEROWDATA& exit : board.exits) across = std::min(across, std::abs(exit.row - at.row));
    // For 2 columns to cross and a fall of 4 cells this is (kBoardSize - 1) + 6 + half of
    // (kBoardSize - 5). One column nearer saves 3, while having one cell less to fall adds a half.
    return (kBoardSize - 1) + 3 * across + 0.5 * (kBoardSize - 1 - fall);
}

bool SwapSimulation::isExit(const SwapBoard& board, const CUBELINEROWDATA& cell) {
    return std::find(board.exits.begin(), board.exits.end(), cell) != board.exits.end();
}

bool SwapSimulation::isCell(const CUBELINEROWDATA& cell) const {
    return cell.line >= 0 && cell.line < kBoardSize && cell.row >= 0 && cell.row < kBoardSize;
}

// Answers null beyond the grid and for an empty cell, so callers need a single test. The pointer
// leads into board_ and shows later changes there.
SwapCell* SwapSimulation::cubeAt(const CUBELINEROWDATA& cell) {
    if (!isCell(cell) || !board_.at(cell).cube) return nullptr;
    return &board_.at(cell);
}

// A cell with a copy kind is marked, yet its new special stays: it is not removed and can still be
// a partner in another run.
bool SwapSimulation::isGoing(int i) const { return way_[i] != kStays && copyKind_[i] < 0; }

// Just the four fields of the cube change places; ice, map items, buffs and the held and fixed
// flags belong to the cell and stay.
void SwapSimulation::swapCubes(const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) {
    SwapCell& x = board_.at(a);
    SwapCell& y = board_.at(b);
    std::swap(x.cube, y.cube);
    std::swap(x.kind, y.kind);
    std::swap(x.form, y.form);
    std::swap(x.type, y.type);
}

// Books at full weight, as the swap belongs to the first wave.
void SwapSimulation::countSwapTargets(int formA, int formB) {
    for (int id : BoardRules::swapTargets(formA, formB)) outcome_.hits[id] += 1;
}

void SwapSimulation::startWave() {
    way_.fill(kStays);
    fired_.fill(false);
    copyKind_.fill(-1);
    blastReach_.fill(false);
    vineCut_.fill(false);
    toFire_.clear();
}

// --- the swap's own wave

bool SwapSimulation::settle(const CUBELINEROWDATA& moved, const CUBELINEROWDATA& other) {
    startWave();
    // A combination goes before runs: two specials swapped together blast as a pair even if one of
    // them would also complete a run.
    bool found = combine(moved, other);
    if (!found) {
        found = examine(moved);
        // The second cell is examined even when the first one matched, so a swap can complete two
        // runs at once.
        found = examine(other) || found;
    }
    if (!found) return false;
    fireQueued();
    clearSilverBesideMatches();
    return true;
}

// Answers false when the pair is no combination, and settle then looks for runs. In the pairs
// handled here both cells are marked as fired before clear sees them; otherwise clear would queue
// them and their ordinary blasts would go off on top of the combined one.
bool SwapSimulation::combine(const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) {
    const SwapCell& x = board_.at(a);
    const SwapCell& y = board_.at(b);
    if (!x.cube || !y.cube) return false;
    if (x.form == DISMISS_SUPER && y.form == DISMISS_SUPER) {
        fired_[index(a)] = fired_[index(b)] = true;
        clear(a, kMatch);
        clear(b, kMatch);
        for (int i = 0; i < kBoardCells; ++i) {
            const SwapCell& cell = board_.cells[i];
            if (cell.cube && cell.type != CUBETYPE_SILVER && !cell.matchForbidden) {
                // The two supers are marked already, so clear passes over them; other specials on
                // the board are queued and fire in turn.
                clear({i / kBoardSize, i % kBoardSize}, kBlast);
            }
        }
        return true;
    }
    if (x.form == DISMISS_SUPER || y.form == DISMISS_SUPER) {
        const CUBELINEROWDATA super = x.form == DISMISS_SUPER ? a : b;
        const CUBELINEROWDATA colour = super == a ? b : a;
        // A super cube swapped with a silver cube or a collectable has no colour to clear.
        if (isSilverOrCollectable(board_.at(colour))) return false;
        superHitsColour(super, colour);
        return true;
    }
    // One special beside a plain cube is no combination; it goes off when a run or a blast takes
    // it.
    if (!isSpecial(x.form) || !isSpecial(y.form)) return false;
    fired_[index(a)] = fired_[index(b)] = true;
    clear(a, kMatch);
    clear(b, kMatch);
    const bool wrapX = x.form == DISMISS_WRAP;
    const bool wrapY = y.form == DISMISS_WRAP;
    if (wrapX && wrapY) {
        for (const CUBELINEROWDATA& centre : {a, b}) {
            // Map items and buffs are reached from this list of cells, cubes from the other one in
            // hitArea, so the two areas can differ.
            for (const CUBELINEROWDATA& cell : ToolFunc::getAllSurroundPosInGame(centre.line, centre.row)) {
                if (isCell(cell)) blastReach_[index(cell)] = true;
            }
            hitArea(ToolFunc::getAllSuperSurroundPosInGame(centre.line, centre.row), true);
        }
    } else if (wrapX || wrapY) {
        // Three parallel beams instead of the wrap's explosion.
        const CUBELINEROWDATA wrap = wrapX ? a : b;
        const CUBELINEROWDATA beamCell = wrap == a ? b : a;
        const int form = board_.at(beamCell).form;
        // The list may name cells beyond the edge, hence the test. Each remaining cell fires in
        // the beam cube's form, whatever cube stands on it.
        for (const CUBELINEROWDATA& cell : BoardRules::wrapLineTargetCells(wrap, beamCell, form)) {
            if (isCell(cell)) fire(cell, form);
        }
    } else {
        fire(a, x.form);
        fire(b, y.form);
    }
    return true;
}

void SwapSimulation::superHitsColour(const CUBELINEROWDATA& super, const CUBELINEROWDATA& other) {
    const SwapCell& colour = board_.at(other);
    const int kind = colour.kind;
    const bool convert = isSpecial(colour.form);
    fired_[index(super)] = true;
    clear(super, kMatch);
    clear(other, kMatch);
    // A special partner turns the colour into lines and columns, drawn at random; half and half.
    bool line = true;
    // The new form must be set before clear, which queues specials by their form. Five plain cubes
    // become line, column, line, column, line and all fire; a cube that was special already keeps
    // its form and does not use up a turn.
    for (int i = 0; i < kBoardCells; ++i) {
        SwapCell& cell = board_.cells[i];
        if (!cell.cube || cell.kind != kind || cell.matchForbidden) continue;
        if (convert && cell.form == DISMISS_NORMAL) {
            cell.form = line ? DISMISS_LINE : DISMISS_COLUMN;
            line = !line;
        }
        clear({i / kBoardSize, i % kBoardSize}, kBlast);
    }
}

// --- runs

bool SwapSimulation::isRunPartner(const SwapCell& examined, const CUBELINEROWDATA& cell) const {
    if (!isCell(cell)) return false;
    const SwapCell& cube = board_.at(cell);
    return cube.cube && !isGoing(index(cell)) && cube.kind == examined.kind && !cube.matchForbidden;
}

// Counts the partners on one side without the examined cell, and adds them to the list the caller
// shares between two opposite sides.
int SwapSimulation::runLength(const CUBELINEROWDATA& cell, int dLine, int dRow,
                              std::vector<CUBELINEROWDATA>& partners) const {
    const SwapCell& examined = board_.at(cell);
    int length = 0;
    for (int k = 1; k <= kRunReach; ++k) {
        const CUBELINEROWDATA next{cell.line + dLine * k, cell.row + dRow * k};
        if (!isRunPartner(examined, next)) break;
        partners.push_back(next);
        ++length;
    }
    return length;
}

bool SwapSimulation::examine(const CUBELINEROWDATA& cell) {
    const int i = index(cell);
    SwapCell& cube = board_.cells[i];
    // A cell marked earlier in this wave was already taken by another run or turned into a
    // special, so it does not match a second time.
    if (!cube.cube || way_[i] != kStays || cube.matchForbidden) return false;
    if (cube.type == CUBETYPE_SILVER || cube.type == CUBETYPE_COLLECTABLE || cube.type == CUBETYPE_SUPER) return false;
    std::vector<CUBELINEROWDATA> across;
    std::vector<CUBELINEROWDATA> down;
    // Two partners on the left and one on the right make 1 + 2 + 1 = 4, and across then holds
    // three cells.
    const int horizontal = 1 + runLength(cell, 0, -1, across) + runLength(cell, 0, 1, across);
    const int vertical = 1 + runLength(cell, -1, 0, down) + runLength(cell, 1, 0, down);
    if (horizontal < 3 && vertical < 3) return false;
    // A direction shorter than three keeps its partners: with 4 across and 2 down, the one cube
    // below or above stays.
    if (horizontal >= 3) {
        for (const CUBELINEROWDATA& partner : across) clear(partner, kMatch);
    }
    if (vertical >= 3) {
        for (const CUBELINEROWDATA& partner : down) clear(partner, kMatch);
    }
    const int form = BoardRules::specialFormForRuns(horizontal, vertical);
    // A cube that is special already is cleared and fires rather than being replaced by a new
    // special.
    if (isSpecial(cube.form) || !isSpecial(form)) {
        clear(cell, kMatch);
        return true;
    }
    // The new special stays; a plain copy of the cube goes from its cell as a match.
    way_[i] = kMatch;
    // The old kind must be saved before a super cube overwrites it below, since bookHits credits
    // the hit to that colour. As the cell is marked without clear, the new special is not queued,
    // and later calls of clear in this wave leave it alone.
    copyKind_[i] = cube.kind;
    cube.form = form;
    if (form == DISMISS_SUPER) {
        cube.kind = kSuperKind;
        cube.type = CUBETYPE_SUPER;
    }
    // Specials and their points count in full in later waves too, unlike hits, which are weighted.
    outcome_.made[form] += 1;
    outcome_.score += creationPoints(form);
    return true;
}

// --- blasts

void SwapSimulation::clear(const CUBELINEROWDATA& cell, Way way) {
    const int i = index(cell);
    const SwapCell& cube = board_.cells[i];
    if (!cube.cube || way_[i] != kStays) return;
    way_[i] = way;
    if (isSpecial(cube.form) && !fired_[i]) toFire_.push_back(cell);
}

void SwapSimulation::fireQueued() {
    while (!toFire_.empty()) {
        const CUBELINEROWDATA cell = toFire_.back();
        toFire_.pop_back();
        const int i = index(cell);
        if (fired_[i]) continue;
        // Set before firing, because fire drains the queue itself at its end; two specials in each
        // other's reach would otherwise set each other off without end.
        fired_[i] = true;
        fire(cell, board_.cells[i].form);
    }
}

// The form is a parameter and not read from the cell, because combinations fire a form from cells
// that hold some other cube.
void SwapSimulation::fire(const CUBELINEROWDATA& cell, int form) {
    switch (form) {
        case DISMISS_LINE: beam(cell, true); break;
        case DISMISS_COLUMN: beam(cell, false); break;
        case DISMISS_WRAP: {
            const std::vector<CUBELINEROWDATA> reach = ToolFunc::getAllSurroundPosInGame(cell.line, cell.row);
            // The reach is noted for empty cells too, so that items and buffs there are hit
            // although no cube is cleared.
            for (const CUBELINEROWDATA& at : reach) {
                if (isCell(at)) blastReach_[index(at)] = true;
            }
            hitArea(reach, true);
            break;
        }
        case DISMISS_SUPER: {
            // A blast makes it clear a colour drawn among the plain cubes: the most frequent one.
            std::map<int, int> kinds;
            // Held cubes do not vote for the colour, but the loop below clears them with the rest
            // if their colour wins.
            for (const SwapCell& at : board_.cells) {
                if (at.cube && at.form == DISMISS_NORMAL && !at.held && !at.matchForbidden && !isSilverOrCollectable(at)) {
                    ++kinds[at.kind];
                }
            }
            int kind = -1, most = 0;
            for (const auto& [candidate, count] : kinds) {
                // The map runs from the lowest kind upwards and a tie does not replace the leader,
                // so with two kinds at 7 cubes the lower one is taken and the result is
                // repeatable.
                if (count > most) kind = candidate, most = count;
            }
            for (int i = 0; i < kBoardCells; ++i) {
                if (board_.cells[i].cube && board_.cells[i].kind == kind && !board_.cells[i].matchForbidden) {
                    clear({i / kBoardSize, i % kBoardSize}, kBlast);
                }
            }
            break;
        }
        default: break;
    }
    // Specials caught by this blast go off before the caller continues, so a chain is complete on
    // return.
    fireQueued();
}

// A silver cube ends the beam on its side and is hit itself.
void SwapSimulation::beam(const CUBELINEROWDATA& cell, bool alongLine) {
    // Items and buffs are reached along the whole line, also past a silver cube that ends the beam
    // for the cubes.
    for (int k = 0; k < kBoardSize; ++k) {
        blastReach_[index(alongLine ? CUBELINEROWDATA{cell.line, k} : CUBELINEROWDATA{k, cell.row})] = true;
    }
    // The beam starts one cell away, so the cube on its own cell is not cleared here; callers mark
    // it where it should go.
    for (int direction : {-1, 1}) {
        for (int k = 1; k < kBoardSize; ++k) {
            const CUBELINEROWDATA at = alongLine ? CUBELINEROWDATA{cell.line, cell.row + direction * k}
                                                 : CUBELINEROWDATA{cell.line + direction * k, cell.row};
            if (!isCell(at)) break;
            const SwapCell* cube = cubeAt(at);
            // A gap or a cube under a forbidding buff does not end the beam, it passes on to the
            // cells behind.
            if (!cube || cube->matchForbidden) continue;
            clear(at, kBlast);
            if (cube->type == CUBETYPE_SILVER) break;
        }
    }
}

void SwapSimulation::hitArea(const std::vector<CUBELINEROWDATA>& cells, bool surround) {
    for (const CUBELINEROWDATA& at : cells) {
        const SwapCell* cube = cubeAt(at);
        // With surround set, held cubes are spared as well; cells beyond the edge drop out because
        // cubeAt answers null.
        if (cube && !cube->matchForbidden && !(surround && cube->held)) clear(at, kBlast);
    }
}

// A matched cube clears the silver cubes beside it.
void SwapSimulation::clearSilverBesideMatches() {
    for (int i = 0; i < kBoardCells; ++i) {
        const SwapCell& cube = board_.cells[i];
        // Silver cubes are marked as blasted and not as matched, so clearing one does not spread
        // to the next silver cube beside it.
        if (way_[i] != kMatch || cube.type == CUBETYPE_SUPER || cube.type == CUBETYPE_SILVER) continue;
        for (const CUBELINEROWDATA& at : ToolFunc::getFourCubeAround(i / kBoardSize, i % kBoardSize)) {
            const SwapCell* neighbour = cubeAt(at);
            if (neighbour && neighbour->type == CUBETYPE_SILVER) clear(at, kBlast);
        }
    }
}

// --- the end of a wave

std::vector<CUBELINEROWDATA> SwapSimulation::endWave(double weight) {
    // The hits are read from the cubes still in place, so booking must come before fall empties
    // their cells. The wave number goes up in between, which gives the first wave the number 0.
    bookHits(weight);
    ++wave_;
    return fall();
}

void SwapSimulation::bookHits(double weight) {
    SwapOutcome::Hits& hits = outcome_.hits;
    // These flags allow one hit per cell and wave: an item between two matched cubes, or in reach
    // of both a match and a blast, is hit once.
    std::array<bool, kBoardCells> aboveHit{};
    std::array<bool, kBoardCells> buffHit{};
    // A cube in the third wave, where wave_ is 2, brings 20 * 3 = 60 points times the weight.
    const double points = kCubePoints * (wave_ + 1) * weight;
    auto hitAbove = [&](const CUBELINEROWDATA& at) {
        if (!isCell(at) || aboveHit[index(at)] || board_.at(at).above < 0) return;
        aboveHit[index(at)] = true;
        hits[board_.at(at).above] += weight;
        outcome_.score += kItemPoints * weight;
    };
    // A match beside a vine or a black furball does not reach it.
    auto hitBuff = [&](const CUBELINEROWDATA& at, bool byMatch) {
        if (!isCell(at) || buffHit[index(at)] || board_.at(at).buff < 0) return;
        const int type = board_.at(at).buffType;
        // This leaves before the flag is set, so a match beside the cell does not use up the hit
        // that a blast may still land in the same wave.
        if (byMatch && (type == BUFF_MANTENG || type == BUFF_HEISEMAOQIU)) return;
        buffHit[index(at)] = true;
        // The cut is only noted here, since the loop below still needs to see the vine; fall takes
        // it away.
        if (type == BUFF_MANTENG && board_.at(at).buffLastStage) vineCut_[index(at)] = true;
        hits[board_.at(at).buff] += weight;
        outcome_.score += kItemPoints * weight;
    };
    for (int i = 0; i < kBoardCells; ++i) {
        const SwapCell& cube = board_.cells[i];
        const CUBELINEROWDATA cell{i / kBoardSize, i % kBoardSize};
        // A cube under a buff that forbids matching and a collectable stay, untouched.
        if (way_[i] == kStays || cube.matchForbidden || cube.type == CUBETYPE_COLLECTABLE) continue;
        // A vine takes the whole hit of the cube it holds.
        if (cube.buffType == BUFF_MANTENG) {
            hitBuff(cell, false);
            continue;
        }
        outcome_.cleared += weight;
        outcome_.score += points;
        const bool copy = copyKind_[i] >= 0;
        // When a special was made here, the hit goes to the colour that was matched, not to the
        // kind the cell has now.
        hits[copy ? copyKind_[i] : cube.kind] += weight;
        // A silver cube counts for its own kind alone and passes no hit to ice or neighbours.
        if (cube.type == CUBETYPE_SILVER) continue;
        // A special made in this wave is not also a cleared one.
        if (!copy && clearedSpecialGoal(cube.form) > 0) hits[clearedSpecialGoal(cube.form)] += weight;
        if (cube.iceBelow >= 0) {
            hits[cube.iceBelow] += weight;
            outcome_.score += kItemPoints * weight;
        }
        // Blasted cubes pass nothing to their neighbours; what a blast reaches was noted in
        // blastReach_ and is booked below.
        if (way_[i] == kMatch) {
            for (const CUBELINEROWDATA& at : ToolFunc::getFourCubeAround(cell.line, cell.row)) {
                hitAbove(at);
                hitBuff(at, true);
            }
        }
    }
    for (int i = 0; i < kBoardCells; ++i) {
        if (!blastReach_[i]) continue;
        hitAbove({i / kBoardSize, i % kBoardSize});
        hitBuff({i / kBoardSize, i % kBoardSize}, false);
    }
}

// A cube falls into the cell below it, or where the column breaks off at a portal into the
// portal's exit; none at a hole.
CUBELINEROWDATA SwapSimulation::nextFallCell(const SwapBoard& board, const CUBELINEROWDATA& cell) {
    // A portal is used when the cell below is missing or off the board, so a column with a cell
    // below continues straight down even if a portal is set.
    const CUBELINEROWDATA below{cell.line + 1, cell.row};
    const bool belowOnBoard = below.line < kBoardSize && board.at(below).onBoard;
    const CUBELINEROWDATA next = belowOnBoard ? below : board.at(cell).portalExit;
    if (next.line < 0 || !board.at(next).onBoard) return {-1, -1};
    return next;
}

// Cubes fall one cell a pass, the lowest first, until none can; the cells left empty at the top
// wait for new cubes. A cut vine leaves its cube, free to fall. Answers the cells the fallen cubes
// came to rest on.
std::vector<CUBELINEROWDATA> SwapSimulation::fall() {
    for (int i = 0; i < kBoardCells; ++i) {
        SwapCell& cube = board_.cells[i];
        // The cube under a cut vine stays although its cell was marked. It can fall from now on
        // unless something still holds the cell.
        if (vineCut_[i]) {
            cube.buff = -1;
            cube.buffType = BUFF_NONE;
            cube.buffLastStage = false;
            cube.fixed = cube.held;
            continue;
        }
        // These exceptions mirror the ones in bookHits: what is not booked as cleared must not
        // vanish. A vine that still has stages left keeps its cube here.
        if (!isGoing(i) || cube.matchForbidden || cube.type == CUBETYPE_COLLECTABLE || cube.buffType == BUFF_MANTENG) {
            continue;
        }
        cube.cube = false;
        cube.kind = -1;
        cube.form = DISMISS_NORMAL;
        cube.type = CUBETYPE_NONE;
    }
    std::array<bool, kBoardCells> fell{};
    for (bool falling = true; falling;) {
        falling = false;
        // Going from the bottom up, a cube that moves frees its cell for the one above in the same
        // pass, so a straight stack sinks together.
        for (int i = kBoardCells - 1; i >= 0; --i) {
            SwapCell& cell = board_.cells[i];
            if (!cell.cube || cell.fixed) continue;
            const CUBELINEROWDATA next = nextFallCell(board_, {i / kBoardSize, i % kBoardSize});
            // A fixed cell takes in no cube, even while it is empty.
            if (next.line < 0 || board_.at(next).cube || board_.at(next).fixed) continue;
            SwapCell& to = board_.at(next);
            // Swapping with an empty cell moves the cube and leaves the values of an empty cell
            // behind it.
            std::swap(to.cube, cell.cube);
            std::swap(to.kind, cell.kind);
            std::swap(to.form, cell.form);
            std::swap(to.type, cell.type);
            // The mark travels with the cube, so after a fall of three cells just the last one is
            // marked.
            fell[index(next)] = true;
            fell[i] = false;
            falling = true;
        }
    }
    std::vector<CUBELINEROWDATA> moved;
    // Lists the lowest cells first, which is the order in which play examines them for the next
    // wave. An empty list ends the cascade.
    for (int i = kBoardCells - 1; i >= 0; --i) {
        if (fell[i]) moved.push_back({i / kBoardSize, i % kBoardSize});
    }
    return moved;
}
