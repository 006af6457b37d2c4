#pragma once

#include <functional>
#include <vector>

#include "app/BasicNode.h"
#include "battle/BoardTypes.h"
#include "battle/BusyFlag.h"

namespace engine {
class ActionInterval;
class Sprite;
}  // namespace engine

// One cube on the board. It owns its picture and plays every animation that happens to a single
// cube; the board decides everything else and never lets a cube look at other cubes.
class CubeSprite : public BasicNode {
public:
    static CubeSprite* create(float scale);
    bool init(float scale);

    // --- data
    void setCubeData(int kind, int status);
    void setCubeKind(int kind) { kind_ = kind; }
    void runActionWithDismissKind(DISMISSINDEX form);
    bool setCubeKindAfterDismiss(DISMISSINDEX form);
    bool setCubeKindAfterDismissDataNotChange(DISMISSINDEX form);
    void reSetCubeKindAfterDismissWithLast() { form_ = previousForm_; }
    void setLineAndRow(int line, int row);
    // Counts every change of any cube's cell, for what is kept by cell (the board's index).
    static unsigned long getCellRevision();

    int getCubeKind() const { return kind_; }
    int getLineNum() const { return line_; }
    int getRowNum() const { return row_; }
    int getCubeType() const { return cubeType_; }
    DISMISSINDEX getCubeKindAfterDismiss() const { return static_cast<DISMISSINDEX>(form_); }
    engine::Sprite* getPicture() const { return picture_; }

    int getScore() const { return score_; }
    // A collectable's score never changes.
    void setScore(int score);
    void resetScore() { score_ = baseScore_; }
    int getScoreBeforeStatusChange() const { return scoreBeforeStatusChange_; }
    int getExtraScore() const;
    float getScoreTimes() const { return scoreTimes_; }
    void setScoreTimes(float times) { scoreTimes_ = times; }
    float getNewScoreTimes() const { return newScoreTimes_; }
    void setNewScoreTimes(float times) { newScoreTimes_ = times; }

    int getCubeComIndex() const { return comIndex_; }
    void setCubeComIndex(int index) { comIndex_ = index; }
    void setCubeOriPos(const engine::Vec2& pos) { oriPos_ = pos; }
    const engine::Vec2& getCubeOriPos() const { return oriPos_; }
    bool isWillRemoveLater() const { return willRemoveLater_; }
    void setWillRemoveLater(bool on) { willRemoveLater_ = on; }
    bool isCheckedInAddAllMode() const { return checkedInAddAllMode_; }
    void setCheckedInAddAllMode(bool on) { checkedInAddAllMode_ = on; }
    bool isFiredForBT() const { return firedForBT_; }
    void setFiredForBT(bool on) { firedForBT_ = on; }
    BLOCKSPLASHKIND getDismissKind() const { return dismissKind_; }
    void setDismissKind(BLOCKSPLASHKIND kind) { dismissKind_ = kind; }
    BLOCKSPLASHWAY getDismissWay() const { return dismissWay_; }
    void setDismissWay(BLOCKSPLASHWAY way) { dismissWay_ = way; }

    bool isCubeInActionMode() const { return busy_.isOn(); }
    void setActionModeFalse(float) { busy_.end(); }
    void scheduleActionMode(float seconds) { busy_.setFor(seconds); }
    void unscheduleActionMode() { busy_.cancel(); }
    bool isCubeWillMove() const { return !moveSteps_.empty(); }

    static float getBlocksplashTime() { return 0.5f; }
    static float getCatflySpeed() { return 1170.0f; }
    static float getCatXuliTime() { return 0.8f; }
    static float getXuanZuanTime() { return 0.5f; }
    float getFlyTime() const { return flyTime_; }
    float getSpinTime() const { return spinTime_; }

    void copyData(CubeSprite* other);

    // --- clearing
    void blocksplash();
    float blocksplashNormal(float delay);
    void blocksplashCat();
    void blocksplashCatOther();
    void blocksplashCatOtherDelay();
    // The spins of all targets of one super cube end together: the board passes the super cube's
    // position and the longest flight among its targets.
    void setCatFlyData(const engine::Vec2& from, float longestFlight);
    void removeSelf();
    void showScore();

    // --- moving
    void addMoveStep(const MOVEPOSKIND& step);
    void setMoveStep(const std::vector<MOVEPOSKIND>& steps);
    void moveUpWithCSM(const engine::Vec2& exit);
    engine::ActionInterval* getMoveActionWithData(const MOVEPOSKIND& step, bool unused);
    void beginMove(bool delayed, float delay);
    void setNodePosWithPoint();
    void updatePosWithOriPos() { setPosition(oriPos_); }
    void sendCubeDropToBottom();
    void moveToPosition(const engine::Vec2& point, bool back);
    void moveToResetPosition(const engine::Vec2& point);
    void stopResetAction();
    void showRailBlockAction(RAILDIRECTION side);

    // --- hint and colour changes
    void showPointOutAction();
    bool isCubeInRemindMode() const;
    void stopRemind();
    void qiPaoChangeToOther();
    void changeToYellowFromJiwoWithDelay(const engine::Vec2& unused, float delay);
    void beginChangeToYellowFromJiwo();

    // --- geometry, in the board layer's coordinates
    bool containsPoint(const engine::Vec2& point) const;
    engine::Rect getCubeRect() const;
    bool collideRect(const engine::Rect& rect) const;
    float collideArea(const engine::Rect& rect) const;
    engine::Size getCubeSize() const;

    const char* typeName() const override { return "CubeSprite"; }
    // The dump names the cube's cell ("L 3 R 7") without a node on the cube for it.
    std::string describe() const override;

private:
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
    CubeSprite() : busy_(this) {}
    // Score, base score and multiplier from the cube table.
    void loadScores(int status);
    // Runs `sequence` on the picture and keeps the cube busy for `seconds`; the cube's clear ends
    // it with removeSelf.
    void runTimed(engine::Node* on, engine::ActionInterval* sequence, float seconds);
    // An auxiliary node calls `call` once after `delay` and leaves.
    void runAfter(float delay, std::function<void()> call);
    void addEffectSprite(const char* name, int z, int tag, engine::ActionInterval* action);

    int kind_ = -1;
    engine::Sprite* picture_ = nullptr;
    int line_ = -1;
    int row_ = -1;
    engine::Vec2 oriPos_;
    std::vector<MOVEPOSKIND> moveSteps_;
    engine::Size cellSize_;
    bool willRemoveLater_ = false;
    bool checkedInAddAllMode_ = false;
    bool firedForBT_ = false;
    BusyFlag busy_;
    int form_ = DISMISS_NORMAL;
    int previousForm_ = DISMISS_NORMAL;
    int score_ = 0;
    int baseScore_ = 0;
    int scoreBeforeStatusChange_ = 0;
    float scoreTimes_ = 1.0f;
    float newScoreTimes_ = 1.0f;
    BLOCKSPLASHKIND dismissKind_ = BLOCKSPLASH_NORMAL;
    BLOCKSPLASHWAY dismissWay_ = BLOCKSPLASHWAY_DEFAULT;
    float flyTime_ = 0.f;
    float spinTime_ = 0.f;
    int cubeType_ = -1;
    engine::Vec2 portalExit_;
    int comIndex_ = 0;
};
