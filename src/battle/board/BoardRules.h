#pragma once

#include <array>
#include <vector>

#include "base/CubeLineRowData.h"

// The board's rules that need no cubes: which special a run shape makes, how blast targets score,
// which sound a successful swap plays and where the wrap-and-line combination fires.
namespace BoardRules {

// What a run shape does to the examined cube's form.
constexpr int kFormUnchanged = 0;

// The form a normal cube takes for a horizontal run of h and a vertical run of v through it
// (both counting the cube), or kFormUnchanged when neither run reaches three.
int specialFormForRuns(int horizontal, int vertical);

// A blast of a special cube with multiplier m makes a normal target worth the whole part of
// ((wave + 1) x score) x m.
int blastTargetScore(int wave, int score, float multiplier);

// A new special pays its score before the change x (wave + 1) plus its table bonus.
inline int creationScore(int wave, int scoreBefore, int extraScore) { return scoreBefore * (wave + 1) + extraScore; }

// The sound under "sound/" of a matching swap of cubes of these forms, or null for none.
const char* swapSuccessSound(int formA, int formB);

// The swap targets a swap of cubes of these forms counts, in order: 4 wrap + line, 5 line + line,
// 6 super + line, 7 super + wrap, 8 super + super, 9 any wrap, 10 any line, 11 any super, 12 any
// special swap, 13 wrap + wrap. A swap counts only with two specials or a super cube.
std::vector<int> swapTargets(int formA, int formB);

// The rail side of `cube` that faces `other`: on one line 3 for the left cube and 1 for the right
// one, else 4 for the upper cube and 2 for the lower one.
int railSideFacing(const CUBELINEROWDATA& cube, const CUBELINEROWDATA& other);

// The three cells whose cubes become lines or columns (form f) when a wrap at w is swapped with
// the line or column cube at l; the last is l itself. A super partner gives l three times.
std::array<CUBELINEROWDATA, 3> wrapLineTargetCells(const CUBELINEROWDATA& w, const CUBELINEROWDATA& l, int f);

}  // namespace BoardRules
