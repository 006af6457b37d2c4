#pragma once

#include <string>
#include <vector>

#include "data/TutorialModels.h"

class NewbieGuideLayer;

// The tutorial over tables of the test's own: a fresh manager (both flags clear) whose two tables
// hold only the given rows, or the shipped tables as a fresh game reads them.
struct GuideSteps {
    static void use(const std::vector<NewbieElem>& steps, const std::vector<NewPlayerGiftElem>& gifts = {});
    static void useShipped();
    // A row with the given id, shape and touch types; the rest as the table's defaults.
    static NewbieElem row(int id, int holeType, int touchType, int haveNext = 0);
    // A guided drag (no delay) whose hole is the whole screen, so every touch reaches the board.
    static NewbieElem wholeScreenDrag(int id);
    // The overlay on the running scene, or null.
    static NewbieGuideLayer* onScreen();
};
