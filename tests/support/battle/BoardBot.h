#pragma once

#include <string>

#include "battle/board/BoardAutoPlayer.h"
#include "support/battle/FakeGameMenu.h"

class GameLayer;

// The autoplayer with the test double of the battle display: the level ends when its moves run
// out. Frames run on the virtual clock, and the wall clock follows it by whole seconds.
class BoardBot {
public:
    // A level is cut off after ten virtual minutes.
    static constexpr long kFrameCap = 60L * 60 * 10;

    // `board` is the started board of a battle scene; the display double allows `moves` moves.
    BoardBot(GameLayer* board, int level, int moves);
    BoardAutoPlayer::Result play(long frameCap = kFrameCap);
    std::string summary(long seed) const;

    FakeGameMenu menu;

private:
    BoardAutoPlayer player_;
    int level_;
    BoardAutoPlayer::Result result_;
    long frames_ = 0;
};
