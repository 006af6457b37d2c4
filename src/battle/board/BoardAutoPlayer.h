#pragma once

#include <string>
#include <vector>

#include "battle/board/AutoPlayFrameStepper.h"
#include "battle/board/SwapRating.h"

class GameLayer;
class GameMenuLayer;

// A player that plays one level by itself through the board's touch input: it waits until the
// board rests, weighs every swap that the board and the tutorial's gate allow (SwapRating) and
// drags the best (a tutorial step that allows none is skipped), until the battle display has
// shown the level's result. The board and the display are those a battle scene built and started;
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
    // Whether the board and the tutorial's gate let the player move the cube on `from` onto `to`.
    bool isSwapAllowed(const CUBELINEROWDATA& from, const CUBELINEROWDATA& to) const;
    // The best rated allowed swap; the move search's when the rating sees no match. None when
    // neither finds one.
    RatedSwap chooseSwap() const;
    // A swap after which the board rests with the moves unchanged was refused; it is not tried
    // again until a move changes the board.
    void noteRefusedSwap();
    void dragSwap(const CUBELINEROWDATA& from, const CUBELINEROWDATA& to);
    // A step that allows no swap on this board is skipped.
    void tapSkipWhileGuided();

    GameLayer* board_;
    GameMenuLayer* display_;
    int touchId_ = 0;
    // Frames to wait after a swap, so that a swap the board refused is not retried every frame.
    int cooldown_ = 0;
    RatedSwap tried_;
    int movesWhenTried_ = 0;
    std::vector<RatedSwap> refused_;
};
