#pragma once

#include <memory>
#include <string>
#include <vector>

class BattleBoardCells;
struct FoundMove;
class GameLayer;
class GameMenuLayerProtocal;

namespace engine {
class Node;
}

// A player that plays one level by itself through the board's touch input: it waits until the
// board rests, picks the swap the move search finds and drags it, until the level is over or the
// moves run out. It builds the level's board pieces (cells, ice, portals, buffs, the board) on a
// parent node, as the battle scene does, with the display it is given.
class BoardAutoPlayer {
public:
    struct Result {
        int moves = 0;
        int waves = 0;
        long frames = 0;
        bool ended = false;  // false: the frame cap came first
    };

    BoardAutoPlayer();
    ~BoardAutoPlayer();

    bool start(engine::Node* parent, int level, GameMenuLayerProtocal* menu);
    // Runs `stepFrame` (one frame of the engine) until the level ends or `frameCap` frames ran.
    Result play(void (*stepFrame)(void* context), void* context, long frameCap);
    // Before a frame: when the board rests, the next swap's touches are queued.
    void beforeFrame();
    bool isOver() const;
    GameLayer* getBoard() const { return board_; }

    // "level L seed S score P moves M waves W frames F end|cap".
    static std::string summaryLine(int level, long seed, long score, const Result& result);

private:
    bool isBoardResting() const;
    void dragSwap(const FoundMove& move);

    std::unique_ptr<BattleBoardCells> cells_;
    std::vector<engine::Node*> layers_;
    GameLayer* board_ = nullptr;
    GameMenuLayerProtocal* menu_ = nullptr;
    int level_ = -1;
    int touchId_ = 0;
    // Frames to wait after a swap that the board refused, before trying again.
    int cooldown_ = 0;
};
