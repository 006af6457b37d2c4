#pragma once

#include <vector>

#include "base/Singleton.h"

// Where a tutorial step is asked for: continuing a step, entering the home map, starting a battle.
enum NewbieStartPos {
    NEWBIE_START_CONTINUE = 0,
    NEWBIE_START_MAIN = 1,
    NEWBIE_START_BATTLE = 2,
};

// The tutorial manager as the home map and the battle call it. Until the tutorial itself is
// built it shows no step: it keeps what it was asked, so callers can be checked, and it reports
// a step as shown only when the running scene carries the tutorial overlay.
class NewbieGuideMgr : public Singleton<NewbieGuideMgr> {
    friend class Singleton<NewbieGuideMgr>;

public:
    // The tutorial overlay is the running scene's child with this tag (and z-order).
    static constexpr int kGuideLayerTag = 99999;

    struct GuideCall {
        int step = 0;
        int startPos = 0;
    };

    void setCanJumpStep(bool canJump) { canJumpStep_ = canJump; }
    bool getCanJumpStep() const { return canJumpStep_; }
    void CheckNewbieGuide(int step, int startPos) { guideCalls_.push_back({step, startPos}); }
    bool isGuideExist() const;

    const std::vector<GuideCall>& guideCalls() const { return guideCalls_; }
    // Forgets what it was asked (tests).
    void reset();

private:
    NewbieGuideMgr() = default;

    bool canJumpStep_ = true;
    std::vector<GuideCall> guideCalls_;
};
