#pragma once

// What the level result screen leaves for the home map: the level that the last result passed
// for the first time and left with Next, -1 otherwise. The home map reads it after the avatar's
// jump and opens the next level's popup when it equals the highest passed level.
struct GameResultLayerStatics {
    static inline int isOpenGate = -1;
};
