/*
 * Answers questions about forms, run lengths and cell positions without touching a cube or keeping
 * state. Shapes and sounds are looked up in tables, swap targets come from a list of flags, and
 * the rest is computed from the arguments. No public function here calls another, so there is no
 * order of calls to keep.
 */
#include "battle/board/BoardRules.h"

#include "battle/BoardTypes.h"

namespace BoardRules {

namespace {

// Run lengths in the bands of the shape table: 1-2, 3, 4, 5, 6-9.
int band(int count) {
    if (count <= 2) return 0;
    if (count <= 5) return count - 2;
    return 4;
}

constexpr int U = kFormUnchanged;
constexpr int N = DISMISS_NORMAL;
constexpr int L = DISMISS_LINE;
constexpr int C = DISMISS_COLUMN;
constexpr int W = DISMISS_WRAP;
constexpr int S = DISMISS_SUPER;

// Rows: horizontal band; columns: vertical band. Four along a line makes a column cube, four
// along a column a line cube; exactly five makes a super cube; three or four both ways a wrap.
constexpr int kShape[5][5] = {
    {U, N, L, S, N},
    {N, W, W, S, N},
    {C, W, W, S, C},
    {S, S, S, S, S},
    {N, N, L, S, N},
};

bool isBeam(int form) { return form == DISMISS_LINE || form == DISMISS_COLUMN; }

}  // namespace

// Runs of 4 across and 3 down fall in bands 2 and 1 and give a wrap, while a lone run of 6 gives a
// normal form.
int specialFormForRuns(int horizontal, int vertical) { return kShape[band(horizontal)][band(vertical)]; }

int blastTargetScore(int wave, int score, float multiplier) {
    // The first product is formed in int and only the multiplied value is cut towards zero: wave
    // 2, score 25 and multiplier 1.5 give 75, then 112.5, then 112.
    return static_cast<int>(static_cast<float>((wave + 1) * score) * multiplier);
}

const char* swapSuccessSound(int a, int b) {
    struct Row {
        bool (*matches)(int, int);
        const char* sound;
    };
    static const Row kRows[] = {
        {[](int x, int y) { return isBeam(x) && y == DISMISS_NORMAL; }, "tiaozhuangxiaochu.mp3"},
        {[](int x, int y) { return isBeam(x) && isBeam(y); }, "shangxiazhixianxiaochu.mp3"},
        {[](int x, int y) { return isBeam(x) && y == DISMISS_SUPER; }, "swap_colorline.mp3"},
        {[](int x, int y) { return x == DISMISS_WRAP && y == DISMISS_NORMAL; }, "quntixiaochu.mp3"},
        {[](int x, int y) { return x == DISMISS_WRAP && y == DISMISS_WRAP; }, "qtxcdwhccx.mp3"},
        {[](int x, int y) { return isBeam(x) && y == DISMISS_WRAP; }, "swap_wrapline.mp3"},
        {[](int x, int y) { return x == DISMISS_SUPER && y == DISMISS_WRAP; }, "wccjdwjhhccx.mp3"},
        {[](int x, int y) { return x == DISMISS_SUPER && y == DISMISS_NORMAL; }, "wucaichaojijiaohuanxiaochu.mp3"},
        {[](int x, int y) { return x == DISMISS_SUPER && y == DISMISS_SUPER; }, "swap_colorcolor_cleanAll1.mp3"},
    };
    // A row needs only one order of its forms, because each is tried both ways round; two normal
    // cubes match none.
    for (const Row& row : kRows) {
        if (row.matches(a, b) || row.matches(b, a)) return row.sound;
    }
    return nullptr;
}

std::vector<int> swapTargets(int a, int b) {
    // This holds only while the special forms have values above DISMISS_NORMAL.
    const bool specialA = a > DISMISS_NORMAL, specialB = b > DISMISS_NORMAL;
    if (!specialA && !specialB) return {};
    if ((!specialA || !specialB) && a != DISMISS_SUPER && b != DISMISS_SUPER) return {};
    auto either = [a, b](auto test) { return test(a) || test(b); };
    auto pair = [a, b](auto first, auto second) { return (first(a) && second(b)) || (first(b) && second(a)); };
    auto wrap = [](int f) { return f == DISMISS_WRAP; };
    auto super = [](int f) { return f == DISMISS_SUPER; };
    // The position carries the meaning: flag i stands for target 4 + i, so the flags must keep
    // their order. A wrap with a line cube sets flags 0, 5, 6 and 8 and gives 4, 9, 10 and 12.
    const bool counted[] = {pair(wrap, isBeam), isBeam(a) && isBeam(b), pair(super, isBeam), pair(super, wrap),
                            super(a) && super(b), either(wrap),        either(isBeam),     either(super),
                            true,               wrap(a) && wrap(b)};
    std::vector<int> targets;
    for (int i = 0; i < 10; ++i) {
        if (counted[i]) targets.push_back(4 + i);
    }
    return targets;
}

int railSideFacing(const CUBELINEROWDATA& cube, const CUBELINEROWDATA& other) {
    if (cube.line == other.line) return cube.row < other.row ? RAIL_RIGHT : RAIL_LEFT;
    return cube.line < other.line ? RAIL_BOTTOM : RAIL_TOP;
}

// The cells lie across the beam: three lines of one column for DISMISS_LINE, three rows of one
// line for DISMISS_COLUMN. With l at (4, 5), form line and the wrap on the same line they are (6,
// 5), (5, 5) and (4, 5). Nothing is clipped to the board, so a caller has to expect cells outside
// it.
std::array<CUBELINEROWDATA, 3> wrapLineTargetCells(const CUBELINEROWDATA& w, const CUBELINEROWDATA& l, int f) {
    const int ll = l.line, rl = l.row, lw = w.line, rw = w.row;
    const bool sameLine = lw == ll;
    const bool sameColumn = rw == rl;
    if (f == DISMISS_LINE && sameLine) return {{{ll + 2, rl}, {ll + 1, rl}, {ll, rl}}};
    if (f == DISMISS_COLUMN && sameLine && rw < rl) return {{{lw, rl - 2}, {lw, rl - 1}, {ll, rl}}};
    if (f == DISMISS_COLUMN && sameLine) return {{{lw, rl - 1}, {lw, rl + 1}, {ll, rl}}};
    if (f == DISMISS_COLUMN && sameColumn) return {{{ll, rl - 2}, {ll, rl - 1}, {ll, rl}}};
    if (f == DISMISS_LINE && sameColumn && lw < ll) return {{{ll - 1, rw}, {ll + 1, rw}, {ll, rl}}};
    if (f == DISMISS_LINE && sameColumn) return {{{ll - 2, rw}, {ll - 1, rw}, {ll, rl}}};
    return {{l, l, l}};
}

}  // namespace BoardRules
