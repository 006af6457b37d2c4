/*
 * Looks for one swap on a grid of plain values without changing it. findMove tries neighbouring
 * pairs first and pairs with a gap only when those give nothing; the first hit ends the search, so
 * the order of the cells decides which move is reported. Geometry and kinds are checked here,
 * while the canSwap_ callback has the last word on a swap.
 */
#include "battle/board/MoveSearch.h"

#include <utility>

#include "battle/BoardTypes.h"

namespace {

constexpr int kRunReach = 4;

struct Delta {
    int line;
    int row;
};

// Indexed by Direction, so the entries must follow LEFT, RIGHT, UP, DOWN.
constexpr Delta kDelta[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

// The result may lie off the board; at() answers null for it. From (3, 4), RIGHT with 2 steps
// gives (3, 6).
CUBELINEROWDATA moved(const CUBELINEROWDATA& cell, MoveSearch::Direction direction, int steps = 1) {
    return {cell.line + kDelta[direction].line * steps, cell.row + kDelta[direction].row * steps};
}

bool isCell(const CUBELINEROWDATA& cell) { return cell.line >= 0 && cell.row >= 0; }

// Silver and collectable cubes never start a hint.
bool startsHints(const SearchCube& cube) {
    // The excluded types may still serve as the partner or the third cube.
    return cube.present && cube.type != CUBETYPE_SILVER && cube.type != CUBETYPE_COLLECTABLE;
}

}  // namespace

// Null stands for both an empty cell and one outside the board, which lets callers step over the
// edge unchecked.
const SearchCube* MoveSearch::at(int line, int row) const {
    if (line < 0 || line >= kBoardSize || row < 0 || row >= kBoardSize) return nullptr;
    const SearchCube& cube = grid_[line * kBoardSize + row];
    return cube.present ? &cube : nullptr;
}

bool MoveSearch::isRunPartner(const SearchCube& examined, int line, int row) const {
    const SearchCube* cube = at(line, row);
    return cube && cube->kind == examined.kind && !cube->matchForbidden;
}

CUBELINEROWDATA MoveSearch::pairPartner(const CUBELINEROWDATA& cell, bool alongLine) const {
    // The cell must hold a cube, as findPairMove has checked by now.
    const SearchCube& examined = *at(cell.line, cell.row);
    if (examined.matchForbidden) return {-1, -1};
    CUBELINEROWDATA partner{-1, -1};
    int count = 1;
    for (Direction direction : alongLine ? std::array<Direction, 2>{LEFT, RIGHT} : std::array<Direction, 2>{UP, DOWN}) {
        for (int k = 1; k <= kRunReach; ++k) {
            const CUBELINEROWDATA next = moved(cell, direction, k);
            if (!isRunPartner(examined, next.line, next.row)) break;
            ++count;
            partner = next;
        }
    }
    // With kinds 5 5 2 on rows 3 to 5 of a line and another kind on row 2, row 3 counts itself and
    // row 4, so row 4 is the partner. Kinds 5 5 5 count three, already a run, and give none.
    return count == 2 ? partner : CUBELINEROWDATA{-1, -1};
}

bool MoveSearch::isKindThatCanSwapInto(int line, int row, int kind, const CUBELINEROWDATA& gap) const {
    const SearchCube* cube = at(line, row);
    return cube && cube->kind == kind && canSwap_({line, row}, gap);
}

bool MoveSearch::checkArroundForRemind(int line, int row, int kind, Direction direction, CUBELINEROWDATA& third) const {
    const CUBELINEROWDATA gap = moved({line, row}, direction);
    // A swap needs a cube on both cells, so an empty gap ends the try.
    if (!at(gap.line, gap.row)) return false;
    const bool alongLine = direction == LEFT || direction == RIGHT;
    const CUBELINEROWDATA beyond = moved(gap, direction);
    // For an end at (3, 5) going RIGHT the gap is (3, 6) and the candidates are (3, 7), (2, 6) and
    // (4, 6). The fourth neighbour of the gap is the pair's own end.
    const CUBELINEROWDATA candidates[] = {
        alongLine ? beyond : moved(gap, LEFT),
        alongLine ? moved(gap, UP) : beyond,
        alongLine ? moved(gap, DOWN) : moved(gap, RIGHT),
    };
    for (const CUBELINEROWDATA& candidate : candidates) {
        if (isKindThatCanSwapInto(candidate.line, candidate.row, kind, gap)) {
            third = candidate;
            return true;
        }
    }
    return false;
}

bool MoveSearch::tryPair(const CUBELINEROWDATA& a, const CUBELINEROWDATA& b, FoundMove& found) const {
    const int kind = at(a.line, a.row)->kind;
    const bool alongLine = a.line == b.line;
    // The pair (3, 4), (3, 5) in either order gives low (3, 4), tried to the LEFT, then high (3,
    // 5), tried to the RIGHT.
    const CUBELINEROWDATA low = alongLine ? (a.row < b.row ? a : b) : (a.line < b.line ? a : b);
    const CUBELINEROWDATA high = low == a ? b : a;
    for (const auto& [end, direction] : {std::pair{low, alongLine ? LEFT : UP}, std::pair{high, alongLine ? RIGHT : DOWN}}) {
        CUBELINEROWDATA third{-1, -1};
        if (!checkArroundForRemind(end.line, end.row, kind, direction, third)) continue;
        found = {{a, b, third}, third, moved(end, direction)};
        return true;
    }
    return false;
}

FoundMove MoveSearch::findPairMove(const std::vector<CUBELINEROWDATA>& order) const {
    FoundMove found;
    // A pair that failed once fails again on the same board, so each pair is tried when found.
    for (const CUBELINEROWDATA& cell : order) {
        const SearchCube* cube = at(cell.line, cell.row);
        if (!cube || !startsHints(*cube)) continue;
        CUBELINEROWDATA partner = pairPartner(cell, true);
        if (!isCell(partner)) partner = pairPartner(cell, false);
        if (isCell(partner) && tryPair(partner, cell, found)) return found;
    }
    return found;
}

FoundMove MoveSearch::findGapMove(const std::vector<CUBELINEROWDATA>& order) const {
    for (const CUBELINEROWDATA& cell : order) {
        const SearchCube* cube = at(cell.line, cell.row);
        if (!cube || !startsHints(*cube) || cube->matchForbidden) continue;
        for (Direction direction : {LEFT, RIGHT, UP, DOWN}) {
            // From (2, 2) going RIGHT, far is (2, 4), the gap (2, 3) and the sides (1, 3) and (3,
            // 3).
            const CUBELINEROWDATA far = moved(cell, direction, 2);
            const CUBELINEROWDATA gap = moved(cell, direction);
            const SearchCube* farCube = at(far.line, far.row);
            if (!farCube || farCube->kind != cube->kind || farCube->matchForbidden || !at(gap.line, gap.row)) continue;
            const bool alongLine = direction == LEFT || direction == RIGHT;
            for (Direction across : alongLine ? std::array<Direction, 2>{UP, DOWN} : std::array<Direction, 2>{LEFT, RIGHT}) {
                const CUBELINEROWDATA side = moved(gap, across);
                if (isKindThatCanSwapInto(side.line, side.row, cube->kind, gap)) return {{cell, far, side}, side, gap};
            }
        }
    }
    return {};
}

FoundMove MoveSearch::findMove(const std::vector<CUBELINEROWDATA>& order) const {
    FoundMove found = findPairMove(order);
    return found.exists() ? found : findGapMove(order);
}
