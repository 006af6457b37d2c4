#pragma once

namespace engine {
class Sprite;
}

// The buff type: the buff table's "oriItemType".
enum CUBEBUFFTYPE {
    BUFF_NONE = 0,
    BUFF_MANTENG = 1,      // vine: holds its cube but lets it be matched
    BUFF_DUYE = 2,         // venom: spreads to a neighbouring cube
    BUFF_HEISEMAOQIU = 3,  // black furball: divides when hit
    BUFF_MAOQIU = 4,       // furball: jumps in its last stage
    BUFF_JIWO = 6,         // nest: turns cubes yellow
};

// One buff item of a position's stack. The picture belongs to the position through the scene
// graph; the item only refers to it, and a snapshot copy is used for its id alone.
struct BUFFSTR {
    int id = -1;
    int type = -1;
    engine::Sprite* picture = nullptr;
    int status = 1;
    int statusNum = 0;
    int idAfterDivide = -1;
    int score = 0;
};

// An item in its last stage dies from the next hit, or, as a nest, is full.
inline bool isLastStage(const BUFFSTR& item) { return item.status == item.statusNum; }
