#pragma once

#include <vector>

// The kind and status of a new cube drawn from the level's drop chances for the board row (the
// draw shifts the chances). A row without drop chances gets a normal cube of a random colour, so
// the refill always has a cube and a column never fills with one colour.
namespace NewCubeKind {

std::vector<int> fromDropChances(int level, int row);

}  // namespace NewCubeKind
