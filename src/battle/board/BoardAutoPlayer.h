#pragma once

#include <string>

#include "battle/board/AutoPlayFrameStepper.h"

class GameLayer;
class GameMenuLayerProtocal;
struct FoundMove;

// A player that plays one level by itself through the board's touch input: it waits until the
// board rests, picks the swap the move search finds and drags it, until the level is over or the
// display's moves run out. The board is the one a battle scene built and started.
class BoardAutoPlayer {
public:
    struct Result {
        int moves = 0;
        int waves = 0;
        long frames = 0;
        bool ended = false;  // false: the frame cap came first
    };

    // The board plays against `menu` from now on.
    BoardAutoPlayer(GameLayer* board, GameMenuLayerProtocal* menu);

    // Runs the frames of `stepper` until the level ends or `frameCap` frames ran.
    Result play(AutoPlayFrameStepper& stepper, long frameCap = AutoPlayFrameStepper::kFrameCap);
    // Before a frame: when the board rests, the next swap's touches are queued.
    void beforeFrame();
    bool isOver() const;

    // "level L seed S score P moves M waves W frames F end|cap".
    static std::string summaryLine(int level, long seed, long score, const Result& result);

private:
    bool isBoardResting() const;
    void dragSwap(const FoundMove& move);

    GameLayer* board_;
    GameMenuLayerProtocal* menu_;
    int touchId_ = 0;
    // Frames to wait after a swap, so that a swap the board refused is not retried every frame.
    int cooldown_ = 0;
};
