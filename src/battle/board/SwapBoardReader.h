#pragma once

#include "battle/board/SwapRating.h"
#include "battle/board/SwapSimulation.h"

class GameLayer;
class GameMenuLayer;

// Copies what the swap rating needs of a running battle: the board's cubes with the cells, ice,
// map items and buffs around them, and the goal the display counts.
namespace SwapBoardReader {

SwapBoard readBoard(const GameLayer& board);
SwapGoal readGoal(const GameMenuLayer& display);

}  // namespace SwapBoardReader
