#pragma once

#include <vector>

#include "battle/board/GameMenuLayerProtocal.h"

// The battle display as the board sees it, recording what the board asks of it. Tests set the
// answers.
class FakeGameMenu : public GameMenuLayerProtocal {
public:
    int getStepNum() override { return steps; }
    void cutStepNum() override;
    void setDismissItemNum(int kind, int count) override { dismissed.push_back({kind, count}); }
    void addScore(int points) override;
    bool isConditionAllReached() override { return conditionReached; }
    void saveData() override { ++saveCalls; }
    engine::Vec2 getPosWithKindAndId(POSKINDENUM, int) override { return engine::Vec2(); }
    void showResult() override { ++resultCalls; }
    int getStarNum() override { return stars; }
    engine::Vec2 getScorePos() override { return scorePos; }
    int getResult() override { return conditionReached ? 1 : 0; }
    // Counts the test; with `overWhenOutOfMoves` a level without moves left posts ONGAMEOVER
    // (queued), as the display does for a level that is out of moves and not won.
    void isGameOver() override;
    int getCurrentUsedDjId() override { return currentItem; }
    void UseBattleItem(bool used) override { itemUses.push_back(used); }

    struct Dismissed {
        int kind;
        int count;
    };

    // Answers.
    int steps = 20;
    bool conditionReached = false;
    int stars = 0;
    engine::Vec2 scorePos;
    bool overWhenOutOfMoves = false;
    int currentItem = -1;

    // What the board did.
    int cutCalls = 0;
    long score = 0;
    std::vector<int> scoreAdds;
    std::vector<Dismissed> dismissed;
    int saveCalls = 0;
    int resultCalls = 0;
    int gameOverTests = 0;
    std::vector<bool> itemUses;
};
