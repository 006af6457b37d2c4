#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Sprite;
}

// The special form of a cube. Statuses 5 ("box") and 6 ("ball") are pictures, never forms: their
// cubes have form 1.
enum DISMISSINDEX {
    DISMISS_NORMAL = 1,
    DISMISS_LINE = 2,    // clears its line
    DISMISS_COLUMN = 3,  // clears its column
    DISMISS_WRAP = 4,    // clears the diamond around it
    DISMISS_SUPER = 7,   // kind 10000; clears one colour
};

// How a cube disappears when its clear starts.
enum BLOCKSPLASHKIND {
    BLOCKSPLASH_NORMAL = 0,
    BLOCKSPLASH_CAT = 1,          // the super cube that fires: charge and burst
    BLOCKSPLASH_CAT_OTHER = 2,    // hit by a super cube's projectile
    BLOCKSPLASH_CAT_DELAYED = 3,  // a normal clear that waits for the projectiles to land
};

// What removed a cube; ice above the neighbours breaks only for a match.
enum BLOCKSPLASHWAY {
    BLOCKSPLASHWAY_MATCH = 0,  // a match or a swapped combination
    BLOCKSPLASHWAY_DEFAULT = 1,
    BLOCKSPLASHWAY_SUPER = 3,  // a super cube's hit
};

enum MOVESTEPTYPE {
    MOVESTEP_DOWN_LEFT = 1,
    MOVESTEP_DOWN = 2,
    MOVESTEP_DOWN_RIGHT = 3,
    MOVESTEP_PORTAL = 4,
};

// One fall step: types 1 to 3 move count + 1 cells; a portal step (count 0) comes out above `pos`.
struct MOVEPOSKIND {
    int type = 0;
    int count = 0;
    engine::Vec2 pos;
};

// Map item types by what the cells do with them; every other type blocks cubes while on top.
enum CUBEBLOCKKIND {
    CUBEBLOCK_ICE = 1,
    CUBEBLOCK_PASS = 6,  // a hit on it also hits the item below
    CUBEBLOCK_RAIL = 7,  // lies on one side of the cell; never hit
};

enum RAILDIRECTION {
    RAIL_LEFT = 1,
    RAIL_TOP = 2,
    RAIL_RIGHT = 3,
    RAIL_BOTTOM = 4,
};

// How a falling cube enters a cell.
enum GOTOFROM {
    GOTOFROM_ABOVE = 0,
    GOTOFROM_UPPER_RIGHT = 1,  // a down-left slide
    GOTOFROM_UPPER_LEFT = 2,   // a down-right slide
};

// Note the order differs from RAILDIRECTION.
enum BORDERSIDE {
    BORDER_LEFT = 1,
    BORDER_RIGHT = 2,
    BORDER_TOP = 3,
    BORDER_BOTTOM = 4,
};

// A border side with whether cells exist on the four diagonals.
struct BORDERSIDESTR {
    BORDERSIDE side = BORDER_LEFT;
    char topLeft = 0;
    char topRight = 0;
    char bottomLeft = 0;
    char bottomRight = 0;
};

// The grid a map layer reads.
enum MAPDATAKIND {
    MAPDATA_CELLS = 0,
    MAPDATA_ICE_BELOW = 1,
    MAPDATA_ICE_ABOVE = 2,
};

// One item of a cell stack. The picture belongs to the cell through the scene graph.
struct ITEMSTR {
    int id = -1;
    int type = -1;
    engine::Sprite* picture = nullptr;
    int param = -1;
    int score = 0;
};

class CubeBlock;

// Where a falling cube may go next: step type 1 down-left, 2 down, 3 down-right, 0 nowhere.
struct NEXTBLOCKSTR {
    int type = 0;
    CubeBlock* block = nullptr;
};

// The cube type of the cube table's row (kind, status); -1 without a row.
enum CUBETYPE {
    CUBETYPE_NONE = -1,
    CUBETYPE_SUPER = 0,
    CUBETYPE_NORMAL = 1,
    CUBETYPE_SILVER = 2,       // a hard cube: no form animation, no new form
    CUBETYPE_COLLECTABLE = 3,  // its score never changes
    CUBETYPE_GIFTBOX = 4,      // no form animation, no new form; announces its removal
    CUBETYPE_BUBBLE = 5,       // keeps its picture as a normal cube; recoloured at random
};
