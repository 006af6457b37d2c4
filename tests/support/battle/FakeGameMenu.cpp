/*
 * Keeps a simple tally of moves and score for the board and records its calls for the test to
 * check.
 */
#include "support/battle/FakeGameMenu.h"

#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"

void FakeGameMenu::cutStepNum() {
    ++cutCalls;
    // steps stops at 0, but cutCalls still counts the call.
    if (steps > 0) --steps;
}

void FakeGameMenu::addScore(int points) {
    scoreAdds.push_back(points);
    score += points;
}

void FakeGameMenu::isGameOver() {
    ++gameOverTests;
    if (overWhenOutOfMoves && steps <= 0) NotificationCenterExtra::getInstance()->postNotificationWithDelay(nullptr, ObserverName::ONGAMEOVER);
}
