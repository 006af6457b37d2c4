#pragma once

#include <string>

#include "battle/board/BoardAutoPlayer.h"

class GameScene;

// The autoplayer on a battle scene, against its real display: the level ends by its own rules.
// Frames run as the host's bot runs them (AutoPlayFrameStepper).
class BoardBot {
public:
    // `scene` is a started battle scene.
    BoardBot(GameScene* scene, int level);
    BoardAutoPlayer::Result play(long frameCap = AutoPlayFrameStepper::kFrameCap);
    std::string summary(long seed) const;

private:
    GameScene* scene_;
    BoardAutoPlayer player_;
    int level_;
    BoardAutoPlayer::Result result_;
    AutoPlayFrameStepper frames_;
};
