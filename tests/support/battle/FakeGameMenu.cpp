#include "support/battle/FakeGameMenu.h"

void FakeGameMenu::cutStepNum() {
    ++cutCalls;
    if (steps > 0) --steps;
}

void FakeGameMenu::addScore(int points) {
    scoreAdds.push_back(points);
    score += points;
}
