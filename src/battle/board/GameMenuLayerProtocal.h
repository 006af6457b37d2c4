#pragma once

#include "engine/core/Geometry.h"

// Which kind of piece a display position is asked for. No caller names a kind, and the display
// answers the zero point for every one.
enum POSKINDENUM : int {};

// The battle display as the board drives it. The virtual table keeps this order.
class GameMenuLayerProtocal {
public:
    virtual ~GameMenuLayerProtocal() = default;

    virtual int getStepNum() = 0;
    // One move used; a timed level ignores it.
    virtual void cutStepNum() = 0;
    virtual void setDismissItemNum(int kind, int count) = 0;
    virtual void addScore(int points) = 0;
    virtual bool isConditionAllReached() = 0;
    virtual void saveData() = 0;
    virtual engine::Vec2 getPosWithKindAndId(POSKINDENUM kind, int id) = 0;
    virtual void showResult() = 0;
    // 0 to 3.
    virtual int getStarNum() = 0;
    // Where flying scores go.
    virtual engine::Vec2 getScorePos() = 0;

    // Past the ten above, so that they keep their places in the virtual table.
    // 0 lost, otherwise won; asked when the level ends.
    virtual int getResult() = 0;
    // The end test after a settled move: a level that is over announces it with ONGAMEOVER.
    virtual void isGameOver() = 0;
    // The battle item the player chose on the display, -1 none.
    virtual int getCurrentUsedDjId() = 0;
    // The board applied the chosen item (`used`): the display books one use and clears its choice.
    virtual void UseBattleItem(bool used) = 0;
};
