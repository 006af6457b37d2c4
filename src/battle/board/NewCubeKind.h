#pragma once

#include <vector>

class CollectableSchedule;

// The kind and status of the next new cube of a column: a collectable when one is due, else a
// draw from the level's drop chances for the column (the draw shifts the chances). A column
// without drop chances gets a normal cube of a random colour, so the refill always has a cube
// and a column never fills with one colour.
namespace NewCubeKind {

std::vector<int> choose(int level, int row, CollectableSchedule& schedule, int movesMade);

}  // namespace NewCubeKind
