#pragma once

#include <vector>

#include "app/BasicNode.h"
#include "battle/buff/BuffTypes.h"

namespace engine {
class ActionInterval;
class Sprite;
}  // namespace engine

// One board position of the buff layer: a stack of buff items, the last one on top. Hits advance
// the top item through its stages and finally remove it; at the end of a move the top item may
// spread, jump or divide, which the position announces and the board answers.
class CubeBuff : public BasicNode {
public:
    // Buff positions keep scale 1 whatever the board's scale.
    static CubeBuff* create(float unusedScale);
    bool init() override;

    void setLineRow(int line, int row);
    int getLineNum() const { return line_; }
    int getRowNum() const { return row_; }
    bool isLineRowHere(int line, int row) const { return line_ == line && row_ == row; }

    // --- the top item (-1, 0 or the defaults when the stack is empty)
    int getBuffType() const { return topType_; }
    int getBuffId() const;
    int getItemId() const { return getBuffId(); }
    int getScore() const;
    int getBuffStatus() const;
    int getIdAfterDivide() const;
    const std::vector<BUFFSTR>& getItems() const { return items_; }

    bool isBuffInActionMode() const { return busy_; }
    bool isHitInProgress() const { return hitInProgress_; }
    // Cubes may pass: nothing here, or a single item other than a nest that is being hit now.
    bool isBuffCanMoveToNow() const;

    // Pushes an item of the buff table's row `id` on top, in stage 1; -1 adds nothing.
    void addItemBuff(int id);

    // One hit on the top item; none while busy.
    void runDismissAction();
    // The end of a hit: the item's score and announcement, then its next stage or its removal.
    void popItem();

    // --- end of a move: announcements the board answers
    void DuYeDivide();
    void MaoQiuJump();
    void MaoQiuDivide();

    // --- spreading, jumping and dividing
    // The source's part of a venom spread.
    void duYeDivideFromHere();
    // This (empty) position takes the source's venom; false when it cannot.
    bool addDuYeWithDivide(CubeBuff* source);
    // This (empty) position takes a copy of the source's top item, flying in; false when it cannot.
    bool addMaoQiuWithDivide(CubeBuff* source);
    // The flight of a landing furball: a squash together with the move to the centre.
    engine::ActionInterval* getMaoQiuJumpAction();
    void addItemBuffWithDelay();
    void addMaoQiuWithDelay();
    void sendDuYeAddedMessage();
    void sendJiWoDivideMessage();
    int getPendingDuYeId() const { return pendingDuYeId_; }
    int getPendingMaoQiuId() const { return pendingMaoQiuId_; }

    void setShouldAddScore(bool on) { shouldAddScore_ = on; }
    // A black furball on top loses what it divides into, so removing it leaves nothing.
    void setHeiSeMaoQiuCanPop();
    bool isHeiSeMaoQiuWillDivide() const { return willDivide_; }
    void setHeiSeMaoQiuDivide(bool on) { willDivide_ = on; }
    void showLastBuff(bool visible);
    // The idle loop of venom, black furballs and furballs in stage 1.
    void runRepeatAction();
    void showScore(engine::Sprite* picture);
    // Whether the point (layer space) lies in the top item's picture.
    bool containsPoint(const engine::Vec2& point) const;

    // Undo: take the snapshot, and put the stack back to it (items return in stage 1).
    void restoreStatus() { snapshot_ = items_; }
    void resetStatus();

    void setActionModeFalse(float);
    void scheduleActionMode(float seconds);
    void unscheduleActionMode();

    const char* typeName() const override { return "CubeBuff"; }

private:
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
    CubeBuff() = default;
    void resumeIdleLoop(bool withSound);
    void changeStage(BUFFSTR& item);
    // A node playing an effect: the picture of that name, or an empty node of the same timing
    // when the picture is missing.
    engine::Node* effectNode(const std::string& picture);
    engine::Vec2 sideOffset(const CubeBuff* source, float fraction, float* rotation) const;

    int topType_ = BUFF_NONE;
    std::vector<BUFFSTR> items_;
    std::vector<BUFFSTR> snapshot_;
    bool busy_ = false;
    bool hitInProgress_ = false;
    engine::Size cellSize_;
    int line_ = -1;
    int row_ = -1;
    int pendingDuYeId_ = -1;
    int pendingMaoQiuId_ = -1;
    bool shouldAddScore_ = true;
    bool willDivide_ = false;
};
