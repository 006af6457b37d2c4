#pragma once

#include "battle/board/GameMenuLayerProtocal.h"

// The battle display reduced to what a level played by the autoplayer needs while the real
// display is not part of the build: it counts the level's moves down and adds up the score. A
// level with a clock instead of moves is played with kTimedLevelMoves moves.
class AutoPlayDisplay : public GameMenuLayerProtocal {
public:
    static constexpr int kTimedLevelMoves = 20;

    // The moves an autoplayed level gets for the level's own moves (0 for a level with a clock).
    static int movesOf(int levelMoves) { return levelMoves > 0 ? levelMoves : kTimedLevelMoves; }

    explicit AutoPlayDisplay(int levelMoves) : steps_(movesOf(levelMoves)) {}

    int getStepNum() override { return steps_; }
    void cutStepNum() override {
        if (steps_ > 0) --steps_;
    }
    void setDismissItemNum(int, int) override {}
    void addScore(int points) override { score_ += points; }
    bool isConditionAllReached() override { return false; }
    void saveData() override {}
    engine::Vec2 getPosWithKindAndId(POSKINDENUM, int) override { return engine::Vec2(); }
    void showResult() override {}
    int getStarNum() override { return 0; }
    engine::Vec2 getScorePos() override { return engine::Vec2(); }
    int getResult() override { return 0; }
    // The autoplayer itself stops when the moves run out.
    void isGameOver() override {}

    long getScore() const { return score_; }

private:
    int steps_;
    long score_ = 0;
};
