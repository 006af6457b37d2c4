#pragma once

#include <string>

#include "battle/board/AutoPlayFrameStepper.h"

class GameLayer;
class GameMenuLayer;
struct FoundMove;

// A player that plays one level by itself through the board's touch input: it waits until the
// board rests, picks a swap that the move search finds and the tutorial's gate allows and drags
// it (a tutorial step that allows none is skipped), until the battle display has shown the
// level's result. The board and the display are those a battle scene built and started;
// the level ends by its own rules (goal, moves, clock), with bonus time when won.
class BoardAutoPlayer {
public:
    struct Result {
        int moves = 0;
        int waves = 0;
        long frames = 0;
        bool ended = false;  // false: the frame cap came first
        bool won = false;
        int stars = 0;
    };

    BoardAutoPlayer(GameLayer* board, GameMenuLayer* display);

    // Runs the frames of `stepper` until the result is shown or `frameCap` frames ran.
    Result play(AutoPlayFrameStepper& stepper, long frameCap = AutoPlayFrameStepper::kFrameCap);
    // Before a frame: when the board rests, the next swap's touches are queued.
    void beforeFrame();
    bool isOver() const;

    // "level L seed S score P moves M waves W frames F result won stars N", "... result lost", or
    // "... cap" when the frame cap cut the level off.
    static std::string summaryLine(int level, long seed, long score, const Result& result);

private:
    bool isBoardResting() const;
    // A swap that the tutorial's gate lets through, or none.
    FoundMove findAllowedMove() const;
    void dragSwap(const FoundMove& move);
    // A step that allows no swap on this board is skipped.
    void tapSkipWhileGuided();

    GameLayer* board_;
    GameMenuLayer* display_;
    int touchId_ = 0;
    // Frames to wait after a swap, so that a swap the board refused is not retried every frame.
    int cooldown_ = 0;
};
