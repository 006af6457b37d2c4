#pragma once

#include "base/Singleton.h"
#include "engine/core/Geometry.h"

class NewbieGuideLayer;
struct NewbieElem;

// Where a tutorial step is asked for: continuing a step, entering the home map, starting a battle.
enum NewbieStartPos {
    NEWBIE_START_CONTINUE = 0,
    NEWBIE_START_MAIN = 1,
    NEWBIE_START_BATTLE = 2,
};

// Decides which tutorial step is due and shows it as an overlay on the running scene; keeps the
// player's progress in the stored step (the id of the next step due). It holds no pointer to the
// overlay: a step is on screen exactly while the running scene has a child with the guide tag.
// Step ids are level x 10 + n; below 10 are the nickname (1) and the new-player gift (2). A chain
// is a run of consecutive ids whose rows, all but the last, say another follows: a level's first
// chain is played in its battle, the one after it on the home map. Main thread only.
class NewbieGuideMgr : public Singleton<NewbieGuideMgr> {
    friend class Singleton<NewbieGuideMgr>;

public:
    // The tutorial overlay is the running scene's child with this tag (and z-order).
    static constexpr int kGuideLayerTag = 99999;

    ~NewbieGuideMgr() override = default;
    // Set by the skip button, cleared when the home map is built: while set, due chains are
    // marked done instead of shown.
    virtual bool getCanJumpStep() const { return canJumpStep_; }
    virtual void setCanJumpStep(bool canJump) { canJumpStep_ = canJump; }
    // Set when a guided swap closed its step, cleared by the next settle check.
    virtual bool getIsTouchOver() const { return isTouchOver_; }
    virtual void setIsTouchOver(bool touchOver) { isTouchOver_ = touchOver; }

    void CheckNewbieGuide(int id, NewbieStartPos pos);
    // The board settled after a move: a guided swap's step hands on to the stored step.
    void BattleCheckNewbieGuide();
    // A swap made a match: the step on screen closes as done.
    void TouchOver();
    bool isGuideExist() const;
    // The swap gate, with the world positions of the two cubes' centres.
    bool canExchange(const engine::Vec2& from, const engine::Vec2& to) const;

private:
    // Loads "NewbieGuide.json" and "Newplayergift.json" from the data folder.
    NewbieGuideMgr();

    static const NewbieElem* row(int id);
    static int storedStep();
    static NewbieGuideLayer* overlay();
    void markChainsDone(int id);
    // The first id after the level's first chain (which starts at `base`); notes whether `id`
    // belongs to that chain.
    static int followingChain(int base, int id, bool& metInFirst);
    void showFollowingChain(int first, int id, NewbieStartPos pos);
    void showStep(int id);

    bool canJumpStep_ = false;
    bool isTouchOver_ = false;
};
