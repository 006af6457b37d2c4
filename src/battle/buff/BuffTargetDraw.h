#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "app/CubeLineRowData.h"

class CubeSprite;

// The draws with which the board answers the buffs: the cube a spreading venom or a landing
// furball takes, and the cubes a firing nest turns yellow. A draw picks among the cubes that fit,
// one random number per pick, so it ends however few fit; with none it picks nothing.
namespace BuffTargetDraw {

// How well a neighbouring cube suits a spreading or landing buff: higher is preferred.
enum TargetRank {
    kUnsuitable = 0,
    kSuperCube = 1,
    kSpecialCube = 2,  // line, column and wrap
    kNormalCube = 3,
};

// A cube suits when it is neither collectable nor silver, its cell lets cubes move and no buff
// holds it.
int rankOfCube(const CubeSprite* cube, bool cellLetsCubesMove, bool buffOnCell);

// One of the best-ranked neighbours (left, right, up, down) of (line, row) at random; (-1, -1)
// when none suits.
CUBELINEROWDATA drawNeighbour(int line, int row, const std::function<int(int line, int row)>& rankAt);

constexpr std::size_t kNestTargets = 4;

// Whether a firing nest may turn the cube yellow: not super, collectable or silver, not
// animating, on a cell that lets cubes move and not held by a buff.
bool isNestTarget(const CubeSprite* cube, bool cellLetsCubesMove, bool heldByBuff);

// Up to `count` different cubes of the list that fit, at random; every one of them when fewer fit.
std::vector<CubeSprite*> drawDifferent(const std::vector<CubeSprite*>& cubes, std::size_t count,
                                       const std::function<bool(const CubeSprite*)>& fits);

}  // namespace BuffTargetDraw
