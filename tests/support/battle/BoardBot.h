#pragma once

#include <string>

#include "battle/board/BoardAutoPlayer.h"
#include "support/battle/FakeGameMenu.h"

class GameLayer;

// The autoplayer with the test double of the battle display: the level ends when its moves run
// out. Frames run as the host's bot runs them (AutoPlayFrameStepper).
class BoardBot {
public:
    // `board` is the started board of a battle scene; the display double allows `moves` moves.
    BoardBot(GameLayer* board, int level, int moves);
    BoardAutoPlayer::Result play(long frameCap = AutoPlayFrameStepper::kFrameCap);
    std::string summary(long seed) const;

    FakeGameMenu menu;

private:
    BoardAutoPlayer player_;
    int level_;
    BoardAutoPlayer::Result result_;
    AutoPlayFrameStepper frames_;
};
